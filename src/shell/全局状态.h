#pragma once
// The shared state of the whole run.

#include <QString>
#include <functional>
#include <memory>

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
  int 修改后不提示 = 0;
  int 删除后不提示 = 0;
  int 按查询打印 = 0;
  int 已登陆 = 0;
  std::unique_ptr<报表对象持有者> 报表对象;
  bool 打印按25号结算 = false;
  bool 打印按月末结算 = false;
};

全局状态& 全局();

// Makes the empty holder of the report object.
void 初始化全局状态();
// The exit routine: frees the texts and releases the report object. Runs once.
void 释放全局状态();
// Ends the program at once from inside a handler, through the exit routine.
[[noreturn]] void 立即结束程序(int 退出码 = 0);
// Back to a fresh state (tests start each case from here).
void 重置全局状态();
