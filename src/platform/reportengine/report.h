#pragma once
// The report object: a template loaded from a file, its detail grid with the
// record set that feeds it, its named controls, and generation into pages.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/reportengine/layout.h"
#include "platform/reportengine/template.h"

namespace reportengine {

// What the record set takes from an OLE DB-style connection string.
struct ConnectionSettings {
  QString dataSource;  // as written, backslashes and all
  QString password;
};
ConnectionSettings parseConnectionString(const QString& text);
// A value written into a connection string: quoted when it holds a ';', a
// quote or blanks at either end, so that the reader gets it back whole.
QString connectionValue(const QString& value);

class Recordset {
 public:
  void setConnectionString(const QString& text) { connection_ = text; }
  QString connectionString() const { return connection_; }
  // A query replaces the previous one together with its range: a query
  // given without a range prints no other query's period.
  void setQuerySql(const QString& sql, const FieldRange& range = FieldRange()) {
    sql_ = sql;
    range_ = range;
  }
  QString querySql() const { return sql_; }
  FieldRange queryRange() const { return range_; }

  // Opens its own read-only connection, runs the query (its clock fields
  // taken from `today`) and reads `fields` of every record as text. False,
  // with the reason in *notice, when the file, the password or the query
  // cannot be used, or the query yields no column for one of the fields.
  bool fetch(const QStringList& fields, const QDate& today, QVector<DataRow>* rows, QString* notice) const;

 private:
  QString connection_;
  QString sql_;
  FieldRange range_;
};

class DetailGrid {
 public:
  Recordset* recordset() { return &recordset_; }
  const QVector<ColumnSpec>& columns() const { return columns_; }

 private:
  friend class Report;
  Recordset recordset_;
  QVector<ColumnSpec> columns_;
};

class MemoBox;

class Control {
 public:
  enum class Type { MemoBox, StaticText };
  virtual ~Control() = default;
  Type type() const { return type_; }
  QString name() const { return name_; }
  QString text() const { return text_; }
  // nullptr when the control is no memo box.
  MemoBox* asMemoBox();

 protected:
  Control(Type type, const QString& name, const QString& text) : type_(type), name_(name), text_(text) {}
  Type type_;
  QString name_;
  QString text_;
};

class MemoBox : public Control {
 public:
  MemoBox(const QString& name, const QString& text) : Control(Type::MemoBox, name, text) {}
  void setText(const QString& text) { text_ = text; }
};

class StaticText : public Control {
 public:
  StaticText(const QString& name, const QString& text) : Control(Type::StaticText, name, text) {}
};

// Receives a report's events. Its first event, onInitialize, is raised each
// time the report is generated, before the memo boxes' texts are laid out.
class ReportEventReceiver : public QObject {
 public:
  explicit ReportEventReceiver(QObject* parent = nullptr) : QObject(parent) {}
  std::function<void()> onInitialize;
};

class Report {
 public:
  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Replaces whatever the report held. On failure the report holds nothing
  // and loadError() says why.
  bool loadFromFile(const QString& path);
  // The same from template text already in memory.
  bool loadFromData(const QByteArray& bytes, const QString& origin = QString());
  bool isLoaded() const { return loaded_; }
  QString loadError() const { return error_; }

  // nullptr while no template is loaded.
  DetailGrid* detailGrid() { return loaded_ ? &grid_ : nullptr; }
  // nullptr when the template holds no control of that name.
  Control* controlByName(const QString& name);

  // Events go to one receiver; a later call replaces it. The receiver may be
  // destroyed before the report: its events then go nowhere.
  void connectEvents(ReportEventReceiver* receiver) { receiver_ = receiver; }

  // Raises the first event, reads the rows and lays out every page.
  std::shared_ptr<const GeneratedReport> generate();

 private:
  void clear();

  bool loaded_ = false;
  bool generating_ = false;
  QString error_;
  TemplateSpec tmpl_;
  DetailGrid grid_;
  std::vector<std::unique_ptr<Control>> controls_;  // one per box of the template, in order
  QPointer<ReportEventReceiver> receiver_;
};

}  // namespace reportengine
