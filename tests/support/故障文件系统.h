#pragma once
// A file system under the database engine for tests. Every file the engine
// opens goes through it to the real one ("unix"); a rule that a test sets can
// fail a read, a write, a sync or a truncate as a full disk or a bad sector
// would, which needs no root and no small disk. SQLCipher encrypts in the
// pager, above it, so the rule sees the pages as they go to the disk. A rule
// also sees each lock the engine asks for, so that a test can let another
// program take the file at an exact moment.

#include <QString>
#include <functional>

enum class 文件操作 { 读, 写, 截断, 同步, 加锁 };

// SQLITE_OK lets the call through; any other code fails it, with nothing done.
// 文件 is the path the engine opened (a journal ends in "-journal"). For 加锁
// 字节数 is the level asked for (SQLITE_LOCK_SHARED and up).
using 故障规则 = std::function<int(文件操作 操作, const QString& 文件, long long 字节数)>;

// Makes it the engine's default file system; connections opened afterwards use
// it. Called once by the test program's main.
void 安装故障文件系统();

// While it lives, every call of the engine on a file goes through 规则 first.
class 注入故障 {
 public:
  explicit 注入故障(故障规则 规则);
  ~注入故障();
  注入故障(const 注入故障&) = delete;
  注入故障& operator=(const 注入故障&) = delete;
  // Calls that the rule failed so far.
  int 失败次数() const;
};

// Writes to a file whose path ends with 文件尾 (every file for an empty one)
// go through until 可写字节 bytes have gone to such files; the rest fail with
// SQLITE_FULL, as on a disk that has filled up.
故障规则 写满(const QString& 文件尾, long long 可写字节);

// Fails the first read of 文件 as a bad sector would. 然后, when given, runs at
// the engine's next lock of that file: another program taking the file just
// as the reader that failed let go of it.
故障规则 读坏一次(const QString& 文件, std::function<void()> 然后 = {});
