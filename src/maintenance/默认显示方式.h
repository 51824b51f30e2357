#pragma once
// The settings window that writes the settlement mode into 1021.ini.

#include <QDialog>
#include <QString>

#include "domain/结算方式.h"

class QRadioButton;
class QPushButton;
class QLabel;

class 窗口_设置默认显示方式 : public QDialog {
 public:
  explicit 窗口_设置默认显示方式(QWidget* 父 = nullptr);
  void 读取默认显示方式();
  void 保存默认显示方式();

  QLabel* 标签1 = nullptr;
  QRadioButton* 单选框_25号结算 = nullptr;
  QRadioButton* 单选框_月末结算 = nullptr;
  QPushButton* 按钮_设置为系统默认 = nullptr;
};
