#pragma once
// The notice that shows the stored settlement mode before the report opens.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class 窗口_当前结算方式 : public QDialog {
 public:
  explicit 窗口_当前结算方式(QWidget* 父 = nullptr);

  void 显示当前结算方式();
  void 打开五日报表();

  QLabel* 标签1 = nullptr;
  QGroupBox* 分组框1 = nullptr;
  QRadioButton* 单选框_25号结算 = nullptr;
  QRadioButton* 单选框_月末结算 = nullptr;
  QPushButton* 按钮_打开当前结算方式 = nullptr;
};

// The five-day report's button on the main window: opens this notice modally.
void 按钮_打印五日报表_单击(QWidget* 父);
