#pragma once
// The report window: the five-day report on the print viewer.

#include <QDialog>
#include <QString>

struct 结算期;

namespace reportengine {
class PrintViewer;
class ReportEventReceiver;
}  // namespace reportengine

class 窗口_报表打印 : public QDialog {
 public:
  // Creating the window runs 生成五日报表; show() or exec() it afterwards.
  explicit 窗口_报表打印(QWidget* 父 = nullptr);

  void 生成五日报表();

  reportengine::PrintViewer* 打印显示器1 = nullptr;
  reportengine::ReportEventReceiver* 报表事件1 = nullptr;
};

// The first event of the report: the unit name and the user into the header.
void 填写报表表头();

// The record set's connection string to 目录's ml.mdb.
QString 五日报表连接串(const QString& 目录);
// The SELECT the report is given, and the period it covers (the history
// query's two dates, or the settlement period); false when none is chosen and
// the template keeps its own.
bool 选择五日报表语句(QString* 语句, 结算期* 期间 = nullptr);
