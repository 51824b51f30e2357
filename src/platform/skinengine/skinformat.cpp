/*
 * Converts skins between three forms: a little-endian binary record format, a plain key = value
 * source text, and the palette, font and style sheet that a Qt application applies. readSkin and
 * parseSkinSource each fill a Skin of colours, numbers and texts keyed by dotted lower-case names,
 * and they write to the caller's Skin only on success. writeSkin emits the binary layout that
 * readSkin reads. makeLook checks that a Skin has every required colour and builds a Look from it.
 * The checking functions report failure by setting the optional error text and returning false.
 */
#include "skinformat.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <cstring>

namespace skinengine {

namespace {

// Binary layout: these 4 magic bytes, a u16 version, a u16 record count, then for each record a u8
// kind, a u8 name length, the name and a payload. The payload is 4 bytes r, g, b, a for a colour,
// a 4-byte signed integer for a number, or a u16 length plus UTF-8 bytes for a text. All integers
// are little-endian.
constexpr char kMagic[4] = {'.', 'S', 'H', 'E'};
constexpr quint16 kVersion = 1;
// Limits that readSkin enforces: records per file, bytes per name (also checked in validName) and
// bytes per text.
constexpr int kMaxRecords = 512;
constexpr int kMaxName = 48;
constexpr int kMaxText = 1024;
enum Kind : quint8 { KindColour = 1, KindNumber = 2, KindText = 3 };

// Sets the message only when the caller asked for one. Callers write return fail(...), false so
// that the comma operator yields false.
void fail(QString* error, const QString& why) {
  if (error) *error = why;
}

// Accepts 1 to 48 bytes of lower-case ASCII letters, digits and dots, not starting or ending with
// a dot; inner runs such as a..b pass.
bool validName(const QByteArray& n) {
  if (n.isEmpty() || n.size() > kMaxName || n.startsWith('.') || n.endsWith('.')) return false;
  for (char c : n)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.')) return false;
  return true;
}

// Bounds-checked little-endian reads over the caller's block.
struct Cursor {
  const uchar* p;
  qsizetype left;
  // Rejects negative or overlong requests without moving, so the cursor is unchanged after a
  // failure.
  bool take(qsizetype n, const uchar** out) {
    if (n < 0 || n > left) return false;
    *out = p;
    p += n;
    left -= n;
    return true;
  }
  bool u8(quint8* v) {
    const uchar* b;
    if (!take(1, &b)) return false;
    *v = b[0];
    return true;
  }
  bool u16(quint16* v) {
    const uchar* b;
    if (!take(2, &b)) return false;
    *v = quint16(b[0] | (b[1] << 8));
    return true;
  }
  bool i32(qint32* v) {
    const uchar* b;
    if (!take(4, &b)) return false;
    *v = qint32(quint32(b[0]) | (quint32(b[1]) << 8) | (quint32(b[2]) << 16) | (quint32(b[3]) << 24));
    return true;
  }
};

// The little-endian counterpart of Cursor::u16.
void putU16(QByteArray& out, quint16 v) {
  out.append(char(v & 0xFF));
  out.append(char(v >> 8));
}

// Opaque colours become #rrggbb and all others #aarrggbb; these are the only forms the style sheet
// receives.
QString hex(const QColor& c) { return c.name(c.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb); }

// Every colour key a skin must carry.
const QStringList& requiredColours() {
  // Every palette key and every colour placeholder in makeLook's style sheet appears in this list,
  // so a skin that passes the check leaves none of them unset.
  static const QStringList keys = {
      "window", "window.text", "base", "alternate.base", "text", "button", "button.text", "bright.text",
      "highlight", "highlight.text", "light", "midlight", "mid", "dark", "shadow", "tooltip.base",
      "tooltip.text", "link", "disabled.text", "button.top", "button.bottom", "button.border",
      "button.hover", "button.pressed", "menu.background", "menu.text", "menu.selected",
      "menu.selected.text", "menu.border", "menubar.background", "menubar.text", "statusbar.background",
      "statusbar.text", "header.background", "header.text", "edit.border", "edit.focus", "group.border",
      "group.title"};
  return keys;
}

}  // namespace

bool readSkin(const char* data, qsizetype size, Skin* skin, QString* error) {
  // The 8-byte minimum covers the magic, version and count, so the two u16 reads below cannot run
  // short.
  if (!data || size < 8) return fail(error, "too short for a skin"), false;
  if (std::memcmp(data, kMagic, 4) != 0) return fail(error, "not a .SHE skin"), false;
  Cursor c{reinterpret_cast<const uchar*>(data) + 4, size - 4};
  quint16 version = 0, count = 0;
  c.u16(&version);
  c.u16(&count);
  if (version != kVersion) return fail(error, QString("unknown version %1").arg(version)), false;
  // A skin needs 1 to 512 records. The count serves only as a loop bound, and each record is read
  // through the bounds-checked cursor.
  if (count == 0 || count > kMaxRecords) return fail(error, QString("bad record count %1").arg(count)), false;

  Skin out;
  // Names must be unique across all kinds, so a colour and a text cannot share a name.
  QList<QByteArray> seen;
  for (int i = 0; i < count; ++i) {
    const QString where = QString("record %1: ").arg(i + 1);
    quint8 kind = 0, nameLength = 0;
    const uchar* nameBytes = nullptr;
    if (!c.u8(&kind) || !c.u8(&nameLength) || !c.take(nameLength, &nameBytes))
      return fail(error, where + "cut short"), false;
    const QByteArray name(reinterpret_cast<const char*>(nameBytes), nameLength);
    if (!validName(name)) return fail(error, where + "bad name"), false;
    if (seen.contains(name)) return fail(error, where + "name given twice: " + name), false;
    seen << name;
    const QString key = QString::fromLatin1(name);
    switch (kind) {
      case KindColour: {
        const uchar* rgba;
        if (!c.take(4, &rgba)) return fail(error, where + "cut short"), false;
        // Bytes are taken in r, g, b, a order, the order writeSkin emits.
        out.colours.insert(key, QColor(rgba[0], rgba[1], rgba[2], rgba[3]));
        break;
      }
      case KindNumber: {
        qint32 v;
        if (!c.i32(&v)) return fail(error, where + "cut short"), false;
        out.numbers.insert(key, v);
        break;
      }
      case KindText: {
        quint16 length = 0;
        const uchar* bytes;
        if (!c.u16(&length) || !c.take(length, &bytes)) return fail(error, where + "cut short"), false;
        // Checked after take, so a text longer than 1024 bytes fails even when all its bytes are
        // present.
        if (length > kMaxText) return fail(error, where + "text too long"), false;
        const QByteArray raw(reinterpret_cast<const char*>(bytes), length);
        const QString text = QString::fromUtf8(raw);
        // A round trip back to the same bytes rejects invalid UTF-8, and NUL bytes are refused
        // outright.
        if (raw.contains('\0') || text.toUtf8() != raw) return fail(error, where + "text is not UTF-8"), false;
        out.texts.insert(key, text);
        break;
      }
      default:
        return fail(error, where + QString("unknown kind %1").arg(kind)), false;
    }
  }
  // The record count must account for every byte, so trailing data fails the read.
  if (c.left != 0) return fail(error, "bytes after the last record"), false;
  // The name comes from the text called name, which also stays in texts; parseSkinSource removes
  // it instead.
  out.name = out.texts.value("name");
  if (out.name.isEmpty()) return fail(error, "the skin has no name"), false;
  *skin = out;
  return true;
}

// Texts come first, then colours, then numbers. The count field sums all three, with name counted
// as a text.
QByteArray writeSkin(const Skin& skin) {
  QByteArray out(kMagic, 4);
  putU16(out, kVersion);
  QMap<QString, QString> texts = skin.texts;
  // skin.name overrides any text already called name in the copy.
  texts.insert("name", skin.name);
  putU16(out, quint16(skin.colours.size() + skin.numbers.size() + texts.size()));
  auto head = [&out](Kind k, const QString& key) {
    const QByteArray n = key.toLatin1();
    out.append(char(k));
    out.append(char(n.size()));
    out.append(n);
  };
  for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
    head(KindText, it.key());
    const QByteArray t = it.value().toUtf8();
    putU16(out, quint16(t.size()));
    out.append(t);
  }
  for (auto it = skin.colours.cbegin(); it != skin.colours.cend(); ++it) {
    head(KindColour, it.key());
    const QColor& c = it.value();
    out.append(char(c.red())).append(char(c.green())).append(char(c.blue())).append(char(c.alpha()));
  }
  for (auto it = skin.numbers.cbegin(); it != skin.numbers.cend(); ++it) {
    head(KindNumber, it.key());
    // Stored as two's complement, low byte first, so -1 writes FF FF FF FF.
    const quint32 v = quint32(it.value());
    for (int s = 0; s < 32; s += 8) out.append(char((v >> s) & 0xFF));
  }
  return out;
}

// Reads lines of key = value, skipping blank lines and lines starting with #; messages use 1-based
// line numbers.
bool parseSkinSource(const QByteArray& text, Skin* skin, QString* error) {
  static const QRegularExpression colour("^#([0-9a-fA-F]{6})([0-9a-fA-F]{2})?$");
  // Allowing at most nine digits keeps the value within int range, since 999999999 is below 2^31.
  static const QRegularExpression number("^[-+]?[0-9]{1,9}$");
  Skin out;
  QStringList keys;
  const QList<QByteArray> lines = text.split('\n');
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = QString::fromUtf8(lines[i]).trimmed();
    const QString where = QString("line %1: ").arg(i + 1);
    if (line.isEmpty() || line.startsWith('#')) continue;
    const int eq = line.indexOf('=');
    if (eq < 0) return fail(error, where + "expected key = value"), false;
    const QString key = line.left(eq).trimmed();
    const QString value = line.mid(eq + 1).trimmed();
    // Keys follow the same name rules as binary records. The Latin-1 versus UTF-8 comparison
    // rejects any non-ASCII character, because its two encodings differ.
    if (!validName(key.toLatin1()) || key.toLatin1() != key.toUtf8()) return fail(error, where + "bad key"), false;
    if (keys.contains(key)) return fail(error, where + "key given twice: " + key), false;
    keys << key;
    // Value forms are tried in order: colour, then number, then quoted text, so 12 is a number and
    // "12" is text. Example: #33669980 gives the colour #336699 with alpha 0x80, which is 128.
    if (const auto m = colour.match(value); m.hasMatch()) {
      QColor c(QStringLiteral("#") + m.captured(1));
      if (m.capturedLength(2)) c.setAlpha(m.captured(2).toInt(nullptr, 16));
      out.colours.insert(key, c);
    } else if (number.match(value).hasMatch()) {
      out.numbers.insert(key, value.toInt());
    } else if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
      out.texts.insert(key, value.mid(1, value.size() - 2));
    } else {
      return fail(error, where + "value is neither #colour, number nor \"text\""), false;
    }
  }
  // The name moves out of texts into Skin::name.
  out.name = out.texts.take("name");
  if (out.name.isEmpty()) return fail(error, "the skin has no name"), false;
  *skin = out;
  return true;
}

// Fails unless every required colour is present and font.size (6 to 24) and button.radius (0 to
// 12) are in range. look is written only after all checks pass.
bool makeLook(const Skin& skin, const QFont& baseFont, Look* look, QString* error) {
  for (const QString& k : requiredColours())
    if (!skin.colours.contains(k)) return fail(error, "missing colour " + k), false;
  // font.size defaults to the base font's point size, or to 9 when that is not positive, as when
  // the font is sized in pixels.
  const int pointSize = skin.numbers.value("font.size", baseFont.pointSize() > 0 ? baseFont.pointSize() : 9);
  const int radius = skin.numbers.value("button.radius", 3);
  if (pointSize < 6 || pointSize > 24) return fail(error, "font.size out of range"), false;
  if (radius < 0 || radius > 12) return fail(error, "button.radius out of range"), false;
  auto col = [&skin](const char* k) { return skin.colours.value(QString::fromLatin1(k)); };

  QPalette p;
  const struct {
    QPalette::ColorRole role;
    const char* key;
  } roles[] = {
      {QPalette::Window, "window"},         {QPalette::WindowText, "window.text"},
      {QPalette::Base, "base"},             {QPalette::AlternateBase, "alternate.base"},
      {QPalette::Text, "text"},             {QPalette::Button, "button"},
      {QPalette::ButtonText, "button.text"}, {QPalette::BrightText, "bright.text"},
      {QPalette::Highlight, "highlight"},   {QPalette::HighlightedText, "highlight.text"},
      {QPalette::Light, "light"},           {QPalette::Midlight, "midlight"},
      {QPalette::Mid, "mid"},               {QPalette::Dark, "dark"},
      {QPalette::Shadow, "shadow"},         {QPalette::ToolTipBase, "tooltip.base"},
      {QPalette::ToolTipText, "tooltip.text"}, {QPalette::Link, "link"},
  };
  // setColor without a group sets all colour groups. The disabled overrides below must come after
  // this loop, or the loop would overwrite them.
  for (const auto& r : roles) p.setColor(r.role, col(r.key));
  // Visited links use the link colour darkened by a factor of 1.3.
  p.setColor(QPalette::LinkVisited, col("link").darker(130));
  // Placeholder text uses the text colour at half opacity (alpha 128).
  QColor placeholder = col("text");
  placeholder.setAlpha(128);
  p.setColor(QPalette::PlaceholderText, placeholder);
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, col("disabled.text"));
  p.setColor(QPalette::Disabled, QPalette::Highlight, col("mid"));

  QFont font = baseFont;
  const QString family = skin.texts.value("font.family");
  // An empty font.family keeps the base font's families.
  if (!family.isEmpty()) font.setFamilies({family});
  font.setPointSize(pointSize);

  // Colours go in as #rrggbb / #aarrggbb names only: nothing from the file is
  // pasted into the style sheet as text.
  QString css = QStringLiteral(
      "QMenuBar{background:%menubar.background%;color:%menubar.text%;}"
      "QMenuBar::item:selected{background:%menu.selected%;color:%menu.selected.text%;}"
      "QMenu{background:%menu.background%;color:%menu.text%;border:1px solid %menu.border%;}"
      "QMenu::item:selected{background:%menu.selected%;color:%menu.selected.text%;}"
      "QMenu::item:disabled{color:%disabled.text%;}"
      "QMenu::separator{height:1px;background:%menu.border%;margin:3px 6px;}"
      "QPushButton{color:%button.text%;border:1px solid %button.border%;border-radius:%radius%px;"
      "padding:3px 8px;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %button.top%,stop:1 %button.bottom%);}"
      "QPushButton:hover{background:%button.hover%;}"
      "QPushButton:pressed,QPushButton:checked{background:%button.pressed%;}"
      "QPushButton:disabled{color:%disabled.text%;background:%button%;border-color:%mid%;}"
      "QStatusBar{background:%statusbar.background%;color:%statusbar.text%;}"
      "QStatusBar QLabel{color:%statusbar.text%;}"
      "QHeaderView::section{background:%header.background%;color:%header.text%;border:none;"
      "border-right:1px solid %mid%;border-bottom:1px solid %mid%;padding:2px 4px;}"
      "QGroupBox{border:1px solid %group.border%;border-radius:3px;margin-top:7px;}"
      "QGroupBox::title{subcontrol-origin:margin;left:8px;padding:0 3px;color:%group.title%;}"
      "QLineEdit{border:1px solid %edit.border%;border-radius:2px;}"
      "QLineEdit:focus{border-color:%edit.focus%;}");
  // %radius% receives the checked integer radius, and then each skin colour replaces its %key%
  // token. Tokens include both percent signs, so %button% does not match inside %button.text%.
  // Skin colours that the sheet never names simply find nothing to replace.
  css.replace(QLatin1String("%radius%"), QString::number(radius));
  for (auto it = skin.colours.cbegin(); it != skin.colours.cend(); ++it)
    css.replace(QLatin1Char('%') + it.key() + QLatin1Char('%'), hex(it.value()));

  look->palette = p;
  look->font = font;
  look->styleSheet = css;
  return true;
}

}  // namespace skinengine
