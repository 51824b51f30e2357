#pragma once
// The one connection to ml.mdb. It takes the program's Jet SQL texts as they
// are written and carries them out on SQLCipher.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;

enum class 字段类型 { 文本, 是否, 整数8, 整数16, 整数32, 整数64, 单精度, 双精度, 日期时间, 字节块 };

struct 字段值 {
  字段类型 类型 = 字段类型::文本;
  QVariant 值 = QString();

  bool 是数字() const;
};

class 记录集 {
 public:
  void 移到首记录();
  bool 已到末尾() const;
  void 移到下一条();
  // At no current row every column reads as the empty text.
  字段值 读取字段(const QString& 列名) const;
  // Whether the query yields a column of that name (matched as 读取字段 does).
  bool 有字段(const QString& 列名) const;
  void 关闭记录集();

  int 行数() const { return 行们.size(); }
  // The engine refused the query (or the connection was closed): no rows, as
  // with an empty result, but the caller may want to tell the two apart.
  bool 被拒绝() const { return 拒绝; }
  // The statement was fine but the engine failed while running it (a damaged
  // file, a read error): the rows read so far are dropped, 被拒绝 is true too,
  // and the connection has already told the user.
  bool 出错() const { return 错误; }

 private:
  friend class 数据库连接;
  int 列号(const QString& 列名) const;
  QStringList 列名们;
  QVector<QVector<字段值>> 行们;
  int 当前行 = 0;
  bool 拒绝 = false;
  bool 错误 = false;
};

// Why the last open failed, so that start-up can say more than that it failed;
// also why a query, a statement, a copy or a check failed (see 失败原因).
enum class 打开失败原因 { 无, 文件不存在, 不是文件, 打不开, 没有权限, 磁盘已满, 被占用, 不是本程序的文件, 已损坏 };

class 数据库连接 {
 public:
  数据库连接() = default;
  ~数据库连接();
  数据库连接(const 数据库连接&) = delete;
  数据库连接& operator=(const 数据库连接&) = delete;

  // 启动时打开: the start-up open sets it; the connection then waits for the
  // report engine's readers instead of failing at once.
  bool 打开数据库(const QString& 路径, const QString& 密码, bool 启动时打开 = false);
  // Opens read-only (the report engine's own connection).
  bool 只读打开(const QString& 路径, const QString& 密码);
  记录集 执行查询(const QString& 语句);
  // 改动行数: the rows that the statement inserted, changed or deleted.
  bool 执行语句(const QString& 语句, int* 改动行数 = nullptr);
  void 关闭数据库();
  bool 已打开() const { return 库 != nullptr; }
  // Why the last open failed. After a query the engine failed: 已损坏, 被占用
  // or 打不开 (a read that failed on a sound file). After a statement, a copy
  // or a check: 被占用 when another program held the file. 无 otherwise.
  打开失败原因 失败原因() const { return 原因; }
  // A failed write's own text; when another program held the file, the reason
  // under it, as start-up gives it under "无法连接数据库".
  QString 附上原因(const QString& 文本, 打开失败原因 r) const;
  QString 附上原因(const QString& 文本) const { return 附上原因(文本, 原因); }

  // What a damage box tells the user to do. Before the main window is up
  // nothing inside the program can be reached, so the mend is by hand; a
  // user without the right to restore is sent to one who has it.
  enum class 损坏指引 { 程序内恢复, 手工恢复, 请有权者恢复 };
  void 置损坏指引(损坏指引 指引) { 指引_ = 指引; }

  // Copies the open database through the engine into a new file (which must
  // not exist) keyed with 密码, and checks the copy. On failure no file is left.
  bool 备份到文件(const QString& 路径, const QString& 密码);
  // Replaces the open database's content by a file's, through the engine, in
  // one transaction of this connection.
  bool 从文件载入(const QString& 路径, const QString& 密码);
  // pragma quick_check and our tables, on the open database.
  bool 检查完好();
  // What a damage box says of the open database when its page check finds it
  // damaged; empty when it does not (a file another program holds is not).
  QString 损坏检查说明();
  // For a book the engine can no longer read in full, which neither backup
  // road can copy: the file's bytes, taken under the engine's write lock so
  // that no writer is half-way, into a new file.
  bool 原样复制到(const QString& 路径);
  // Also for such a book: the file's content made anew, through the engine,
  // from 源 beside the open file (behind any link) and renamed over it; the
  // connection is then reopened. The open file's journal, if one is left, is
  // kept as 路径-journal.old.
  bool 以文件替换(const QString& 源, const QString& 密码);

  enum class 文件检查 { 完好, 读不到, 不是好库 };
  // Opens a file read-only with 密码 and checks it as 检查完好 does: 读不到
  // when it cannot be opened or a read fails, 不是好库 when the engine read
  // it and found it no sound book of ours. With
  // 先回滚日志 it opens it for writing instead, so that the engine first rolls
  // back a journal that a killed writer left beside it.
  static 文件检查 检查库文件(const QString& 路径, const QString& 密码, bool 先回滚日志 = false);
  // Copies the book 源 through the engine into a new file 目标 (which must not
  // exist) keyed with 密码, and checks the copy: 读不到 when no copy could be
  // made, 不是好库 when the copy fails its check. On failure no file is left.
  static 文件检查 复制库文件(const QString& 源, const QString& 目标, const QString& 密码);

 private:
  bool 打开(const QString& 路径, const QString& 密码, int 方式, int 等待);
  void 报告查询错误(int 错误码);
  sqlite3* 库 = nullptr;
  QString 文件;  // the native path of the open file
  打开失败原因 原因 = 打开失败原因::无;
  int 等待毫秒 = 0;  // how long a read or write waits for another program's lock
  // A query the engine fails shows an error box; the report engine's read-only
  // connection reports through its own notice instead.
  bool 报告错误 = true;
  损坏指引 指引_ = 损坏指引::程序内恢复;
};

// The reason as a line the user can act on; empty for 无 and 文件不存在 (which
// start-up reports on its own).
QString 打开失败说明(打开失败原因 原因, const QString& 文件);
// The box text for a damaged file: restore through the menu, or, where the
// menu cannot be reached, copy the newest backup over the file by hand.
QString 文件损坏说明(const QString& 文件,
                     数据库连接::损坏指引 指引 = 数据库连接::损坏指引::程序内恢复);
// Those steps by hand, for any file that the newest backup in the back folder
// beside it mends: a damaged one, or one that will not open as ours.
QString 手工恢复步骤(const QString& 文件);

// Jet SQL to SQLite: #y/m/d# and #y-m-d# date literals, "delete * from".
// Nothing inside a quoted literal is rewritten.
QString 转换Jet语句(const QString& 语句);

// A typed text as a SQL text literal's content: every ' doubled.
QString 引号内文本(const QString& 文本);

// The day as the date text that inserts and updates write.
QString 日期存储文本(const QDate& 日期);
// The day as queries write it between #s: year/month/day, no leading zeros.
QString 日期查询文本(const QDate& 日期);

// Readers that check the field's type and stop the program on a mismatch.
QString 读取文本字段(const 记录集& 集, const QString& 列名);
bool 读取是否字段(const 记录集& 集, const QString& 列名);
qint32 读取编号字段(const 记录集& 集, const QString& 列名 = QStringLiteral("编号"));
// 日期 takes any type.
QString 字段转文本(const 字段值& 值);
QDateTime 字段转日期时间(const 字段值& 值);

[[noreturn]] void 字段类型不符(const QString& 列名, const QString& 期望类型);

