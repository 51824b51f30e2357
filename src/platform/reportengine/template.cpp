/*
 * Parses a report template from raw bytes into a TemplateSpec and derives the page geometry that
 * printing needs from it. parseTemplate hands the bytes to a one-shot Reader. Its read() walks the
 * lines, opens sections and routes each name = value pair through setValue into the template being
 * built, and finish() then checks the template as a whole. Every error goes through fail(), which
 * throws a Failure that run() turns into ParseResult.error, so one bad line stops the parse and ok
 * stays false. finish() uses the geometry methods on GridSpec, PageSpec and TemplateSpec to judge
 * whether the grid fits the paper.
 */
#include "platform/reportengine/template.h"

#include <QHash>
#include <QLocale>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>

#include "platform/reportengine/fields.h"

namespace reportengine {

// Sums the column widths in millimetres; the result is zero when there are no columns.
double GridSpec::width() const {
  double w = 0;
  for (const ColumnSpec& c : columns) w += c.width;
  return w;
}

// Linear search that returns the first matching index, so when two columns name the same field the
// earlier one wins.
int GridSpec::columnOf(const QString& field) const {
  for (int c = 0; c < columns.size(); ++c)
    if (columns[c].field.compare(field, Qt::CaseInsensitive) == 0) return c;
  return -1;
}

// A named id yields the standard size. A custom paper is built from portraitMm in millimetres with
// ExactMatch, so it is not snapped to a nearby standard size. Orientation is not applied here;
// paperMm() applies it.
QPageSize PageSpec::pageSize() const {
  if (id != QPageSize::Custom) return QPageSize(id);
  return QPageSize(portraitMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Uses paperMm(), so a landscape page measures across its long side.
double TemplateSpec::printableWidth() const {
  return page.paperMm().width() - page.margins.left() - page.margins.right();
}

int TemplateSpec::rowsPerPage() const {
  const double printable = page.paperMm().height() - page.margins.top() - page.margins.bottom();
  const double bottom = printable - (footer.present ? footer.height : 0);
  const double room = bottom - grid.top - grid.headerHeight;
  if (room <= 0 || grid.rowHeight <= 0) return 0;
  // The small epsilon keeps an exact fit from losing a row to rounding: 3.3 / 1.1 evaluates to
  // 2.9999999999999996 in doubles and would floor to 2 instead of 3.
  return int(std::floor(room / grid.rowHeight + 1e-9));
}

namespace {

// Anything bigger is no template of ours; it also bounds the reader's work.
constexpr int kMaxBytes = 1 << 20;
// Upper bounds on [memo]/[text] sections and on [column] sections, checked in openSection before
// each new one is appended.
constexpr int kMaxBoxes = 200;
constexpr int kMaxColumns = 100;

// Thrown by fail() and caught only in run(); text already carries the line prefix, if there is
// one.
struct Failure {
  QString text;
};

// Single-use, because it holds the whole parse state; each parse needs a new Reader, as
// parseTemplate provides.
class Reader {
 public:
  explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}

  // tmpl is copied into the result only when both read() and finish() complete. On a Failure the
  // result keeps a default template and ok stays false.
  ParseResult run() {
    ParseResult r;
    try {
      read();
      finish();
      r.ok = true;
      r.tmpl = tmpl_;
    } catch (const Failure& f) {
      r.error = f.text;
    }
    return r;
  }

 private:
  enum class Section { None, Page, Memo, Text, Grid, Column, Footer };

  // Prefixes the message with the current line number when line_ is positive. Callers set line_ to
  // 0 first for faults that concern the whole file rather than one line.
  [[noreturn]] void fail(const QString& what) const {
    throw Failure{line_ > 0 ? QStringLiteral("第 %1 行：%2").arg(line_).arg(what) : what};
  }

  void read() {
    // The size check comes before any copying or splitting.
    if (bytes_.size() > kMaxBytes) fail(QStringLiteral("文件过大"));
    QByteArray data = bytes_;
    // A leading UTF-8 byte-order mark is dropped so the first line can still match the magic.
    if (data.startsWith("\xEF\xBB\xBF")) data.remove(0, 3);
    // Splitting on LF alone and then chopping a trailing CR below accepts both LF and CRLF files.
    const QList<QByteArray> lines = data.split('\n');
    bool sawMagic = false;
    for (int i = 0; i < lines.size(); ++i) {
      line_ = i + 1;
      // A template saved in another encoding would print garbled texts.
      QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
      QString s = utf8.decode(lines[i]);
      if (utf8.hasError()) {
        // Undecodable bytes before the magic line mean the file is not a template at all, so they
        // get the same message as a wrong first line.
        if (!sawMagic) {
          line_ = 0;
          fail(QStringLiteral("不是本系统的报表模板"));
        }
        fail(QStringLiteral("不是 UTF-8 文本（模板须以 UTF-8 编码保存）"));
      }
      if (s.endsWith(QLatin1Char('\r'))) s.chop(1);
      const QString t = s.trimmed();
      if (t.isEmpty()) continue;
      // The first non-blank line, once trimmed, must equal kTemplateMagic exactly. Blank lines
      // before it are skipped, but comment lines there are rejected.
      if (!sawMagic) {
        if (t != QLatin1String(kTemplateMagic)) {
          line_ = 0;
          fail(QStringLiteral("不是本系统的报表模板"));
        }
        sawMagic = true;
        continue;
      }
      // Lines starting with # or ; count as comments only after the magic line.
      if (t.startsWith(QLatin1Char('#')) || t.startsWith(QLatin1Char(';'))) continue;
      if (t.startsWith(QLatin1Char('['))) {
        openSection(t);
        continue;
      }
      const int eq = t.indexOf(QLatin1Char('='));
      // eq <= 0 covers both a line with no '=' and a line starting with '=', which has an empty
      // name.
      if (eq <= 0) fail(QStringLiteral("应为“名称 = 值”"));
      if (section_ == Section::None) fail(QStringLiteral("设置不在任何节中"));
      // Names are matched case-insensitively by lowercasing them; values keep their case.
      const QString key = t.left(eq).trimmed().toLower();
      const QString value = unquote(t.mid(eq + 1).trimmed());
      // seenKeys_ is cleared for each section, so a name may recur in different sections but not
      // twice in one. The duplicate check runs before the value is parsed.
      if (!seenKeys_.contains(key)) seenKeys_.insert(key, true);
      else fail(QStringLiteral("“%1”重复").arg(key));
      setValue(key, value);
    }
    // Clearing line_ means the empty-file message and the checks in finish() carry no line number.
    line_ = 0;
    if (!sawMagic) fail(QStringLiteral("文件是空的"));
  }

  // Closes the previous section first, so its missing-setting errors are reported before the new
  // header is judged. Boxes and columns are appended here, and setValue then writes into the last
  // one.
  void openSection(const QString& t) {
    closeSection();
    if (!t.endsWith(QLatin1Char(']'))) fail(QStringLiteral("节名缺少“]”"));
    // Strips the brackets and inner blanks and lowercases the rest, so '[ Grid ]' opens the grid
    // section.
    const QString name = t.mid(1, t.size() - 2).trimmed().toLower();
    seenKeys_.clear();
    if (name == QLatin1String("page")) {
      if (sawPage_) fail(QStringLiteral("[page] 只能有一个"));
      sawPage_ = true;
      section_ = Section::Page;
    } else if (name == QLatin1String("memo") || name == QLatin1String("text")) {
      if (tmpl_.boxes.size() >= kMaxBoxes) fail(QStringLiteral("文本框过多"));
      section_ = name == QLatin1String("memo") ? Section::Memo : Section::Text;
      BoxSpec b;
      b.memo = section_ == Section::Memo;
      tmpl_.boxes.push_back(b);
    } else if (name == QLatin1String("grid")) {
      if (sawGrid_) fail(QStringLiteral("[grid] 只能有一个"));
      sawGrid_ = true;
      section_ = Section::Grid;
    } else if (name == QLatin1String("column")) {
      // A column needs a grid section earlier in the file, though other sections may come between
      // them.
      if (!sawGrid_) fail(QStringLiteral("[column] 必须在 [grid] 之后"));
      if (tmpl_.grid.columns.size() >= kMaxColumns) fail(QStringLiteral("列过多"));
      section_ = Section::Column;
      tmpl_.grid.columns.push_back(ColumnSpec());
    } else if (name == QLatin1String("footer")) {
      if (tmpl_.footer.present) fail(QStringLiteral("[footer] 只能有一个"));
      tmpl_.footer.present = true;
      section_ = Section::Footer;
    } else {
      fail(QStringLiteral("未知的节 [%1]").arg(name));
    }
    // Recorded only after the header is accepted, so closeSection can point its errors at this
    // header line.
    sectionLine_ = line_;
  }

  // Runs the checks that need the whole section. line_ is moved to the section's header line so a
  // failure points there; on success it is restored.
  void closeSection() {
    const int here = line_;
    // Only memo boxes need a name; text boxes may stay unnamed.
    if (section_ == Section::Memo && tmpl_.boxes.last().name.isEmpty()) {
      line_ = sectionLine_;
      fail(QStringLiteral("[memo] 缺少 name"));
    }
    if (section_ == Section::Column) {
      const ColumnSpec& c = tmpl_.grid.columns.last();
      line_ = sectionLine_;
      if (c.field.isEmpty()) fail(QStringLiteral("[column] 缺少 field"));
      // Totals can only be taken over number columns.
      if (c.summed && c.type != ColumnType::Number) fail(QStringLiteral("只有 number 列可以合计"));
    }
    line_ = here;
  }

  // Whole-template checks run after the last section is closed, and every message here has no line
  // number.
  void finish() {
    closeSection();
    line_ = 0;
    if (!sawGrid_) fail(QStringLiteral("模板中没有明细表格"));
    if (tmpl_.grid.columns.isEmpty()) fail(QStringLiteral("明细表格没有列"));
    const QSizeF paper = tmpl_.page.paperMm();
    const QMarginsF& m = tmpl_.page.margins;
    // Requires at least 10 mm of printable width and height after the margins.
    if (paper.width() - m.left() - m.right() < 10 || paper.height() - m.top() - m.bottom() < 10)
      fail(QStringLiteral("页边距过大"));
    if (tmpl_.rowsPerPage() < 1) fail(QStringLiteral("一页放不下一行明细"));
    const double room = tmpl_.printableWidth() - tmpl_.grid.left;
    // The 1e-6 tolerance lets columns that sum to exactly the available width pass despite
    // rounding. Example: A4 portrait with 10 mm side margins and grid left 0 leaves 190 mm, so
    // columns of 100 and 90 fit and columns of 100 and 91 fail.
    if (tmpl_.grid.width() > room + 1e-6)
      fail(QStringLiteral("表格宽 %1 毫米，超出纸张可用的 %2 毫米")
               .arg(QLocale::c().toString(tmpl_.grid.width(), 'f', 1), QLocale::c().toString(room, 'f', 1)));
    // Footer text, the PDF name and every box text may name data fields. Each name that
    // dataFieldsNamed returns must be the field of some column, compared without case by columnOf.
    QStringList texts{tmpl_.footer.text, tmpl_.page.pdfName};
    for (const BoxSpec& b : tmpl_.boxes) texts << b.text;
    for (const QString& t : texts) {
      for (const QString& field : dataFieldsNamed(t))
        if (tmpl_.grid.columnOf(field) < 0) fail(QStringLiteral("“%1”中的字段“%2”不是任何一列的字段").arg(t, field));
    }
    // Names must be unique across memo and text boxes alike; unnamed boxes are skipped.
    QHash<QString, bool> names;
    for (const BoxSpec& b : tmpl_.boxes) {
      if (b.name.isEmpty()) continue;
      if (names.contains(b.name)) fail(QStringLiteral("名称“%1”重复").arg(b.name));
      names.insert(b.name, true);
    }
  }

  // "..." keeps blanks at both ends; "" inside stands for one quote.
  QString unquote(const QString& v) {
    // Unquoted values come back as they are, already trimmed by the caller. Example: "a""b" yields
    // a"b. A value with text after the closing quote, or with no closing quote, fails.
    if (!v.startsWith(QLatin1Char('"'))) return v;
    QString out;
    int i = 1;
    for (; i < v.size(); ++i) {
      if (v[i] == QLatin1Char('"')) {
        if (i + 1 < v.size() && v[i + 1] == QLatin1Char('"')) {
          out += QLatin1Char('"');
          ++i;
          continue;
        }
        break;
      }
      out += v[i];
    }
    // The closing quote must be the last character. If i ran past the end, the quote never closed;
    // if i stopped short of the end, something follows it.
    if (i >= v.size() || i != v.size() - 1) fail(QStringLiteral("引号不成对"));
    return out;
  }

  // Parsed with the C locale, so the decimal point is always '.' whatever the system locale. NaN
  // and infinity are rejected, and both bounds are inclusive.
  double number(const QString& v, double lo, double hi) {
    bool ok = false;
    const double d = QLocale::c().toDouble(v.trimmed(), &ok);
    if (!ok || !std::isfinite(d) || d < lo || d > hi)
      fail(QStringLiteral("“%1”不是 %2 到 %3 之间的数").arg(v).arg(lo).arg(hi));
    return d;
  }

  // Requires exactly count comma-separated parts. number() trims each part, so '10, 10, 10, 10' is
  // accepted.
  QVector<double> numbers(const QString& v, int count, double lo, double hi) {
    const QStringList parts = v.split(QLatin1Char(','));
    if (parts.size() != count) fail(QStringLiteral("“%1”应为 %2 个以逗号分隔的数").arg(v).arg(count));
    QVector<double> out;
    for (const QString& p : parts) out << number(p, lo, hi);
    return out;
  }

  // Matches case-insensitively; fail() does not return, so no value is needed after it.
  bool yesNo(const QString& v) {
    const QString t = v.toLower();
    if (t == QLatin1String("yes")) return true;
    if (t == QLatin1String("no")) return false;
    fail(QStringLiteral("“%1”应为 yes 或 no").arg(v));
  }

  Qt::Alignment align(const QString& v) {
    const QString t = v.toLower();
    if (t == QLatin1String("left")) return Qt::AlignLeft;
    if (t == QLatin1String("center")) return Qt::AlignHCenter;
    if (t == QLatin1String("right")) return Qt::AlignRight;
    fail(QStringLiteral("“%1”应为 left、center 或 right").arg(v));
  }

  // size [bold] [italic] ["family"]
  FontSpec font(const QString& v) {
    // The family is whatever lies between the first two single quotes, wherever they stand. The
    // rest is split on spaces into the size (1 to 200), followed by bold and italic in any order.
    // Example: 10 bold 'Serif' gives a bold 10-point Serif.
    FontSpec f;
    QString rest = v;
    const int q = rest.indexOf(QLatin1Char('\''));
    if (q >= 0) {
      const int e = rest.indexOf(QLatin1Char('\''), q + 1);
      if (e < 0) fail(QStringLiteral("字体名缺少右引号"));
      f.family = rest.mid(q + 1, e - q - 1);
      rest = rest.left(q) + rest.mid(e + 1);
    }
    const QStringList words = rest.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty()) fail(QStringLiteral("字体缺少字号"));
    f.pointSize = number(words[0], 1, 200);
    for (int i = 1; i < words.size(); ++i) {
      const QString w = words[i].toLower();
      if (w == QLatin1String("bold")) f.bold = true;
      else if (w == QLatin1String("italic")) f.italic = true;
      else fail(QStringLiteral("未知的字体设置“%1”").arg(words[i]));
    }
    return f;
  }

  // Named sizes match case-insensitively; anything else must be width x height in millimetres,
  // each from 50 to 2000. Sizes are stored in portrait form with the shorter side as the width, so
  // 300x200 becomes 200 x 300, and orientation is set separately.
  void paper(const QString& v) {
    static const struct { const char* name; QPageSize::PageSizeId id; } named[] = {
        {"a3", QPageSize::A3}, {"a4", QPageSize::A4}, {"a5", QPageSize::A5},
        {"b5", QPageSize::B5}, {"letter", QPageSize::Letter}, {"legal", QPageSize::Legal}};
    const QString t = v.toLower();
    for (const auto& n : named) {
      if (t == QLatin1String(n.name)) {
        tmpl_.page.id = n.id;
        tmpl_.page.portraitMm = QPageSize(n.id).size(QPageSize::Millimeter);
        return;
      }
    }
    // The split happens after lowercasing, so an upper-case X also separates the two numbers.
    const QStringList wh = t.split(QLatin1Char('x'));
    if (wh.size() != 2) fail(QStringLiteral("未知的纸张“%1”").arg(v));
    const double w = number(wh[0], 50, 2000), h = number(wh[1], 50, 2000);
    tmpl_.page.id = QPageSize::Custom;
    tmpl_.page.portraitMm = QSizeF(std::min(w, h), std::max(w, h));
  }

  void unknown(const QString& key) { fail(QStringLiteral("未知的设置“%1”").arg(key)); }

  // Dispatches on the current section; any name not listed for that section fails as unknown.
  void setValue(const QString& key, const QString& v) {
    switch (section_) {
      case Section::Page:
        if (key == QLatin1String("paper")) paper(v);
        else if (key == QLatin1String("orientation")) {
          const QString t = v.toLower();
          if (t == QLatin1String("landscape")) tmpl_.page.landscape = true;
          else if (t == QLatin1String("portrait")) tmpl_.page.landscape = false;
          else fail(QStringLiteral("“%1”应为 portrait 或 landscape").arg(v));
        } else if (key == QLatin1String("margins")) {
          const auto m = numbers(v, 4, 0, 500);
          // The four numbers map in the left, top, right, bottom order of PageSpec::margins.
          tmpl_.page.margins = QMarginsF(m[0], m[1], m[2], m[3]);
        } else if (key == QLatin1String("pdf-name")) tmpl_.page.pdfName = v;
        else unknown(key);
        break;
      case Section::Memo:
      case Section::Text: {
        BoxSpec& b = tmpl_.boxes.last();
        if (key == QLatin1String("name")) b.name = v;
        else if (key == QLatin1String("rect")) {
          const auto r = numbers(v, 4, -2000, 2000);
          // The position may be negative, but the width and height may not.
          if (r[2] < 0 || r[3] < 0) fail(QStringLiteral("宽和高不能为负"));
          b.rect = QRectF(r[0], r[1], r[2], r[3]);
        } else if (key == QLatin1String("font")) b.font = font(v);
        else if (key == QLatin1String("align")) b.align = align(v);
        else if (key == QLatin1String("text")) b.text = v;
        else unknown(key);
        break;
      }
      case Section::Grid: {
        GridSpec& g = tmpl_.grid;
        if (key == QLatin1String("left")) g.left = number(v, 0, 2000);
        else if (key == QLatin1String("top")) g.top = number(v, 0, 2000);
        else if (key == QLatin1String("row-height")) g.rowHeight = number(v, 1, 500);
        else if (key == QLatin1String("header-height")) g.headerHeight = number(v, 0, 500);
        else if (key == QLatin1String("font")) g.font = font(v);
        else if (key == QLatin1String("header-font")) g.headerFont = font(v);
        else if (key == QLatin1String("connection")) g.connection = v;
        else if (key == QLatin1String("sql")) g.sql = v;
        else if (key == QLatin1String("totals")) g.totals = yesNo(v);
        else if (key == QLatin1String("totals-label")) g.totalsLabel = v;
        else unknown(key);
        break;
      }
      // decimals is truncated to an int after the 0 to 10 range check, so 2.7 becomes 2.
      case Section::Column: {
        ColumnSpec& c = tmpl_.grid.columns.last();
        if (key == QLatin1String("title")) c.title = v;
        else if (key == QLatin1String("field")) c.field = v;
        else if (key == QLatin1String("width")) c.width = number(v, 1, 2000);
        else if (key == QLatin1String("align")) c.align = align(v);
        else if (key == QLatin1String("type")) {
          const QString t = v.toLower();
          if (t == QLatin1String("text")) c.type = ColumnType::Text;
          else if (t == QLatin1String("number")) c.type = ColumnType::Number;
          else fail(QStringLiteral("“%1”应为 text 或 number").arg(v));
        } else if (key == QLatin1String("decimals")) c.decimals = int(number(v, 0, 10));
        else if (key == QLatin1String("sum")) c.summed = yesNo(v);
        else unknown(key);
        break;
      }
      case Section::Footer:
        if (key == QLatin1String("height")) tmpl_.footer.height = number(v, 1, 500);
        else if (key == QLatin1String("font")) tmpl_.footer.font = font(v);
        else if (key == QLatin1String("align")) tmpl_.footer.align = align(v);
        else if (key == QLatin1String("text")) tmpl_.footer.text = v;
        else unknown(key);
        break;
      // Not reached, because read() rejects any setting that comes before the first section
      // header.
      case Section::None:
        break;
    }
  }

  // A reference to the caller's bytes, which must outlive the Reader; parseTemplate uses it within
  // a single expression.
  const QByteArray& bytes_;
  TemplateSpec tmpl_;
  Section section_ = Section::None;
  // Names already set in the current section, cleared at each header.
  QHash<QString, bool> seenKeys_;
  // Each flag allows only one [page] or one [grid] section; [footer] uses footer.present for the
  // same purpose.
  bool sawPage_ = false;
  bool sawGrid_ = false;
  // The current 1-based line for messages; 0 means report without a line number.
  int line_ = 0;
  // The header line of the section being read, used by closeSection to place its errors.
  int sectionLine_ = 0;
};

}  // namespace

// Builds a temporary Reader and runs it, so the reference to bytes stays valid for the whole call.
ParseResult parseTemplate(const QByteArray& bytes) { return Reader(bytes).run(); }

}  // namespace reportengine
