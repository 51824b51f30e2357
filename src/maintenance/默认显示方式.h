#pragma once
// The settlement mode in 1021.ini and the settings window that writes it.

#include <QDialog>
#include <QString>

class QRadioButton;
class QPushButton;
class QLabel;

QString 配置文件路径();
// A key counts as set only when it reads exactly "1".
bool 默认显示方式已设置(const QString& 键);
extern const QString 配置节;
extern const QString 键_25号结算;
extern const QString 键_月末结算;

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

// Starts Tollvane.exe again without waiting, then ends this run at once.
[[noreturn]] void 重启程序();
