#include "app/程序目录锁.h"

#include <QLockFile>
#include <memory>

#include "platform/system/消息框.h"
#include "platform/system/系统.h"

namespace {

std::unique_ptr<QLockFile> 目录锁;

}  // namespace

bool 锁定程序目录(int 等待毫秒) {
  if (目录锁) return true;
  auto 锁 = std::make_unique<QLockFile>(本地路径(程序目录() + QStringLiteral("\\.Tollvane.lock")));
  // Never stale by age: the program runs for hours. A dead holder is found by
  // its process id (and on Windows by the file handle the system closed).
  锁->setStaleLockTime(0);
  if (锁->tryLock(等待毫秒)) {
    目录锁 = std::move(锁);
    return true;
  }
  return 锁->error() != QLockFile::LockFailedError;
}

void 释放程序目录锁() { 目录锁.reset(); }

bool 确认独自运行() {
  // A second copy on the same folder would overwrite the first one's saves.
  // The wait covers a restart whose old copy is still on its way out.
  if (锁定程序目录(2000)) return true;
  信息框(QStringLiteral("本程序已经在此文件夹中运行，不能再启动一个。"), 48, QStringLiteral("提示"));
  return false;
}
