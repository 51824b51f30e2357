#pragma once
// Shared fixtures: a program folder in a temporary directory with a fresh
// ml.mdb, scripted message boxes and dialogs, a fixed clock.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QQueue>
#include <QRect>
#include <QRgb>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

#include "platform/database/数据库连接.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"

struct 消息记录 {
  QString 文本;
  int 风格 = 0;
  QString 标题;  // null: no title was given (an empty one is another box)
};

// So that the boxes a step showed are checked with one EXPECT_EQ on the list.
inline bool operator==(const 消息记录& a, const 消息记录& b) {
  return a.文本 == b.文本 && a.风格 == b.风格 && a.标题 == b.标题 && a.标题.isNull() == b.标题.isNull();
}
inline bool operator!=(const 消息记录& a, const 消息记录& b) { return !(a == b); }
void PrintTo(const 消息记录& m, std::ostream* os);

// Records every box and answers with scripted buttons (OK, or Yes for a
// yes/no question, when nothing is scripted).
class 假消息框 : public 消息框端口 {
 public:
  int 显示(const QString& 文本, int 风格, const QString& 标题) override;
  QList<消息记录> 记录;
  QQueue<int> 回答;
  // Runs while a box is "open" (e.g. to look at the state at that moment).
  std::function<void(const 消息记录&)> 显示时;
  QStringList 文本们() const;
};

class 假文件对话框 : public 文件对话框端口 {
 public:
  QString 打开文件(const QString& 标题, const QString& 过滤器, const QString& 初始目录) override;
  QString 下一个文件;  // empty: cancelled
  QString 上次标题, 上次过滤器, 上次初始目录;
  int 次数 = 0;
  // Saving: each dialog takes the next name; none left: cancelled.
  QString 保存文件(const QString& 标题, const QString& 过滤器, const QString& 初始路径) override;
  QQueue<QString> 保存名;
  QStringList 保存初始路径;  // one per dialog shown
  QString 保存标题, 保存过滤器;
};

class 假进程 : public 进程端口 {
 public:
  bool 启动(const QString& 路径) override { 启动过.append(路径); return true; }
  bool 打开地址(const QString& 地址) override { 打开过.append(地址); return true; }
  QStringList 启动过, 打开过;
};

// A program folder with a fresh ml.mdb; fakes plugged in; shared state reset.
class 程序目录夹具 : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  QString 目录() const { return 临时目录.path(); }
  QString 库文件() const { return 临时目录.path() + "/ml.mdb"; }
  // Writes 1021.ini with both keys.
  void 写配置(const QString& 键1, const QString& 键2);
  // Opens 库 on the folder's ml.mdb and makes it the program's connection.
  void 打开数据库();
  void 置今天(int 年, int 月, int 日, int 时 = 10, int 分 = 0);

  QTemporaryDir 临时目录;
  假消息框 消息;
  假文件对话框 文件对话框;
  假进程 进程;
  数据库连接 库;
  int 提示音次数 = 0;  // system beeps heard
};

// Copies a fresh ml.mdb (made once per run by the same tool the build uses).
bool 复制新数据库(const QString& 目标);

// An SQLCipher file keyed with the database password, holding what 语句 makes
// (tables of another program, or none).
bool 建别的库(const QString& 路径, const QString& 语句);

// Root writes through permission bits, so a check of a write-protected file
// runs as "nobody" when the tests run as root: call it in a child process
// (a death test). False when the drop did not happen.
bool 降为普通用户();

class 窗口_报表打印;

// A file's bytes; empty when it cannot be read.
QByteArray 读文件(const QString& 路径);
// A SHA-256 of a file, to tell whether it changed; empty when it cannot be read.
QByteArray 文件摘要(const QString& 路径);

// Flips one byte in the middle of the root page of the table or index 名称
// (an encrypted page: it then fails its check when read). False when the
// page could not be found or written.
bool 损坏页(const QString& 文件, const QString& 名称);

// The report template in the sources.
QString 模板源文件();
// The report windows that exist now, shown or not.
QList<窗口_报表打印*> 报表窗口们();

// Stores a day row straight into 项目数据 (texts for the 17 columns in order).
bool 存入一天(数据库连接& 库, const QString& 日期, const QStringList& 十七列);

// The bounding box of the pixels of 控件's picture that 是墨 picks (its
// text's colour), empty when there are none.
QRect 墨迹范围(QWidget* 控件, const std::function<bool(QRgb)>& 是墨);

// Pictures for a person to look at, left in $TOLLVANE_SHOTS when it is set;
// without it nothing is grabbed or saved. No assertion depends on them.
QString 截图目录();
void 存截图(const QImage& 图, const QString& 名);
// 控件's picture (only 区 of it, when given).
void 存截图(QWidget* 控件, const QString& 名, const QRect& 区 = QRect(QPoint(0, 0), QSize(-1, -1)));

// While it lives, no file of this process can grow past 字节 bytes: a write
// beyond fails as on a full disk (EFBIG; the signal for it is ignored).
class 文件大小上限 {
 public:
  explicit 文件大小上限(long long 字节);
  ~文件大小上限();
  文件大小上限(const 文件大小上限&) = delete;
  文件大小上限& operator=(const 文件大小上限&) = delete;

 private:
  unsigned long long 原上限;
  void (*原处理)(int);
};

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }
