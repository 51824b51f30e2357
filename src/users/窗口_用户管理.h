#pragma once
// The user-management window: accounts of 用户信息 with their nine rights.

#include <QDialog>
#include <QVector>

#include "domain/用户权限.h"
#include "widgets/列表框.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class 窗口_用户管理 : public QDialog {
 public:
  explicit 窗口_用户管理(QWidget* 父 = nullptr);

  void 刷新用户列表();
  void 显示所选用户();
  void 增加用户();
  void 修改用户();
  void 删除用户();
  void 清空用户输入框();
  void 按钮_更多权限_单击();

  // The window's outer height, caption and borders included.
  int 窗口高度() const;
  void 置窗口高度(int 高);
  // The list's selected row, -1 when none, and its stored number.
  int 选中行() const;
  qint32 行编号(int 行) const;

  QLabel* 标签1 = nullptr;
  QLabel* 标签2 = nullptr;
  QLabel* 标签3 = nullptr;
  QLineEdit* 编辑框_用户名 = nullptr;
  QLineEdit* 编辑框_密码 = nullptr;
  QLineEdit* 编辑框_确认密码 = nullptr;
  列表框* 超级列表框_显示用户 = nullptr;
  QPushButton* 按钮_设为用户 = nullptr;
  QPushButton* 按钮_执行修改 = nullptr;
  QPushButton* 按钮_执行删除 = nullptr;
  QPushButton* 按钮_更多权限 = nullptr;
  QGroupBox* 分组框1 = nullptr;
  QCheckBox* 选择框_用户管理 = nullptr;
  QCheckBox* 选择框_设置单位名称 = nullptr;
  QCheckBox* 选择框_数据备份 = nullptr;
  QCheckBox* 选择框_数据恢复 = nullptr;
  QCheckBox* 选择框_增加 = nullptr;
  QCheckBox* 选择框_修改 = nullptr;
  QCheckBox* 选择框_删除 = nullptr;
  QCheckBox* 选择框_打印五日报表 = nullptr;
  QCheckBox* 选择框_清空数据库 = nullptr;
  // The nine check boxes in 用户权限 order, and their labels.
  QVector<QCheckBox*> 权限框;
  QVector<QLabel*> 权限标签;
};

// What the list shows in the password column in place of the password.
extern const QString 密码掩码;

// The handler of 菜单_用户管理: opens the window modally.
void 菜单_用户管理_选择(QWidget* 父);
