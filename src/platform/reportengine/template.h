#pragma once
// The report template: what a .grf file describes, and its reader.
// The format is described in docs/report-template.md.

#include <QByteArray>
#include <QMarginsF>
#include <QPageSize>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVector>

namespace reportengine {

struct FontSpec {
  double pointSize = 9;
  bool bold = false;
  bool italic = false;
  QString family;  // empty: the system's default face
};

enum class ColumnType { Text, Number };

struct ColumnSpec {
  QString title;
  QString field;
  double width = 20;  // mm
  Qt::Alignment align = Qt::AlignLeft;
  ColumnType type = ColumnType::Text;
  int decimals = 2;
  bool summed = false;
};

// A memo box (named, text settable by the program) or a static text.
struct BoxSpec {
  bool memo = false;
  QString name;
  QRectF rect;  // mm, from the top-left corner of the margins
  FontSpec font;
  Qt::Alignment align = Qt::AlignLeft;
  QString text;
};

struct GridSpec {
  double left = 0, top = 0;  // mm, from the top-left corner of the margins
  double rowHeight = 6;
  double headerHeight = 8;
  FontSpec font;
  FontSpec headerFont;
  QString connection;
  QString sql;
  bool totals = false;
  QString totalsLabel;
  QVector<ColumnSpec> columns;
  double width() const;
  // The column showing `field` (names compare without case), or -1.
  int columnOf(const QString& field) const;
};

struct FooterSpec {
  bool present = false;
  double height = 6;  // mm, at the bottom of the margins
  FontSpec font;
  Qt::Alignment align = Qt::AlignHCenter;
  QString text;  // engine fields such as {page} are replaced
};

struct PageSpec {
  QPageSize::PageSizeId id = QPageSize::A4;
  QSizeF portraitMm{210, 297};
  bool landscape = false;
  QMarginsF margins{10, 10, 10, 10};  // mm: left, top, right, bottom
  QString pdfName;  // the name offered when saving as PDF; engine fields are replaced
  QSizeF paperMm() const { return landscape ? portraitMm.transposed() : portraitMm; }
  QPageSize pageSize() const;
};

struct TemplateSpec {
  PageSpec page;
  QVector<BoxSpec> boxes;
  GridSpec grid;
  FooterSpec footer;
  // Rows of the grid that fit on one page (at least 1 for a valid template).
  int rowsPerPage() const;
  // Width left for the grid and the boxes between the side margins.
  double printableWidth() const;
};

// The first line of every template.
inline constexpr const char* kTemplateMagic = "TOLLVANE-REPORT 1";

struct ParseResult {
  bool ok = false;
  QString error;  // when !ok: what is wrong, with the line number
  TemplateSpec tmpl;
};

ParseResult parseTemplate(const QByteArray& bytes);

}  // namespace reportengine
