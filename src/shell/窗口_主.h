#pragma once
// The main window: entry form, button row, unit-name line, grid, menus and
// status bar. Its routines are spread over the subsystems' folders; each
// group below names the file that holds it.

#include <QMainWindow>
#include <QVector>
#include <array>

#include "domain/日数据.h"
#include "platform/database/数据库连接.h"
#include "widgets/列表框.h"

class QAction;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;

// The history query's mode: outside it, its range shown and waiting for 查找,
// or its rows on show.
enum class 查询状态 { 普通状态, 待查询, 已查询 };

class 窗口_主 : public QMainWindow {
 public:
  explicit 窗口_主(QWidget* 父 = nullptr);
  ~窗口_主() override;

  // ---- start-up (shell/初始化主窗口.cpp) ----
  // The rest of the start-up; false when the database could not be opened
  // (the window is then closed and the program is to end).
  bool 初始化主窗口();
  void 读取单位名称();
  void 应用用户权限();
  // The window's own connection to ml.mdb, which the start-up opens and
  // hands to 全局().
  数据库连接& 数据库() { return 外部数据库_ml; }

  // ---- status bar (shell/窗口_主.cpp) ----
  QString 状态条文本(int 部分) const;
  void 置状态条文本(int 部分, const QString& 文本);

  // ---- entry form (ledger/录入表单.cpp) ----
  void 计算合计();
  void 重置录入框();

  // ---- grid and default view (ledger/数据列表.cpp) ----
  void 设置数据列表表头();
  void 刷新默认显示();
  // False when the engine failed the query: the grid is then empty and the
  // user has seen the error, not a count.
  bool 填充数据列表(const QString& 语句);
  void 显示记录总数();
  // The grid's selected row, -1 when none, and its stored number.
  int 选中行() const;
  qint32 行编号(int 行) const;

  // ---- a day's row (ledger/项目数据操作.cpp) ----
  void 增加项目数据();
  void 按钮_增加_按键();
  void 修改项目数据();
  void 删除项目数据();
  void 显示所选项目数据();

  // ---- history query (ledger/历史查询.cpp) ----
  查询状态 历史查询状态() const { return 历史查询状态_; }
  // Puts the button row, the range and the unit name in 状态's form.
  void 应用查询状态(查询状态 状态);
  void 执行历史查询();
  void 退出查询模式();
  void 时钟2_定时();
  void 日期框_开始_日期改变();
  void 日期框_终止_日期改变();
  void 保持五日范围();
  void 按钮_范围打印_单击();
  void 超级列表框_数据显示_右键按下();

 protected:
  void closeEvent(QCloseEvent* 事件) override;
  void changeEvent(QEvent* 事件) override;

 private:
  // ---- frame, menus, button row, status bar (shell/窗口_主.cpp) ----
  void 摆放窗口();
  void 定窗口大小();
  void 建立菜单();
  void 建立按钮行();
  void 连接命令();

  数据库连接 外部数据库_ml;
  QWidget* 客户区 = nullptr;

  QMenu* 菜单_系统设置 = nullptr;
  QAction* 菜单_用户管理 = nullptr;
  QAction* 菜单_设置单位名称 = nullptr;
  QAction* 菜单_设置系统默认显示方式 = nullptr;
  QAction* 菜单_退出 = nullptr;
  QMenu* 菜单_系统维护 = nullptr;
  QAction* 菜单_数据备份 = nullptr;
  QAction* 菜单_数据恢复 = nullptr;
  QAction* 菜单_清空数据库 = nullptr;
  QMenu* 菜单_右键 = nullptr;
  QAction* 菜单_退出查询 = nullptr;
  QMenu* 菜单_帮助 = nullptr;
  QAction* 菜单_关于 = nullptr;
  QAction* 菜单_QQ对话 = nullptr;

  QStatusBar* 状态条_主 = nullptr;
  QVector<QLabel*> 状态条部分;  // parts 0 to 3, created by the start-up

  QTimer* 时钟1 = nullptr;
  QTimer* 时钟2 = nullptr;

  QLabel* 透明标签_显示用户单位名称 = nullptr;
  QPushButton* 按钮_增加 = nullptr;
  QPushButton* 按钮_修改 = nullptr;
  QPushButton* 按钮_删除 = nullptr;
  QPushButton* 按钮_打印五日报表 = nullptr;
  QPushButton* 按钮_查找 = nullptr;  // checkable: the history query's toggle
  QPushButton* 按钮_范围打印 = nullptr;

  // ---- entry form (ledger/录入表单.cpp) ----
  void 建立录入表单();

  QGroupBox* 分组框1 = nullptr;
  QGroupBox* 分组框2 = nullptr;
  QGroupBox* 分组框3 = nullptr;
  QGroupBox* 分组框4 = nullptr;
  QGroupBox* 分组框6 = nullptr;
  QDateTimeEdit* 日期框_现日期 = nullptr;
  QLineEdit* 编辑框_挂号 = nullptr;
  QLineEdit* 编辑框_B超 = nullptr;
  QLineEdit* 编辑框_治疗 = nullptr;
  QLineEdit* 编辑框_多普勒 = nullptr;
  QLineEdit* 编辑框_手术 = nullptr;
  QLineEdit* 编辑框_化验 = nullptr;
  QLineEdit* 编辑框_其它 = nullptr;
  QLineEdit* 编辑框_心电图 = nullptr;
  QLineEdit* 编辑框_X光 = nullptr;
  QLineEdit* 编辑框_人次 = nullptr;
  QLineEdit* 编辑框_中药 = nullptr;
  QLineEdit* 编辑框_西药 = nullptr;
  QLineEdit* 编辑框_防疫收入 = nullptr;
  QLineEdit* 编辑框_医疗收入合计 = nullptr;
  QLineEdit* 编辑框_药品收入合计 = nullptr;
  QLabel* 透明标签_总计收入 = nullptr;
  QLabel* 透明标签_各项收入总合计 = nullptr;
  // The 13 entry boxes in the Enter walk's order, which is the table's.
  QVector<QLineEdit*> 录入框;

  // The control that shows a text column: an entry box, a total box or a
  // total label.
  struct 列控件 {
    QLineEdit* 框 = nullptr;
    QLabel* 标签 = nullptr;
    QString 文本() const;
    void 置文本(const QString& 文本) const;
  };
  // Where each text column sits in the form, in table order.
  struct 表单列;
  static const std::array<表单列, 日列数>& 表单布局();
  // The controls that supply and receive the 17 text columns, in table order.
  std::array<列控件, 日列数> 表单控件() const;

  // ---- grid (ledger/数据列表.cpp) ----
  void 建立数据列表();

  列表框* 超级列表框_数据显示 = nullptr;
  bool 数据列表读取失败 = false;  // the last fill failed: no count to show

  // ---- a day's row (ledger/项目数据操作.cpp) ----
  // After a successful change: the query again or the default view.
  void 刷新显示(int& 不提示);

  // ---- history query's range (ledger/历史查询.cpp) ----
  void 建立查询范围();

  QGroupBox* 分组框_查询 = nullptr;
  QDateTimeEdit* 日期框_开始 = nullptr;
  QDateTimeEdit* 日期框_终止 = nullptr;
  查询状态 历史查询状态_ = 查询状态::普通状态;
};
