/*
 * Turns a generated report into pages of positioned items in millimetres. layoutReport computes
 * the totals line, counts printed lines (an optional notice line, one per data row, an optional
 * totals line) to split them into pages, then places on each page the boxes, column titles, its
 * lines, the rulings and the footer, filling engine fields through fillText.
 * layoutUnusableTemplate replaces the whole report by one page with a single notice.
 */
#include "platform/reportengine/layout.h"

#include <algorithm>
#include <cmath>

#include "platform/reportengine/fields.h"
#include "platform/system/数值文本.h"

namespace reportengine {

namespace {

constexpr double kCellPadding = 1.0;  // mm on each side of a cell's text

PageItem textItem(ItemRole role, const QRectF& rect, const QString& text, const FontSpec& font,
                  Qt::Alignment align) {
  PageItem it;
  it.role = role;
  it.rect = rect;
  it.text = text;
  it.font = font;
  it.align = align;
  return it;
}

PageItem rule(double x1, double y1, double x2, double y2) {
  PageItem it;
  it.role = ItemRole::Rule;
  it.line = QLineF(x1, y1, x2, y2);
  return it;
}

// A template text with its engine fields filled in; empty as a whole when it
// names a data field and there is neither a range of it nor a row to take it from.
QString fillText(const GeneratedReport& out, const QString& text, int page, int pages) {
  // Set by the callback when a data field cannot be filled, so the whole text is dropped rather
  // than printed half-filled.
  bool lacking = false;
  const QString filled = replaceFields(text, [&](const QString& name, const QString& argument) -> std::optional<QString> {
    if (name == QLatin1String("page")) return QString::number(page);
    if (name == QLatin1String("pages")) return QString::number(pages);
    if (name == QLatin1String("first") || name == QLatin1String("last")) {
      // The period asked for, not the days that happen to hold a row.
      if (!out.range.field.isEmpty() && out.range.field.compare(argument, Qt::CaseInsensitive) == 0)
        return name == QLatin1String("first") ? out.range.first : out.range.last;
      // Otherwise the value comes from the first or last row; texts.value gives an empty text for
      // a row shorter than the column index.
      const int c = out.tmpl.grid.columnOf(argument);
      if (c < 0 || out.rows.isEmpty()) {
        lacking = true;
        return QString();
      }
      const DataRow& r = name == QLatin1String("first") ? out.rows.first() : out.rows.last();
      return r.texts.value(c);
    }
    // page and pages are checked before the clock fields; a name clockField does not know gets no
    // text and stays as written.
    return clockField(name, out.printedOn);
  });
  return lacking ? QString() : filled;
}

// Characters that would make a name into a path, or that file systems refuse.
QString safeFileName(QString name) {
  for (QChar& ch : name)
    if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch)) ch = QLatin1Char('_');
  name = name.trimmed();
  while (name.startsWith(QLatin1Char('.'))) name.remove(0, 1);
  return name;
}

}  // namespace

QString cellText(const ColumnSpec& column, const QString& stored) {
  // A non-empty Number text is read as a fixed-point value at the column's decimals and written
  // back at the same decimals; other texts are shown as stored.
  if (column.type != ColumnType::Number || stored.isEmpty()) return stored;
  return 定点到文本(文本到定点(stored, column.decimals), column.decimals);
}

QString GeneratedReport::toPlainText() const {
  QStringList lines;
  if (!notice.isEmpty()) lines << notice;
  const QVector<ColumnSpec>& columns = tmpl.grid.columns;
  for (const DataRow& r : rows) {
    QStringList cells;
    for (int c = 0; c < r.texts.size(); ++c)
      cells << (c < columns.size() ? cellText(columns[c], r.texts[c]) : r.texts[c]);
    lines << cells.join(QLatin1Char('\t'));
  }
  if (!totals.isEmpty()) lines << totals.join(QLatin1Char('\t'));
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

void layoutReport(GeneratedReport& out, const QStringList& boxTexts) {
  const TemplateSpec& tmpl = out.tmpl;
  const GridSpec& grid = tmpl.grid;
  const QMarginsF& m = tmpl.page.margins;
  const QSizeF paper = tmpl.page.paperMm();
  const int columnCount = grid.columns.size();

  out.totals.clear();
  // With a notice shown no totals line is made, so it is neither counted nor printed.
  if (grid.totals && out.notice.isEmpty()) {
    // Each cell's value as printed, added exactly: a total is the sum of the
    // cells above it.
    QVector<qint64> sums(columnCount, 0);
    for (const DataRow& r : out.rows)
      for (int c = 0; c < columnCount && c < r.texts.size(); ++c)
        if (grid.columns[c].summed) sums[c] = 定点相加(sums[c], 文本到定点(r.texts[c], grid.columns[c].decimals));
    for (int c = 0; c < columnCount; ++c) {
      const ColumnSpec& col = grid.columns[c];
      out.totals << (col.summed ? 定点到文本(sums[c], col.decimals) : QString());
    }
    // When the first column is not summed, its cell carries the totals label instead of an empty
    // text.
    if (!grid.columns[0].summed) out.totals[0] = grid.totalsLabel;
  }

  // xs[c] is column c's left edge and xs[columnCount] the grid's right edge: margin 10, grid.left
  // 5, widths 20 and 30 give 15, 35, 65.
  QVector<double> xs(columnCount + 1);
  xs[0] = m.left() + grid.left;
  for (int c = 0; c < columnCount; ++c) xs[c + 1] = xs[c] + grid.columns[c].width;
  const double gridTop = m.top() + grid.top;
  const double bodyTop = gridTop + grid.headerHeight;

  const int perPage = std::max(1, tmpl.rowsPerPage());
  const int noticeLines = out.notice.isEmpty() ? 0 : 1;
  const int lineCount = noticeLines + int(out.rows.size()) + (out.totals.isEmpty() ? 0 : 1);
  // Ceiling division, at least one page: no notice, 45 rows and a totals line at 20 per page give
  // 46 lines on pages of 20, 20 and 6.
  const int pageCount = std::max(1, (lineCount + perPage - 1) / perPage);

  // The PDF name is filled as on page 1; when a missing data field empties it, or nothing is left
  // after cleaning, the fixed name is used.
  out.pdfName = safeFileName(fillText(out, tmpl.page.pdfName, 1, pageCount));
  if (out.pdfName.isEmpty()) out.pdfName = QStringLiteral("报表.pdf");

  out.pages.clear();
  out.pages.resize(pageCount);
  for (int p = 0; p < pageCount; ++p) {
    QVector<PageItem>& items = out.pages[p].items;
    const int first = p * perPage;
    const int last = std::min(lineCount, first + perPage);  // one past
    items.reserve((last - first + 1) * (columnCount + 1) + tmpl.boxes.size() + columnCount + 8);

    for (int b = 0; b < tmpl.boxes.size(); ++b) {
      const BoxSpec& box = tmpl.boxes[b];
      QString text = b < boxTexts.size() ? boxTexts[b] : box.text;
      // The program's texts in memo boxes are printed as given.
      if (!box.memo) text = fillText(out, text, p + 1, pageCount);
      items << textItem(ItemRole::Box, box.rect.translated(m.left(), m.top()), text, box.font, box.align);
    }

    for (int c = 0; c < columnCount; ++c) {
      const QRectF r(xs[c] + kCellPadding, gridTop, xs[c + 1] - xs[c] - 2 * kCellPadding, grid.headerHeight);
      // A '|' in a title is where its words break, not wherever the width ends.
      const QString title = QString(grid.columns[c].title).replace(QLatin1Char('|'), QLatin1Char('\n'));
      PageItem it = textItem(ItemRole::ColumnTitle, r, title, grid.headerFont, Qt::AlignHCenter);
      it.column = c;
      items << it;
    }

    for (int line = first; line < last; ++line) {
      const double y = bodyTop + (line - first) * grid.rowHeight;
      if (line < noticeLines) {
        items << textItem(ItemRole::Notice, QRectF(xs[0] + kCellPadding, y, xs[columnCount] - xs[0] - 2 * kCellPadding,
                                                   grid.rowHeight),
                          out.notice, grid.font, Qt::AlignLeft);
        continue;
      }
      const int row = line - noticeLines;
      // The line after the last row is the totals line; its texts are already formatted, so
      // cellText is not applied to them.
      const bool isTotal = row >= out.rows.size();
      const QStringList& texts = isTotal ? out.totals : out.rows[row].texts;
      for (int c = 0; c < columnCount && c < texts.size(); ++c) {
        const QString text = isTotal ? texts[c] : cellText(grid.columns[c], texts[c]);
        if (text.isEmpty()) continue;
        const QRectF r(xs[c] + kCellPadding, y, xs[c + 1] - xs[c] - 2 * kCellPadding, grid.rowHeight);
        FontSpec f = grid.font;
        if (isTotal) f.bold = true;
        PageItem it = textItem(isTotal ? ItemRole::Total : ItemRole::Cell, r, text, f,
                               isTotal && c == 0 ? Qt::AlignHCenter : grid.columns[c].align);
        it.row = isTotal ? -1 : row;
        it.column = c;
        items << it;
      }
    }

    // Ruling: the header band, one line under each printed line, column edges.
    const double bottom = bodyTop + (last - first) * grid.rowHeight;
    items << rule(xs[0], gridTop, xs[columnCount], gridTop);
    // k = 0 is the line under the header band and each further k the line under one printed line,
    // so a 6-line page gets 7 of them.
    for (int k = 0; k <= last - first; ++k) {
      const double ly = bodyTop + k * grid.rowHeight;
      items << rule(xs[0], ly, xs[columnCount], ly);
    }
    // The notice line runs across the columns: no inner edges through it.
    const double noticeBottom = bodyTop + std::max(0, std::min(noticeLines, last) - first) * grid.rowHeight;
    for (int c = 0; c <= columnCount; ++c) {
      if (c == 0 || c == columnCount || noticeBottom <= bodyTop) {
        items << rule(xs[c], gridTop, xs[c], bottom);
      } else {
        items << rule(xs[c], gridTop, xs[c], bodyTop);
        // Inner edges stop at the header band and resume under the notice, only when lines follow
        // it on this page.
        if (bottom > noticeBottom) items << rule(xs[c], noticeBottom, xs[c], bottom);
      }
    }

    if (tmpl.footer.present) {
      const QString text = fillText(out, tmpl.footer.text, p + 1, pageCount);
      const QRectF r(m.left(), paper.height() - m.bottom() - tmpl.footer.height,
                     paper.width() - m.left() - m.right(), tmpl.footer.height);
      items << textItem(ItemRole::Footer, r, text, tmpl.footer.font, tmpl.footer.align);
    }
  }
}

void layoutUnusableTemplate(GeneratedReport& out, const QString& line) {
  // The template is reset to a default landscape page with 15 mm margins before the paper size is
  // read below.
  out.tmpl = TemplateSpec();
  out.tmpl.page.landscape = true;
  out.tmpl.page.margins = QMarginsF(15, 15, 15, 15);
  out.templateUsable = false;
  out.notice = line;
  out.rows.clear();
  out.totals.clear();
  out.pdfName = QStringLiteral("报表.pdf");
  out.pages.clear();
  out.pages.resize(1);
  const QSizeF paper = out.paperMm();
  FontSpec f;
  f.pointSize = 14;
  f.bold = true;
  // The line is printed as given, with no fields filled, in 14-point bold in a 20 mm band inside
  // the 15 mm margins.
  out.pages[0].items << textItem(ItemRole::Notice, QRectF(15, 15, paper.width() - 30, 20), line, f, Qt::AlignLeft);
}

}  // namespace reportengine
