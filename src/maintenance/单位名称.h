#pragma once
// The clinic's unit name: entered once, then the program restarts.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class 记录集;

class 窗口_设置单位名称 : public QDialog {
 public:
  explicit 窗口_设置单位名称(QWidget* 父 = nullptr);

  void 显示单位名称();
  void 保存单位名称();

  QLabel* 透明标签1 = nullptr;
  QLineEdit* 编辑框_单位名称 = nullptr;
  QLabel* 透明标签2 = nullptr;
  QPushButton* 按钮_设置 = nullptr;
};

// What the unit-name line reads while no name is stored.
extern const QString 未设置单位名称提示;

// The stored name: the first row of "select * from [单位名称]" that holds one.
// An empty name (or blanks only) shows nothing and is no name, so a row
// after it still counts. No such row reads as the empty text.
QString 读取已存单位名称(记录集& 集);

// The handler of 菜单_设置单位名称: opens the window modally.
void 菜单_设置单位名称_选择(QWidget* 父);
// The left button released over 透明标签_显示用户单位名称, which reads 行文本.
void 透明标签_显示用户单位名称_左键放开(QWidget* 父, const QString& 行文本);
