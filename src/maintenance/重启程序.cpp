#include "maintenance/重启程序.h"

#include "app/全局状态.h"
#include "app/程序目录锁.h"
#include "platform/system/系统.h"

void 重启程序() {
  // The new copy takes the folder's lock: hand it over before starting it.
  释放程序目录锁();
  运行程序(程序目录() + QStringLiteral("\\Tollvane.exe"));
  立即结束程序(0);
}
