/*
 * Puts a shell file system over the engine's default one: its open places a small header ahead of
 * the real file object in one block, so that each call on a file can ask the current rule before
 * it goes on to the real file. 安装故障文件系统 copies the real file system's limits into the shell and
 * makes the shell the default. 注入故障 sets the rule and clears the failure count, and its destructor
 * removes the rule. Read, write, truncate, sync and lock ask the rule; every other call goes
 * straight through. 写满 and 读坏一次 keep their state in shared pointers, so copies of a rule share it.
 */
#include "故障文件系统.h"

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {

// Null until 安装故障文件系统 finds a default file system of version 2 or up; it also keeps a second
// install from running.
sqlite3_vfs* 真 = nullptr;
// Static storage, so the address given to sqlite3_vfs_register stays valid for the whole run.
sqlite3_vfs 壳{};
故障规则 当前规则;
// Counts the rule's non-OK answers since the last 注入故障 was made.
int 失败数 = 0;

// The engine allocates szOsFile bytes per open file: ours first, the real
// file's right behind it.
struct 壳文件 {
  // Must come first, so the sqlite3_file pointer the engine holds is the shell's own address.
  sqlite3_file 基;
  const char* 名;  // valid until xClose, as the engine promises
  // The real file lives in the bytes right after the shell; 安装故障文件系统 reserves them by adding
  // sizeof(壳文件) to szOsFile.
  sqlite3_file* 真文件() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

壳文件* 壳之(sqlite3_file* f) { return reinterpret_cast<壳文件*>(f); }
sqlite3_file* 真之(sqlite3_file* f) { return 壳之(f)->真文件(); }

int 问规则(sqlite3_file* f, 文件操作 操作, long long 字节数) {
  // With no rule set, every call goes through.
  if (!当前规则) return SQLITE_OK;
  const char* 名 = 壳之(f)->名;
  // A file opened without a name gives the rule a null QString.
  const int rc = 当前规则(操作, 名 ? QString::fromUtf8(名) : QString(), 字节数);
  if (rc != SQLITE_OK) ++失败数;
  return rc;
}

int 关(sqlite3_file* f) { return 真之(f)->pMethods->xClose(真之(f)); }
int 读(sqlite3_file* f, void* 缓, int 量, sqlite3_int64 位置) {
  if (const int rc = 问规则(f, 文件操作::读, 量); rc != SQLITE_OK) return rc;
  return 真之(f)->pMethods->xRead(真之(f), 缓, 量, 位置);
}
int 写(sqlite3_file* f, const void* 缓, int 量, sqlite3_int64 位置) {
  if (const int rc = 问规则(f, 文件操作::写, 量); rc != SQLITE_OK) return rc;
  return 真之(f)->pMethods->xWrite(真之(f), 缓, 量, 位置);
}
int 截(sqlite3_file* f, sqlite3_int64 长) {
  if (const int rc = 问规则(f, 文件操作::截断, 长); rc != SQLITE_OK) return rc;
  return 真之(f)->pMethods->xTruncate(真之(f), 长);
}
int 同步(sqlite3_file* f, int 标志) {
  if (const int rc = 问规则(f, 文件操作::同步, 0); rc != SQLITE_OK) return rc;
  return 真之(f)->pMethods->xSync(真之(f), 标志);
}
int 大小(sqlite3_file* f, sqlite3_int64* 长) { return 真之(f)->pMethods->xFileSize(真之(f), 长); }
int 锁(sqlite3_file* f, int 级) {
  if (const int rc = 问规则(f, 文件操作::加锁, 级); rc != SQLITE_OK) return rc;
  return 真之(f)->pMethods->xLock(真之(f), 级);
}
int 解锁(sqlite3_file* f, int 级) { return 真之(f)->pMethods->xUnlock(真之(f), 级); }
int 查锁(sqlite3_file* f, int* 有) { return 真之(f)->pMethods->xCheckReservedLock(真之(f), 有); }
int 控制(sqlite3_file* f, int 操作, void* 参数) { return 真之(f)->pMethods->xFileControl(真之(f), 操作, 参数); }
int 扇区(sqlite3_file* f) { return 真之(f)->pMethods->xSectorSize(真之(f)); }
int 特性(sqlite3_file* f) { return 真之(f)->pMethods->xDeviceCharacteristics(真之(f)); }
int 共享映射(sqlite3_file* f, int 区, int 大, int 扩, void volatile** p) {
  return 真之(f)->pMethods->xShmMap(真之(f), 区, 大, 扩, p);
}
int 共享锁(sqlite3_file* f, int 起, int 数, int 标志) { return 真之(f)->pMethods->xShmLock(真之(f), 起, 数, 标志); }
void 共享屏障(sqlite3_file* f) { 真之(f)->pMethods->xShmBarrier(真之(f)); }
int 共享解映射(sqlite3_file* f, int 删) { return 真之(f)->pMethods->xShmUnmap(真之(f), 删); }
// Version 2, without a memory map: every page is read through xRead, where
// the rule sees it.
const sqlite3_io_methods 方法 = {2,    关,   读,   写,   截,       同步,     大小,     锁,      解锁,
                                 查锁, 控制, 扇区, 特性, 共享映射, 共享锁, 共享屏障, 共享解映射, nullptr, nullptr};

int 打开(sqlite3_vfs*, const char* 名, sqlite3_file* f, int 标志, int* 出标志) {
  壳文件* 壳 = 壳之(f);
  // Cleared first, because the engine closes a file after a failed open only when pMethods is set.
  壳->基.pMethods = nullptr;
  壳->名 = 名;
  sqlite3_file* 真文件 = 壳->真文件();
  // Zeroed, so a real open that fails before it sets its methods leaves pMethods null.
  std::memset(真文件, 0, size_t(真->szOsFile));
  const int rc = 真->xOpen(真, 名, 真文件, 标志, 出标志);
  if (rc != SQLITE_OK) {
    if (真文件->pMethods) 真文件->pMethods->xClose(真文件);
    return rc;
  }
  // The real file's methods of version 1 or 2 have none of the later entries.
  if (真文件->pMethods->iVersion < 2) {
    真文件->pMethods->xClose(真文件);
    return SQLITE_CANTOPEN;
  }
  // Set only once the real file is open and has every entry that 方法 forwards to.
  壳->基.pMethods = &方法;
  return SQLITE_OK;
}

int 删除(sqlite3_vfs*, const char* 名, int 同步目录) { return 真->xDelete(真, 名, 同步目录); }
int 可访问(sqlite3_vfs*, const char* 名, int 方式, int* 结果) { return 真->xAccess(真, 名, 方式, 结果); }
int 全路径(sqlite3_vfs*, const char* 名, int 长, char* 出) { return 真->xFullPathname(真, 名, 长, 出); }
void* 载入库(sqlite3_vfs*, const char* 名) { return 真->xDlOpen(真, 名); }
void 载入错误(sqlite3_vfs*, int 长, char* 出) { 真->xDlError(真, 长, 出); }
void (*取符号(sqlite3_vfs*, void* 库, const char* 名))(void) { return 真->xDlSym(真, 库, 名); }
void 关库(sqlite3_vfs*, void* 库) { 真->xDlClose(真, 库); }
int 随机(sqlite3_vfs*, int 长, char* 出) { return 真->xRandomness(真, 长, 出); }
int 睡(sqlite3_vfs*, int 微秒) { return 真->xSleep(真, 微秒); }
int 现在(sqlite3_vfs*, double* 出) { return 真->xCurrentTime(真, 出); }
int 上次错误(sqlite3_vfs*, int 长, char* 出) { return 真->xGetLastError(真, 长, 出); }
int 现在64(sqlite3_vfs*, sqlite3_int64* 出) { return 真->xCurrentTimeInt64(真, 出); }

}  // namespace

// A second call returns at once; a missing default, or one below version 2, leaves 真 null and
// registers nothing.
void 安装故障文件系统() {
  if (真) return;
  真 = sqlite3_vfs_find(nullptr);
  if (!真 || 真->iVersion < 2) {
    真 = nullptr;
    return;
  }
  壳.iVersion = 2;
  壳.szOsFile = int(sizeof(壳文件)) + 真->szOsFile;
  壳.mxPathname = 真->mxPathname;
  壳.zName = "tollvane-fault";
  壳.xOpen = 打开;
  壳.xDelete = 删除;
  壳.xAccess = 可访问;
  壳.xFullPathname = 全路径;
  壳.xDlOpen = 载入库;
  壳.xDlError = 载入错误;
  壳.xDlSym = 取符号;
  壳.xDlClose = 关库;
  壳.xRandomness = 随机;
  壳.xSleep = 睡;
  壳.xCurrentTime = 现在;
  壳.xGetLastError = 上次错误;
  壳.xCurrentTimeInt64 = 现在64;
  // The 1 makes the shell the default for connections opened from now on.
  sqlite3_vfs_register(&壳, 1);
}

// Only one rule is active at a time: a second 注入故障 replaces the first and clears the count.
注入故障::注入故障(故障规则 规则) {
  失败数 = 0;
  当前规则 = std::move(规则);
}

注入故障::~注入故障() { 当前规则 = nullptr; }

int 注入故障::失败次数() const { return 失败数; }

// Example: 可写字节 100, then two writes of 60: the first passes and leaves 40, the second exceeds it,
// sets the rest to 0 and fails with SQLITE_FULL, and every later write of one byte or more fails
// too.
故障规则 写满(const QString& 文件尾, long long 可写字节) {
  auto 剩 = std::make_shared<long long>(可写字节);
  return [文件尾, 剩](文件操作 操作, const QString& 文件, long long 字节数) {
    if (操作 != 文件操作::写 || !文件.endsWith(文件尾)) return SQLITE_OK;
    if (字节数 > *剩) {
      *剩 = 0;
      return SQLITE_FULL;
    }
    *剩 -= 字节数;
    return SQLITE_OK;
  };
}

// The first read of 文件 fails; the first lock of 文件 after that runs 然后, once.
故障规则 读坏一次(const QString& 文件, std::function<void()> 然后) {
  auto 已坏 = std::make_shared<bool>(false), 已做 = std::make_shared<bool>(false);
  return [=](文件操作 操作, const QString& 名, long long) {
    if (名 != 文件) return SQLITE_OK;
    if (操作 == 文件操作::读 && !*已坏) {
      *已坏 = true;
      return SQLITE_IOERR_READ;
    }
    // Set first: what 然后 does to the file comes through here too.
    if (操作 == 文件操作::加锁 && *已坏 && !*已做) {
      *已做 = true;
      if (然后) 然后();
    }
    return SQLITE_OK;
  };
}
