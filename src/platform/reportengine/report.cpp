/*
 * Turns a template into a generated report. Loading parses the template, copies its columns,
 * connection string and query into the detail grid's record set, and builds one control per box in
 * template order. generate() raises the receiver's onInitialize so handlers can change memo box
 * texts, then has the record set fetch rows through its own read-only connection. It then lays out
 * pages with the controls' current texts. Load and fetch failures end up as an engine notice in
 * the generated report.
 */
#include "platform/reportengine/report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/database/数据库连接.h"
#include "platform/reportengine/fields.h"
#include "platform/system/系统.h"

namespace reportengine {

namespace {

// 1 MiB; a larger template file is refused before it is opened.
constexpr qint64 kMaxTemplateBytes = 1 << 20;

// Splits "a=b;c='d;e'" into key/value pairs; a value may be quoted with ' or "
// (a doubled quote stands for one), so that it can hold a semicolon.
QVector<QPair<QString, QString>> connectionPairs(const QString& text) {
  // "Data Source=a.mdb; Jet OLEDB:Database Password='x;y'" gives ("Data Source", "a.mdb") and
  // ("Jet OLEDB:Database Password", "x;y").
  QVector<QPair<QString, QString>> out;
  int i = 0;
  const int n = text.size();
  while (i < n) {
    const int eq = text.indexOf(QLatin1Char('='), i);
    const int semi = text.indexOf(QLatin1Char(';'), i);
    // "abc;k=v" skips "abc"; when no '=' follows at all, the rest of the text is dropped.
    if (eq < 0 || (semi >= 0 && semi < eq)) {  // a part without '=': skip it
      if (semi < 0) break;
      i = semi + 1;
      continue;
    }
    const QString key = text.mid(i, eq - i).trimmed();
    int j = eq + 1;
    while (j < n && text[j] == QLatin1Char(' ')) ++j;
    QString value;
    // After the closing quote, anything up to the next ';' is dropped; an unclosed quote runs to
    // the end of the text. 'it''s' reads as it's.
    if (j < n && (text[j] == QLatin1Char('"') || text[j] == QLatin1Char('\''))) {
      const QChar q = text[j++];
      while (j < n) {
        if (text[j] == q) {
          if (j + 1 < n && text[j + 1] == q) {
            value += q;
            j += 2;
            continue;
          }
          ++j;
          break;
        }
        value += text[j++];
      }
      const int next = text.indexOf(QLatin1Char(';'), j);
      i = next < 0 ? n : next + 1;
    } else {
      // An unquoted value keeps its blanks at both ends; the caller trims what it needs.
      const int next = text.indexOf(QLatin1Char(';'), eq + 1);
      value = text.mid(eq + 1, (next < 0 ? n : next) - eq - 1);
      i = next < 0 ? n : next + 1;
    }
    // A repeated key yields several pairs; parseConnectionString keeps the last one.
    out.push_back({key, value});
  }
  return out;
}

// The engine's own reason for a file that could not be read: one another
// program holds is busy, never damaged or wrongly keyed.
QString dataNotice(打开失败原因 why, bool opening, const QString& path) {
  switch (why) {
    case 打开失败原因::被占用: return QStringLiteral("报表数据无法读取：") + 打开失败说明(why, path);
    case 打开失败原因::已损坏:
      return QStringLiteral("报表数据无法读取：数据库文件已损坏或无法读出，请用最近一次的备份恢复数据。");
    case 打开失败原因::不是本程序的文件:
      return QStringLiteral("报表数据无法读取：数据库文件 %1 打不开（密码不对或文件已损坏）。").arg(path);
    default: break;
  }
  return opening ? QStringLiteral("报表数据无法读取：数据库文件 %1 打不开。").arg(path)
                 : QStringLiteral("报表数据无法读取：读取数据库文件 %1 时出错。").arg(path);
}

}  // namespace

// Keys match without regard to case. Data Source is trimmed; the password is kept as written.
ConnectionSettings parseConnectionString(const QString& text) {
  ConnectionSettings s;
  for (const auto& [key, value] : connectionPairs(text)) {
    if (key.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0) s.dataSource = value.trimmed();
    else if (key.compare(QLatin1String("Jet OLEDB:Database Password"), Qt::CaseInsensitive) == 0) s.password = value;
    // Provider, Mode, the other Jet keys: nothing here depends on them.
  }
  return s;
}

QString connectionValue(const QString& value) {
  // Blanks at either end force quotes. "a;b" becomes "\"a;b\"" and x"y becomes "\"x\"\"y\"";
  // single quotes are not doubled, since the value is wrapped in double quotes.
  const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('"')) &&
                     !value.contains(QLatin1Char('\'')) && value.trimmed().size() == value.size();
  if (plain) return value;
  QString quoted = value;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool Recordset::fetch(const QStringList& fields, const QDate& today, QVector<DataRow>* rows, QString* notice) const {
  // Cleared first, so a false result always leaves no rows.
  rows->clear();
  const ConnectionSettings cs = parseConnectionString(connection_);
  if (cs.dataSource.isEmpty()) {
    *notice = QStringLiteral("报表数据无法读取：连接串中没有数据库文件（Data Source）。");
    return false;
  }
  const QString path = 本地路径(cs.dataSource);
  // A missing file or a folder gets its own notice before any open is tried.
  if (!QFileInfo(path).isFile()) {
    *notice = QStringLiteral("报表数据无法读取：数据库文件 %1 不存在。").arg(QDir::toNativeSeparators(path));
    return false;
  }
  数据库连接 db;
  if (!db.只读打开(path, cs.password)) {
    *notice = dataNotice(db.失败原因(), true, QDir::toNativeSeparators(path));
    return false;
  }
  // The query is checked after the open, so a file that cannot be used is reported before a
  // missing query.
  if (sql_.trimmed().isEmpty()) {
    *notice = QStringLiteral("报表数据无法读取：没有查询语句。");
    return false;
  }
  // The query's date fields take the same day that the report prints as {today}.
  记录集 set = db.执行查询(expandQueryFields(sql_, today));
  if (set.被拒绝()) {
    set.关闭记录集();
    // A file that failed is not a statement the engine refused: say which it is.
    *notice = set.出错() ? dataNotice(db.失败原因(), false, QDir::toNativeSeparators(path))
                         : QStringLiteral("报表数据无法读取：数据库不接受报表的查询语句。");
    return false;
  }
  // Each missing field is named once, in column order, and all of them appear in one notice.
  QStringList missing;
  for (const QString& f : fields)
    if (!set.有字段(f) && !missing.contains(f)) missing << f;
  if (!missing.isEmpty()) {
    set.关闭记录集();
    *notice = QStringLiteral("报表数据无法读取：查询结果中没有字段“%1”。").arg(missing.join(QStringLiteral("”、“")));
    return false;
  }
  rows->reserve(set.行数());
  for (set.移到首记录(); !set.已到末尾(); set.移到下一条()) {
    DataRow r;
    r.texts.reserve(fields.size());
    // One text per field, in column order, so texts[i] belongs to column i.
    for (const QString& f : fields) r.texts << 字段转文本(set.读取字段(f));
    rows->push_back(std::move(r));
  }
  set.关闭记录集();
  return true;
}

// MemoBox's constructor sets Type::MemoBox, which is what makes this cast valid.
MemoBox* Control::asMemoBox() { return type_ == Type::MemoBox ? static_cast<MemoBox*>(this) : nullptr; }

// The receiver and the re-entry flag are kept.
void Report::clear() {
  loaded_ = false;
  error_.clear();
  tmpl_ = TemplateSpec();
  grid_ = DetailGrid();
  controls_.clear();
}

bool Report::loadFromFile(const QString& path) {
  clear();
  const QString native = QDir::toNativeSeparators(path);
  QFile f(path);
  if (!f.exists()) {
    error_ = QStringLiteral("找不到模板文件 %1").arg(native);
    return false;
  }
  // The size is checked before opening; the read then takes at most one byte past the limit.
  if (f.size() > kMaxTemplateBytes) {
    error_ = QStringLiteral("模板文件 %1 过大").arg(native);
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    error_ = QStringLiteral("模板文件 %1 无法读取").arg(native);
    return false;
  }
  return loadFromData(f.read(kMaxTemplateBytes + 1), native);
}

bool Report::loadFromData(const QByteArray& bytes, const QString& origin) {
  clear();
  ParseResult r = parseTemplate(bytes);
  if (!r.ok) {
    // For example "r.txt：" and then the parser's error.
    error_ = origin.isEmpty() ? r.error : QStringLiteral("%1：%2").arg(origin, r.error);
    return false;
  }
  tmpl_ = std::move(r.tmpl);
  // No range is set here, so queryRange stays empty until the program calls setQuerySql with one.
  grid_.columns_ = tmpl_.grid.columns;
  grid_.recordset_.setConnectionString(tmpl_.grid.connection);
  grid_.recordset_.setQuerySql(tmpl_.grid.sql);
  // Template order is kept so that the box texts in generate line up with tmpl.boxes.
  for (const BoxSpec& b : tmpl_.boxes) {
    if (b.memo) controls_.push_back(std::make_unique<MemoBox>(b.name, b.text));
    else controls_.push_back(std::make_unique<StaticText>(b.name, b.text));
  }
  loaded_ = true;
  return true;
}

Control* Report::controlByName(const QString& name) {
  if (name.isEmpty()) return nullptr;
  for (auto& c : controls_)
    if (c->name() == name) return c.get();
  return nullptr;
}

std::shared_ptr<const GeneratedReport> Report::generate() {
  auto out = std::make_shared<GeneratedReport>();
  // A handler that calls generate from inside onInitialize gets a notice page; the outer
  // generation goes on.
  if (generating_) {  // a handler of the first event asked for the report again
    layoutUnusableTemplate(*out, QStringLiteral("报表正在生成中。"));
    return out;
  }
  generating_ = true;
  // Raised even when no template is loaded. receiver_ is a QPointer, so a destroyed receiver reads
  // as null.
  if (receiver_ && receiver_->onInitialize) receiver_->onInitialize();
  generating_ = false;

  if (!loaded_) {
    layoutUnusableTemplate(*out, QStringLiteral("报表模板无法使用：%1").arg(error_));
    return out;
  }
  out->tmpl = tmpl_;
  out->templateUsable = true;
  QStringList fields;
  for (const ColumnSpec& c : tmpl_.grid.columns) fields << c.field;
  // The clock is read once, so {today} and the query's date fields agree.
  out->printedOn = 取现行时间().date();
  out->range = grid_.recordset_.queryRange();
  QString notice;
  // On failure the rows stay empty and the notice is set, but layout still runs, so the boxes
  // print alongside it.
  if (!grid_.recordset_.fetch(fields, out->printedOn, &out->rows, &notice)) out->notice = notice;

  QStringList boxTexts;
  // Read after onInitialize, so memo box texts set by its handlers are printed.
  for (const auto& c : controls_) boxTexts << c->text();
  layoutReport(*out, boxTexts);
  return out;
}

}  // namespace reportengine
