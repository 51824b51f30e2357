#include "platform/reportengine/printviewer.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>
#include <QVBoxLayout>

#include "platform/reportengine/render.h"
#include "platform/system/消息框.h"

namespace reportengine {

PrintViewer::PrintViewer(QWidget* parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setFullPage(true);

  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("printViewerToolbar"));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  zoomIn_ = toolbar_->addAction(QStringLiteral("放大"));
  zoomOut_ = toolbar_->addAction(QStringLiteral("缩小"));
  toolbar_->addSeparator();
  previous_ = toolbar_->addAction(QStringLiteral("上一页"));
  pageLabel_ = new QLabel(toolbar_);
  pageLabel_->setObjectName(QStringLiteral("printViewerPageLabel"));
  pageLabel_->setContentsMargins(8, 0, 8, 0);
  toolbar_->addWidget(pageLabel_);
  next_ = toolbar_->addAction(QStringLiteral("下一页"));
  toolbar_->addSeparator();
  print_ = toolbar_->addAction(QStringLiteral("打印…"));
  savePdf_ = toolbar_->addAction(QStringLiteral("另存为 PDF…"));
  zoomIn_->setShortcut(QKeySequence::ZoomIn);
  zoomOut_->setShortcut(QKeySequence::ZoomOut);
  previous_->setShortcut(QKeySequence(Qt::Key_PageUp));
  next_->setShortcut(QKeySequence(Qt::Key_PageDown));
  print_->setShortcut(QKeySequence::Print);

  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  preview_->setObjectName(QStringLiteral("printViewerPreview"));
  preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar_);
  layout->addWidget(preview_, 1);

  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    if (generated_) printReport(printer, *generated_);
  });
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { updatePageLabel(); });
  connect(zoomIn_, &QAction::triggered, this, [this] { preview_->zoomIn(); });
  connect(zoomOut_, &QAction::triggered, this, [this] { preview_->zoomOut(); });
  connect(previous_, &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
  connect(next_, &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
  connect(print_, &QAction::triggered, this, [this] { printWithDialog(); });
  connect(savePdf_, &QAction::triggered, this, [this] { saveWithDialog(); });
  updatePageLabel();
}

PrintViewer::~PrintViewer() {
  // The preview draws on printer_; let it go first.
  delete preview_;
}

void PrintViewer::start() {
  if (report_) {
    generated_ = report_->generate();
  } else {
    auto empty = std::make_shared<GeneratedReport>();
    layoutUnusableTemplate(*empty, QStringLiteral("没有报表可以显示。"));
    generated_ = empty;
  }
  printer_->setPageLayout(pageLayoutOf(*generated_));
  printer_->setFullPage(true);
  preview_->updatePreview();
  preview_->setCurrentPage(1);
  updatePageLabel();
}

int PrintViewer::currentPage() const { return preview_->currentPage(); }
int PrintViewer::pageCount() const { return preview_->pageCount(); }
double PrintViewer::zoomFactor() const { return preview_->zoomFactor(); }

bool PrintViewer::saveAsPdf(const QString& path, QString* error) const {
  if (!generated_) {
    if (error) *error = QStringLiteral("还没有生成报表");
    return false;
  }
  return saveReportAsPdf(*generated_, path, error);
}

void PrintViewer::showPage(int page) {
  if (page < 1 || page > pageCount()) return;
  preview_->setCurrentPage(page);
  updatePageLabel();
}

void PrintViewer::updatePageLabel() {
  const int count = preview_->pageCount();
  const int page = count > 0 ? preview_->currentPage() : 0;
  pageLabel_->setText(QStringLiteral("第 %1 页 / 共 %2 页").arg(page).arg(count));
  previous_->setEnabled(page > 1);
  next_->setEnabled(page < count);
  print_->setEnabled(generated_ != nullptr);
  savePdf_->setEnabled(generated_ != nullptr);
}

void PrintViewer::printWithDialog() {
  if (!generated_) return;
  printer_->setPrintRange(QPrinter::AllPages);
  printer_->setFromTo(1, pageCount());
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle(QStringLiteral("打印"));
  dialog.setMinMax(1, pageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  const bool ranged = printer_->printRange() == QPrinter::PageRange;
  const int first = ranged ? printer_->fromPage() : 1;
  const int last = ranged ? printer_->toPage() : 0;
  // The template fixes the paper; the preview shares this printer, so it is
  // put back to the whole report afterwards.
  printer_->setPageLayout(pageLayoutOf(*generated_));
  printer_->setFullPage(true);
  printer_->setPrintRange(QPrinter::AllPages);
  printReport(printer_.get(), *generated_, first, last);
}

void PrintViewer::saveWithDialog() {
  if (!generated_) return;
  QString path = QFileDialog::getSaveFileName(this, QStringLiteral("另存为 PDF"), QString(),
                                              QStringLiteral("PDF 文件 (*.pdf)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
  QString error;
  if (!saveAsPdf(path, &error)) 信息框(error, 16, QStringLiteral("错误"));
}

}  // namespace reportengine
