#include "platform/reportengine/render.h"

#include <algorithm>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/system/系统.h"

namespace reportengine {

namespace {

constexpr double kRuleWidthMm = 0.2;
constexpr double kSmallestFontShare = 0.4;  // shrink a too long text to no less than this

bool wrapsText(const PageItem& it) { return it.role == ItemRole::ColumnTitle || it.role == ItemRole::Notice; }

QFont fontOf(const FontSpec& s) {
  QFont f;
  if (!s.family.isEmpty()) f.setFamily(s.family);
  f.setPointSizeF(s.pointSize);
  f.setBold(s.bold);
  f.setItalic(s.italic);
  return f;
}

// A text too long for its box shrinks rather than runs into the next one.
double fittedSize(const QFont& f, const PageItem& it, double widthPx, QPaintDevice* device) {
  const double w = QFontMetricsF(f, device).horizontalAdvance(it.text);
  if (w > widthPx && w > 0) return it.font.pointSize * std::max(kSmallestFontShare, widthPx / w);
  return it.font.pointSize;
}

QString fontKey(const FontSpec& f) {
  return QStringLiteral("%1|%2|%3|%4").arg(f.pointSize).arg(f.bold).arg(f.italic).arg(f.family);
}

class Painter {
 public:
  Painter(QPainter& p) : p_(p) {
    const QPaintDevice* d = p.device();
    pxPerMmX_ = d->logicalDpiX() / 25.4;
    pxPerMmY_ = d->logicalDpiY() / 25.4;
    QPen pen(Qt::black);
    pen.setWidthF(kRuleWidthMm * pxPerMmX_);
    rulePen_ = pen;
  }

  void paint(const Page& page) {
    p_.save();
    p_.setRenderHint(QPainter::TextAntialiasing);
    p_.setPen(rulePen_);
    for (const PageItem& it : page.items) {
      if (it.role == ItemRole::Rule) {
        p_.drawLine(QLineF(it.line.x1() * pxPerMmX_, it.line.y1() * pxPerMmY_, it.line.x2() * pxPerMmX_,
                           it.line.y2() * pxPerMmY_));
        continue;
      }
      if (it.text.isEmpty()) continue;
      const QRectF r(it.rect.x() * pxPerMmX_, it.rect.y() * pxPerMmY_, it.rect.width() * pxPerMmX_,
                     it.rect.height() * pxPerMmY_);
      const bool wraps = wrapsText(it);
      QFont f = font(it.font);
      if (!wraps) f.setPointSizeF(fittedSize(f, it, r.width(), p_.device()));
      p_.setFont(f);
      p_.drawText(r, int(it.align | Qt::AlignVCenter) | (wraps ? Qt::TextWordWrap : 0), it.text);
    }
    p_.restore();
  }

 private:
  QFont font(const FontSpec& s) {
    const QString key = fontKey(s);
    auto found = fonts_.constFind(key);
    if (found != fonts_.constEnd()) return *found;
    const QFont f = fontOf(s);
    fonts_.insert(key, f);
    return f;
  }

  QPainter& p_;
  double pxPerMmX_ = 1, pxPerMmY_ = 1;
  QPen rulePen_;
  QHash<QString, QFont> fonts_;
};

}  // namespace

QPageLayout pageLayoutOf(const GeneratedReport& report) {
  const PageSpec& ps = report.tmpl.page;
  return QPageLayout(ps.pageSize(), ps.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

double paintedPointSize(const PageItem& item, QPaintDevice* device) {
  if (wrapsText(item) || item.text.isEmpty()) return item.font.pointSize;
  return fittedSize(fontOf(item.font), item, item.rect.width() * device->logicalDpiX() / 25.4, device);
}

void paintPage(QPainter& painter, const GeneratedReport& report, int page) {
  if (page < 0 || page >= report.pages.size()) return;
  Painter(painter).paint(report.pages[page]);
}

void printReport(QPrinter* printer, const GeneratedReport& report, int first, int last) {
  const int from = std::max(1, first);
  const int to = last <= 0 ? int(report.pages.size()) : std::min(last, int(report.pages.size()));
  if (from > to) return;
  QPainter painter;
  if (!painter.begin(printer)) return;
  Painter p(painter);
  for (int i = from - 1; i < to; ++i) {
    if (i > from - 1) printer->newPage();
    p.paint(report.pages[i]);
  }
  painter.end();
}

bool saveReportAsPdf(const GeneratedReport& report, const QString& path, QString* error) {
  const auto fail = [&] {
    if (error) *error = QStringLiteral("无法写入文件 %1").arg(path);
    return false;
  };
  // A device, a pipe or a folder of that name is never written to or replaced.
  const QFileInfo target(path);
  if (target.exists() && !target.isFile()) return fail();
  // Made in memory first: the PDF writer neither checks nor reports a write
  // that took only part of its bytes (a disk that fills up).
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&pdf);
    writer.setPageLayout(pageLayoutOf(report));
    writer.setResolution(600);
    writer.setCreator(QStringLiteral("Tollvane"));
    QPainter painter;
    if (!painter.begin(&writer)) return fail();
    Painter p(painter);
    for (int i = 0; i < report.pages.size(); ++i) {
      if (i > 0) writer.newPage();
      p.paint(report.pages[i]);
    }
    if (!painter.end()) return fail();
  }
  // Then to a temporary file beside the target that replaces it only once
  // written in full, so a failed save leaves an old file whole and no stub.
  return 整体写入文件(path, pdf.data()) ? true : fail();
}

}  // namespace reportengine
