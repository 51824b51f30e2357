#pragma once
// Painting a generated report on any paint device: preview, printer, PDF.

#include <QPageLayout>
#include <QString>

#include "platform/reportengine/layout.h"

class QPaintDevice;
class QPainter;
class QPrinter;

namespace reportengine {

// The paper of the report, without margins: items are placed from the corner.
QPageLayout pageLayoutOf(const GeneratedReport& report);

// The point size a text item is painted at on `device`: its font's size,
// or smaller when the text would not fit its box otherwise.
double paintedPointSize(const PageItem& item, QPaintDevice* device);

// Paints one page; the painter's origin is the paper's top-left corner.
void paintPage(QPainter& painter, const GeneratedReport& report, int page);

// Pages first to last (from 1; 0 for last: to the end), one after the
// other, on a printer set to the report's paper.
void printReport(QPrinter* printer, const GeneratedReport& report, int first = 1, int last = 0);

bool saveReportAsPdf(const GeneratedReport& report, const QString& path, QString* error = nullptr);

}  // namespace reportengine
