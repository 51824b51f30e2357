#include "app/全局状态.h"

#include <cstdio>
#include <cstdlib>

#include "app/程序目录锁.h"

namespace {
全局状态* 状态 = new 全局状态;  // lives to the very end; never destroyed by static teardown
bool 已释放 = false;
}  // namespace

全局状态& 全局() { return *状态; }

窗口开启器& 开启器() {
  static 窗口开启器* 一个 = new 窗口开启器;  // as the state: never torn down
  return *一个;
}

void 初始化全局状态() {
  已释放 = false;
  状态->报表对象 = std::make_unique<报表对象持有者>();
}

void 释放全局状态() {
  if (已释放) return;
  已释放 = true;
  状态->用户单位名称.clear();
  状态->当前用户名.clear();
  状态->上次查询语句.clear();
  if (状态->报表对象) {
    状态->报表对象->对象.reset();
    状态->报表对象.reset();
  }
}

void 立即结束程序(int 退出码) {
  释放全局状态();
  释放程序目录锁();
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(退出码);
}

void 重置全局状态() {
  *状态 = 全局状态();
  已释放 = false;
}
