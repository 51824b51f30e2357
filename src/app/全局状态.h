#pragma once
// The shared state of the whole run.

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class QWidget;
class 数据库连接;
namespace reportengine { class Report; }

struct 报表对象持有者 {
  std::shared_ptr<reportengine::Report> 对象;
};

struct 全局状态 {
  class 数据库连接* 数据库连接 = nullptr;
  QString 用户单位名称;
  QString 当前用户名;
  int 无打印权限 = 0;
  std::function<void()> 刷新默认显示回调;
  int 增加后不提示 = 0;
  QString 上次查询语句;
  // The two dates that query asked for: the period its report prints.
  QDate 上次查询首日;
  QDate 上次查询末日;
  int 修改后不提示 = 0;
  int 删除后不提示 = 0;
  int 按查询打印 = 0;
  int 已登陆 = 0;
  std::unique_ptr<报表对象持有者> 报表对象;
  bool 打印按25号结算 = false;
  bool 打印按月末结算 = false;
};

全局状态& 全局();

// What one feature opens or redoes for another. The main window fills these
// in when it is made, so that no feature includes another; a reset of the
// shared state leaves them.
struct 窗口开启器 {
  // The report of the history query's rows.
  std::function<void(QWidget* 父)> 查询报表;
  // The left button released over the unit-name line.
  std::function<void(QWidget* 父)> 单位名称行放开;
  // The settlement-mode settings.
  std::function<void(QWidget* 父)> 设置默认显示方式;
  // After a restore: the default view, and the history query ended if in force.
  std::function<void()> 换库后显示;
};

窗口开启器& 开启器();

// Makes the empty holder of the report object.
void 初始化全局状态();
// The exit routine: frees the texts and releases the report object. Runs once.
void 释放全局状态();
// Ends the program at once from inside a handler, through the exit routine.
[[noreturn]] void 立即结束程序(int 退出码 = 0);
// Back to a fresh state (tests start each case from here).
void 重置全局状态();
