#pragma once
// The print viewer: a page preview with a toolbar to zoom, page through,
// print and save as PDF.

#include <QWidget>
#include <memory>

#include "platform/reportengine/report.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
class QSpinBox;
class QToolBar;

namespace reportengine {

class PrintViewer : public QWidget {
 public:
  explicit PrintViewer(QWidget* parent = nullptr);
  ~PrintViewer() override;

  void setReport(std::shared_ptr<Report> report) { report_ = std::move(report); }
  std::shared_ptr<Report> report() const { return report_; }
  // Generates the report and shows its first page.
  void start();

  // What is shown now (nullptr before start()).
  std::shared_ptr<const GeneratedReport> generated() const { return generated_; }
  int currentPage() const;  // from 1
  int pageCount() const;
  double zoomFactor() const;
  bool saveAsPdf(const QString& path, QString* error = nullptr) const;

  QAction* zoomInAction() const { return zoomIn_; }
  QAction* zoomOutAction() const { return zoomOut_; }
  QAction* fitWidthAction() const { return fitWidth_; }
  QAction* fitPageAction() const { return fitPage_; }
  QAction* firstPageAction() const { return first_; }
  QAction* previousPageAction() const { return previous_; }
  QAction* nextPageAction() const { return next_; }
  QAction* lastPageAction() const { return last_; }
  QAction* printAction() const { return print_; }
  QAction* savePdfAction() const { return savePdf_; }
  // The zoom in percent (editable: "150%" or "150" and Enter), and the page
  // shown (a number and Enter goes there).
  QComboBox* zoomBox() const { return zoomBox_; }
  QSpinBox* pageBox() const { return pageBox_; }

 private:
  void showPage(int page);
  // zoomChosen: the zoom was just set, so the box shows it even while it has the focus.
  void updateControls(bool zoomChosen = false);
  void applyZoomText(const QString& text);
  void printWithDialog();
  void saveWithDialog();

  std::shared_ptr<Report> report_;
  std::shared_ptr<const GeneratedReport> generated_;
  std::unique_ptr<QPrinter> printer_;
  QToolBar* toolbar_ = nullptr;
  QPrintPreviewWidget* preview_ = nullptr;
  QComboBox* zoomBox_ = nullptr;
  QSpinBox* pageBox_ = nullptr;
  QLabel* pageCountLabel_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* fitWidth_ = nullptr;
  QAction* fitPage_ = nullptr;
  QAction* first_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
  QAction* last_ = nullptr;
  QAction* print_ = nullptr;
  QAction* savePdf_ = nullptr;
};

}  // namespace reportengine
