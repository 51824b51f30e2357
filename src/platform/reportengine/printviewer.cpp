/*
 * Connects a print preview widget and the high-resolution printer it paints on to a toolbar for
 * zooming, paging, printing and saving as PDF. start() generates the report, or a one-page notice
 * when no report is set, puts that report's paper on the printer and has the preview repaint. The
 * preview's paint requests go to printReport with the held generated report. Each toolbar action
 * changes the preview and then calls updateControls, which rewrites the page box, the page count,
 * the enabled states, the zoom text and the fit checks from the preview's own state. The folder of
 * the last saved PDF lives in a function-local static for the rest of the run.
 */
#include "platform/reportengine/printviewer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "platform/reportengine/render.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"

namespace reportengine {

namespace {

// The folder of the last PDF saved in this run; the program folder before that.
QString& lastPdfFolder() {
  // Function-local static: every viewer in the process shares it, and it stays empty until the
  // first save.
  static QString folder;
  return folder;
}

QString pdfStartFolder() {
  const QString last = lastPdfFolder();
  // A remembered folder that no longer exists falls back to the program folder.
  if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
  return 本地路径(程序目录());
}

}  // namespace

// Full page puts the painter's origin at the paper corner, which matches the layout's millimetres
// measured from that corner.
PrintViewer::PrintViewer(QWidget* parent) : QWidget(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  printer_->setFullPage(true);

  toolbar_ = new QToolBar(this);
  toolbar_->setObjectName(QStringLiteral("printViewerToolbar"));
  toolbar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  zoomIn_ = toolbar_->addAction(QStringLiteral("放大"));
  zoomOut_ = toolbar_->addAction(QStringLiteral("缩小"));
  zoomBox_ = new QComboBox(toolbar_);
  zoomBox_->setObjectName(QStringLiteral("printViewerZoom"));
  zoomBox_->setEditable(true);
  zoomBox_->setInsertPolicy(QComboBox::NoInsert);
  // NoInsert keeps typed values out of this preset list.
  for (int percent : {25, 50, 75, 100, 125, 150, 200, 300, 400}) zoomBox_->addItem(QStringLiteral("%1%").arg(percent));
  zoomBox_->setMinimumContentsLength(5);
  toolbar_->addWidget(zoomBox_);
  fitWidth_ = toolbar_->addAction(QStringLiteral("适合宽度"));
  fitPage_ = toolbar_->addAction(QStringLiteral("整页"));
  fitWidth_->setCheckable(true);
  fitPage_->setCheckable(true);
  toolbar_->addSeparator();
  first_ = toolbar_->addAction(QStringLiteral("首页"));
  previous_ = toolbar_->addAction(QStringLiteral("上一页"));
  pageBox_ = new QSpinBox(toolbar_);
  pageBox_->setObjectName(QStringLiteral("printViewerPage"));
  pageBox_->setPrefix(QStringLiteral("第 "));
  pageBox_->setSuffix(QStringLiteral(" 页"));
  // With keyboard tracking off, valueChanged fires only on Enter or focus loss, so typing "12"
  // does not first jump to page 1.
  pageBox_->setKeyboardTracking(false);
  pageBox_->setButtonSymbols(QAbstractSpinBox::NoButtons);
  pageBox_->setAlignment(Qt::AlignRight);
  toolbar_->addWidget(pageBox_);
  pageCountLabel_ = new QLabel(toolbar_);
  pageCountLabel_->setObjectName(QStringLiteral("printViewerPageLabel"));
  pageCountLabel_->setContentsMargins(4, 0, 8, 0);
  toolbar_->addWidget(pageCountLabel_);
  next_ = toolbar_->addAction(QStringLiteral("下一页"));
  last_ = toolbar_->addAction(QStringLiteral("末页"));
  toolbar_->addSeparator();
  print_ = toolbar_->addAction(QStringLiteral("打印…"));
  savePdf_ = toolbar_->addAction(QStringLiteral("另存为 PDF…"));

  zoomIn_->setShortcut(QKeySequence::ZoomIn);
  zoomOut_->setShortcut(QKeySequence::ZoomOut);
  first_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Home));
  previous_->setShortcut(QKeySequence(Qt::Key_PageUp));
  next_->setShortcut(QKeySequence(Qt::Key_PageDown));
  last_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_End));
  print_->setShortcut(QKeySequence::Print);
  savePdf_->setShortcut(QKeySequence::Save);
  // Each tooltip shows its shortcut in the platform's notation; a standard key with no binding on
  // this platform gets no suffix.
  for (QAction* a : {zoomIn_, zoomOut_, first_, previous_, next_, last_, print_, savePdf_})
    if (!a->shortcut().isEmpty())
      a->setToolTip(QStringLiteral("%1 (%2)").arg(a->text(), a->shortcut().toString(QKeySequence::NativeText)));

  preview_ = new QPrintPreviewWidget(printer_.get(), this);
  preview_->setObjectName(QStringLiteral("printViewerPreview"));
  // Starts in fit-to-width, so the first updateControls checks fitWidth_.
  preview_->setZoomMode(QPrintPreviewWidget::FitToWidth);
  // The keys belong to the pages until a box is clicked.
  zoomBox_->setFocusPolicy(Qt::ClickFocus);
  pageBox_->setFocusPolicy(Qt::ClickFocus);
  preview_->setFocus();

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar_);
  layout->addWidget(preview_, 1);

  // Until start() sets generated_, the preview's pages stay blank.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    if (generated_) printReport(printer, *generated_);
  });
  // Catches changes that the preview makes on its own, so the toolbar follows them.
  connect(preview_, &QPrintPreviewWidget::previewChanged, this, [this] { updateControls(); });
  // Zooming in or out leaves fit mode, which clears both fit checks; true makes the box show the
  // new zoom even while it has the focus.
  connect(zoomIn_, &QAction::triggered, this, [this] { preview_->zoomIn(); updateControls(true); });
  connect(zoomOut_, &QAction::triggered, this, [this] { preview_->zoomOut(); updateControls(true); });
  connect(fitWidth_, &QAction::triggered, this, [this] { preview_->fitToWidth(); updateControls(true); });
  connect(fitPage_, &QAction::triggered, this, [this] { preview_->fitInView(); updateControls(true); });
  connect(zoomBox_, &QComboBox::textActivated, this, [this](const QString& text) { applyZoomText(text); });
  // A typed zoom that is no item of the list comes only through the line edit.
  connect(zoomBox_->lineEdit(), &QLineEdit::returnPressed, this, [this] { applyZoomText(zoomBox_->currentText()); });
  connect(first_, &QAction::triggered, this, [this] { showPage(1); });
  // showPage ignores pages outside 1..count, so stepping past either end does nothing.
  connect(previous_, &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
  connect(next_, &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
  connect(last_, &QAction::triggered, this, [this] { showPage(pageCount()); });
  // updateControls blocks this box's signals while it sets the value, so its own writes never come
  // back here.
  connect(pageBox_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int page) { showPage(page); });
  connect(print_, &QAction::triggered, this, [this] { printWithDialog(); });
  connect(savePdf_, &QAction::triggered, this, [this] { saveWithDialog(); });
  // Before start() the count is 0: the page box is 0..0 and all navigation, print and save actions
  // are off.
  updateControls();
}

// Without this the preview, a child widget, would only be deleted by ~QWidget, after printer_ has
// already been destroyed.
PrintViewer::~PrintViewer() {
  // The preview draws on printer_; let it go first.
  delete preview_;
}

// Each call generates again, so onInitialize handlers run again and the rows are read afresh.
void PrintViewer::start() {
  if (report_) {
    generated_ = report_->generate();
  } else {
    auto empty = std::make_shared<GeneratedReport>();
    layoutUnusableTemplate(*empty, QStringLiteral("没有报表可以显示。"));
    generated_ = empty;
  }
  // The paper is set before updatePreview because the preview lays out its pages on the printer's
  // layout.
  printer_->setPageLayout(pageLayoutOf(*generated_));
  printer_->setFullPage(true);
  preview_->updatePreview();
  // Back to page 1 whatever was shown before, since a new generation may have fewer pages.
  preview_->setCurrentPage(1);
  updateControls();
}

int PrintViewer::currentPage() const { return preview_->currentPage(); }
int PrintViewer::pageCount() const { return preview_->pageCount(); }
double PrintViewer::zoomFactor() const { return preview_->zoomFactor(); }

// Writes the pages already generated, without generating again, so the PDF matches the preview.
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
  updateControls();
}

// Accepts "150%", "150" or " 150 % ": trimmed, one '%' chopped, trimmed again. "150%" gives 150,
// so a factor of 1.5. "5%", "1000%" or "abc" leave the zoom as it was.
void PrintViewer::applyZoomText(const QString& text) {
  QString t = text.trimmed();
  if (t.endsWith(QLatin1Char('%'))) t.chop(1);
  bool ok = false;
  const double percent = t.trimmed().toDouble(&ok);
  if (ok && std::isfinite(percent) && percent >= 10 && percent <= 800) {
    preview_->setZoomMode(QPrintPreviewWidget::CustomZoom);
    preview_->setZoomFactor(percent / 100.0);
  }
  updateControls(true);  // a text that is no zoom goes back to the zoom shown
}

// With no pages, page is 0, so all four navigation actions disable. With 3 pages on page 1, first
// and previous are off, next and last on.
void PrintViewer::updateControls(bool zoomChosen) {
  const int count = preview_->pageCount();
  const int page = count > 0 ? preview_->currentPage() : 0;
  {
    // Without the blocker, setRange and setValue would emit valueChanged and call showPage from
    // inside this update.
    const QSignalBlocker block(pageBox_);
    pageBox_->setRange(count > 0 ? 1 : 0, count);
    pageBox_->setValue(page);
  }
  pageCountLabel_->setText(QStringLiteral("/ 共 %1 页").arg(count));
  first_->setEnabled(page > 1);
  previous_->setEnabled(page > 1);
  next_->setEnabled(page < count);
  last_->setEnabled(page < count);
  if (zoomChosen || !zoomBox_->lineEdit()->hasFocus()) {  // not while a zoom is being typed
    const QSignalBlocker block(zoomBox_);
    // The zoom factor is rounded to a whole percent: 1.234 shows as "123%".
    zoomBox_->setEditText(QStringLiteral("%1%").arg(qRound(preview_->zoomFactor() * 100)));
  }
  // In a custom zoom neither fit action is checked.
  fitWidth_->setChecked(preview_->zoomMode() == QPrintPreviewWidget::FitToWidth);
  fitPage_->setChecked(preview_->zoomMode() == QPrintPreviewWidget::FitInView);
  print_->setEnabled(generated_ != nullptr);
  savePdf_->setEnabled(generated_ != nullptr);
}

void PrintViewer::printWithDialog() {
  if (!generated_) return;
  // The dialog opens on all pages, with its range limited to 1..count.
  printer_->setPrintRange(QPrinter::AllPages);
  printer_->setFromTo(1, pageCount());
  QPrintDialog dialog(printer_.get(), this);
  dialog.setWindowTitle(QStringLiteral("打印"));
  dialog.setMinMax(1, pageCount());
  if (dialog.exec() != QDialog::Accepted) return;
  // Only a page range is honoured; any other choice prints every page, because last 0 means to the
  // end.
  const bool ranged = printer_->printRange() == QPrinter::PageRange;
  const int first = ranged ? printer_->fromPage() : 1;
  const int last = ranged ? printer_->toPage() : 0;
  // The template fixes the paper; the preview shares this printer, so it is
  // put back to the whole report afterwards.
  printer_->setPageLayout(pageLayoutOf(*generated_));
  printer_->setFullPage(true);
  printer_->setPrintRange(QPrinter::AllPages);
  // printReport clamps the last page to the page count and skips an empty range.
  printReport(printer_.get(), *generated_, first, last);
}

void PrintViewer::saveWithDialog() {
  if (!generated_) return;
  // Offers the report's PDF name in the last folder used.
  QString offered = QDir(pdfStartFolder()).filePath(generated_->pdfName);
  for (;;) {
    QString path = 保存文件对话框(QStringLiteral("另存为 PDF"), QStringLiteral("PDF 文件|*.pdf"), offered);
    if (path.isEmpty()) return;
    // The suffix test ignores case, so "a.PDF" is kept as it is.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) path += QLatin1String(".pdf");
    // Remembered even if the replace question is then declined or the save fails.
    lastPdfFolder() = QFileInfo(path).absolutePath();
    // Asked here, after the suffix is on: the dialog only saw the name typed.
    if (QFileInfo::exists(path) &&
        信息框(QStringLiteral("%1 已经存在。\n要替换它吗？").arg(QDir::toNativeSeparators(path)), 36,
               QStringLiteral("另存为 PDF")) != 按钮_是) {
      // Declining the replace reopens the dialog on the chosen path.
      offered = path;
      continue;
    }
    QString error;
    // A failed save shows the error and ends; the dialog does not reopen.
    if (!saveAsPdf(path, &error)) 信息框(error, 16, QStringLiteral("错误"));
    return;
  }
}

}  // namespace reportengine
