#pragma once
// A generated report: every page laid out, in millimetres from the paper's
// top-left corner, ready to be painted on a preview, a printer or a PDF.

#include <QDate>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

#include "platform/reportengine/template.h"

namespace reportengine {

enum class ItemRole { Box, ColumnTitle, Cell, Total, Notice, Footer, Rule };

struct PageItem {
  ItemRole role = ItemRole::Box;
  QRectF rect;   // text items
  QLineF line;   // rules
  QString text;
  FontSpec font;
  Qt::Alignment align = Qt::AlignLeft;
  int row = -1;     // cells: index into GeneratedReport::rows
  int column = -1;  // titles, cells and totals
};

struct Page {
  QVector<PageItem> items;
};

// The range of one field that the program's query asks for, as texts: the
// period a report covers. {first:FIELD} and {last:FIELD} print its ends,
// whether or not a row holds them.
struct FieldRange {
  QString field;  // empty: no range given
  QString first;
  QString last;
};

// One detail row as read: the stored texts, one per column.
struct DataRow {
  QStringList texts;
};

struct GeneratedReport {
  TemplateSpec tmpl;
  bool templateUsable = false;
  QString notice;  // the engine's own line when the template or the data could not be used
  QDate printedOn;  // the clock's day at generation: {today}
  FieldRange range;  // the range the query asks for, when the program gave one
  QVector<DataRow> rows;
  QStringList totals;  // one text per column; empty when the template has no totals line
  QVector<Page> pages;
  QString pdfName;  // the name offered when saving as PDF, safe as a file name

  QSizeF paperMm() const { return tmpl.page.paperMm(); }
  // One line per row and one for the totals (cells joined by tabs, as
  // printed), preceded by the notice when there is one.
  QString toPlainText() const;
};

// A cell as printed: a number column shows the stored text's value as the
// ledger reads it (a text that is no number counts 0), rounded half up to the
// column's decimals; an empty text stays empty; a text column shows the text.
QString cellText(const ColumnSpec& column, const QString& stored);

// Lays out rows (already read) on pages. `boxTexts` holds the text of each
// box of tmpl.boxes, in order.
void layoutReport(GeneratedReport& out, const QStringList& boxTexts);
// A single page that says why there is no report.
void layoutUnusableTemplate(GeneratedReport& out, const QString& reason);

}  // namespace reportengine
