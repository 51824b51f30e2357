#pragma once
// The print viewer: a page preview with a toolbar to zoom, page through,
// print and save as PDF.

#include <QWidget>
#include <memory>

#include "platform/reportengine/report.h"

class QAction;
class QLabel;
class QPrinter;
class QPrintPreviewWidget;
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
  QAction* previousPageAction() const { return previous_; }
  QAction* nextPageAction() const { return next_; }
  QAction* printAction() const { return print_; }
  QAction* savePdfAction() const { return savePdf_; }

 private:
  void showPage(int page);
  void updatePageLabel();
  void printWithDialog();
  void saveWithDialog();

  std::shared_ptr<Report> report_;
  std::shared_ptr<const GeneratedReport> generated_;
  std::unique_ptr<QPrinter> printer_;
  QToolBar* toolbar_ = nullptr;
  QPrintPreviewWidget* preview_ = nullptr;
  QLabel* pageLabel_ = nullptr;
  QAction* zoomIn_ = nullptr;
  QAction* zoomOut_ = nullptr;
  QAction* previous_ = nullptr;
  QAction* next_ = nullptr;
  QAction* print_ = nullptr;
  QAction* savePdf_ = nullptr;
};

}  // namespace reportengine
