#include "platform/database/数据库连接.h"

#include <sqlite3.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <cstdlib>

#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "schema.h"

namespace {

// Every table of a new ml.mdb with its columns, read once from the schema the
// tool builds new files with.
using 表结构 = QVector<QPair<QString, QStringList>>;

QStringList 列名们(sqlite3* 库, const QString& 表) {
  QStringList 列;
  QString 名 = 表;
  名.replace(QLatin1Char('"'), QLatin1String("\"\""));
  sqlite3_stmt* 句 = nullptr;
  const QByteArray sql = (QStringLiteral("pragma table_info(\"") + 名 + QStringLiteral("\")")).toUtf8();
  if (sqlite3_prepare_v2(库, sql.constData(), sql.size(), &句, nullptr) == SQLITE_OK) {
    while (sqlite3_step(句) == SQLITE_ROW)
      列 << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(句, 1)));
  }
  sqlite3_finalize(句);
  return 列;
}

const 表结构& 应有结构() {
  static const 表结构 结构 = [] {
    表结构 r;
    sqlite3* 库 = nullptr;
    if (sqlite3_open(":memory:", &库) == SQLITE_OK && sqlite3_exec(库, 新库结构, nullptr, nullptr, nullptr) == SQLITE_OK) {
      sqlite3_stmt* 句 = nullptr;
      if (sqlite3_prepare_v2(库, "select name from sqlite_master where type='table' and name not like 'sqlite_%'", -1,
                             &句, nullptr) == SQLITE_OK) {
        while (sqlite3_step(句) == SQLITE_ROW) {
          const QString 表 = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(句, 0)));
          r.append({表, 列名们(库, 表)});
        }
      }
      sqlite3_finalize(句);
    }
    sqlite3_close(库);
    return r;
  }();
  return 结构;
}

// A file that opens with our password but lacks a table or a column of ours is
// another program's database (or an empty file), not the clinic's.
bool 有我们的表(sqlite3* 库) {
  const 表结构& 结构 = 应有结构();
  if (结构.isEmpty()) return false;
  for (const auto& [表, 列] : 结构) {
    const QStringList 有的 = 列名们(库, 表);
    for (const QString& c : 列)
      if (!有的.contains(c, Qt::CaseInsensitive)) return false;
  }
  return true;
}

// Tries a write and takes it back: a file or folder that refuses writes
// would make every later add, modify and delete fail. Gives the engine's
// error code of the step that failed, SQLITE_OK when the write went through.
int 试写(sqlite3* 库) {
  if (sqlite3_db_readonly(库, "main") != 0) return SQLITE_READONLY;
  int rc = sqlite3_exec(库, "begin immediate", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return sqlite3_extended_errcode(库);
  rc = sqlite3_exec(库, "create table [试写] ([x] TEXT)", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) rc = sqlite3_extended_errcode(库);
  sqlite3_exec(库, "rollback", nullptr, nullptr, nullptr);
  return rc;
}

// Reads every page of the file and checks the tables and indexes; a page
// that fails its check (or its decryption) is damage.
bool 页都完好(sqlite3* 库, int* 错误码) {
  *错误码 = SQLITE_OK;
  sqlite3_stmt* 句 = nullptr;
  if (sqlite3_prepare_v2(库, "pragma quick_check", -1, &句, nullptr) != SQLITE_OK) {
    *错误码 = sqlite3_extended_errcode(库);
    sqlite3_finalize(句);
    return false;
  }
  bool 好 = true;
  int rc;
  while ((rc = sqlite3_step(句)) == SQLITE_ROW) {
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(句, 0));
    if (!t || std::strcmp(t, "ok") != 0) 好 = false;
  }
  if (rc != SQLITE_DONE) {
    *错误码 = sqlite3_extended_errcode(库);
    好 = false;
  } else if (!好) {
    *错误码 = SQLITE_CORRUPT;
  }
  sqlite3_finalize(句);
  return 好;
}

// What an engine error says about the file, for the user.
打开失败原因 原因自(int 错误码, const QString& 文件) {
  switch (错误码 & 0xff) {
    case SQLITE_FULL: return 打开失败原因::磁盘已满;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return 打开失败原因::没有权限;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return 打开失败原因::被占用;
    case SQLITE_NOTADB: return 打开失败原因::不是本程序的文件;
    case SQLITE_CORRUPT: return 打开失败原因::已损坏;
    default: break;
  }
  // A write error on a disk with no room left is the full disk.
  const QStorageInfo 盘(QFileInfo(文件).absolutePath());
  if (盘.isValid() && 盘.bytesAvailable() == 0) return 打开失败原因::磁盘已满;
  return 打开失败原因::打不开;
}

bool 快速检查(sqlite3* 库) {
  int 错误码;
  return 页都完好(库, &错误码);
}

bool 被占用码(int 错误码) { return (错误码 & 0xff) == SQLITE_BUSY || (错误码 & 0xff) == SQLITE_LOCKED; }

// Copies every page of 源 into 目标 through the engine's backup, which takes
// the proper locks and sees only committed data (a hot journal is rolled back
// first). A writer holding the file is waited for, up to 等待毫秒; *占用 then
// tells whether it was still held when the copy gave up.
bool 整份复制(sqlite3* 目标, sqlite3* 源, int 等待毫秒, bool* 占用 = nullptr) {
  if (占用) *占用 = false;
  sqlite3_backup* 份 = sqlite3_backup_init(目标, "main", 源, "main");
  if (!份) return false;
  QElapsedTimer 计时;
  计时.start();
  int rc;
  for (;;) {
    rc = sqlite3_backup_step(份, -1);
    if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && 计时.elapsed() < 等待毫秒) {
      sqlite3_sleep(20);
      continue;
    }
    break;
  }
  const int 结束 = sqlite3_backup_finish(份);
  if (占用) *占用 = 被占用码(rc) || 被占用码(结束);
  return rc == SQLITE_DONE && 结束 == SQLITE_OK;
}

// A keyed connection; nullptr when the file cannot be opened or read with the key.
sqlite3* 带密码打开(const QString& 路径, const QString& 密码, int 方式) {
  sqlite3* 库 = nullptr;
  const QByteArray p = 本地路径(路径).toUtf8();
  const QByteArray 键 = 密码.toUtf8();
  if (sqlite3_open_v2(p.constData(), &库, 方式, nullptr) != SQLITE_OK ||
      sqlite3_key(库, 键.constData(), 键.size()) != SQLITE_OK) {
    sqlite3_close(库);
    return nullptr;
  }
  return 库;
}

constexpr int 等待写者毫秒 = 5000;
// How long the program's connection, from start-up on, waits for a file that
// another connection holds; the report's connection waits as long.
constexpr int 等待占用毫秒 = 5000;

字段类型 声明类型(const char* 声明) {
  const QString t = QString::fromUtf8(声明 ? 声明 : "").toUpper();
  if (t.contains("YESNO") || t.contains("BOOL") || t == "BIT") return 字段类型::是否;
  if (t.contains("DATE") || t.contains("TIME")) return 字段类型::日期时间;
  if (t.contains("TEXT") || t.contains("CHAR") || t.contains("MEMO") || t.contains("CLOB")) return 字段类型::文本;
  if (t.contains("BIGINT")) return 字段类型::整数64;
  if (t.contains("SMALLINT") || t.contains("SHORT")) return 字段类型::整数16;
  if (t.contains("TINYINT") || t == "BYTE") return 字段类型::整数8;
  if (t.contains("INT") || t.contains("COUNTER") || t.contains("LONG")) return 字段类型::整数32;
  if (t.contains("SINGLE")) return 字段类型::单精度;
  if (t.contains("DOUB") || t.contains("REAL") || t.contains("FLOA") || t.contains("NUMERIC") || t.contains("DECIMAL") || t.contains("CURRENCY"))
    return 字段类型::双精度;
  if (t.contains("BLOB") || t.contains("BINARY")) return 字段类型::字节块;
  return 字段类型::文本;
}

QString 单元文本(sqlite3_stmt* 句, int 列) {
  const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(句, 列));
  return p ? QString::fromUtf8(p, sqlite3_column_bytes(句, 列)) : QString();
}

QDateTime 解析日期时间(const QString& 文本) {
  // The stored form, YYYY-MM-DD, read without the (slow) general parser.
  if (文本.size() == 10 && 文本[4] == '-' && 文本[7] == '-') {
    bool a = false, b = false, c = false;
    const QDate d(QStringView(文本).left(4).toInt(&a), QStringView(文本).mid(5, 2).toInt(&b),
                  QStringView(文本).mid(8, 2).toInt(&c));
    if (a && b && c && d.isValid()) return QDateTime(d, QTime(0, 0));
  }
  static const char* 格式[] = {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy/M/d", "yyyy-M-d"};
  for (const char* f : 格式) {
    QDateTime d = QDateTime::fromString(文本.trimmed(), QString::fromLatin1(f));
    if (d.isValid()) return d;
  }
  return {};
}

// 有声明: whether the column has a declared type; 类型 is then its type.
字段值 读单元(sqlite3_stmt* 句, int 列, bool 有声明, 字段类型 类型) {
  字段值 v;
  const int 存储 = sqlite3_column_type(句, 列);
  if (!有声明) {
    // An expression: its storage class decides.
    switch (存储) {
      case SQLITE_INTEGER: v.类型 = 字段类型::整数64; v.值 = qint64(sqlite3_column_int64(句, 列)); break;
      case SQLITE_FLOAT: v.类型 = 字段类型::双精度; v.值 = sqlite3_column_double(句, 列); break;
      case SQLITE_BLOB: v.类型 = 字段类型::字节块;
        v.值 = QByteArray(static_cast<const char*>(sqlite3_column_blob(句, 列)), sqlite3_column_bytes(句, 列)); break;
      default: v.类型 = 字段类型::文本; v.值 = 单元文本(句, 列); break;
    }
    return v;
  }
  v.类型 = 类型;
  const bool 空 = 存储 == SQLITE_NULL;
  switch (v.类型) {
    case 字段类型::文本: v.值 = 单元文本(句, 列); break;
    case 字段类型::是否: {
      if (存储 == SQLITE_TEXT) {
        const QString t = 单元文本(句, 列).trimmed().toLower();
        v.值 = (t == "yes" || t == "true" || t == "on" || t == "-1" || t == "1");
      } else {
        v.值 = !空 && sqlite3_column_int64(句, 列) != 0;
      }
      break;
    }
    case 字段类型::整数8: v.值 = qint32(qint8(sqlite3_column_int(句, 列))); break;
    case 字段类型::整数16: v.值 = qint32(qint16(sqlite3_column_int(句, 列))); break;
    case 字段类型::整数32: v.值 = qint32(sqlite3_column_int64(句, 列)); break;
    case 字段类型::整数64: v.值 = qint64(sqlite3_column_int64(句, 列)); break;
    case 字段类型::单精度: v.值 = double(float(sqlite3_column_double(句, 列))); break;
    case 字段类型::双精度: v.值 = sqlite3_column_double(句, 列); break;
    case 字段类型::日期时间: {
      if (空) { v.值 = QDateTime(); break; }
      if (存储 == SQLITE_TEXT) {
        const QString t = 单元文本(句, 列);
        QDateTime d = 解析日期时间(t);
        if (d.isValid()) v.值 = d;
        else { v.类型 = 字段类型::文本; v.值 = t; }  // not a date: hand the text over as stored
      } else if (存储 == SQLITE_FLOAT || 存储 == SQLITE_INTEGER) {
        // A Jet-style day number (days since 1899-12-30).
        const double 天 = sqlite3_column_double(句, 列);
        v.值 = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(天 * 86400000.0)));
      } else {
        v.类型 = 字段类型::字节块;
        v.值 = QByteArray(static_cast<const char*>(sqlite3_column_blob(句, 列)), sqlite3_column_bytes(句, 列));
      }
      break;
    }
    case 字段类型::字节块:
      v.值 = QByteArray(static_cast<const char*>(sqlite3_column_blob(句, 列)), sqlite3_column_bytes(句, 列));
      break;
  }
  return v;
}

// One Jet statement, translated and prepared; nullptr when the engine refuses it
// or when the text holds more than one statement.
sqlite3_stmt* 准备语句(sqlite3* 库, const QString& 语句) {
  const QByteArray sql = 转换Jet语句(语句).toUtf8();
  sqlite3_stmt* 句 = nullptr;
  const char* 余 = nullptr;
  if (sqlite3_prepare_v2(库, sql.constData(), sql.size(), &句, &余) != SQLITE_OK || !句 ||
      (余 && QByteArray(余).trimmed().size() > 0)) {
    sqlite3_finalize(句);
    return nullptr;
  }
  return 句;
}

}  // namespace

bool 字段值::是数字() const {
  switch (类型) {
    case 字段类型::整数8: case 字段类型::整数16: case 字段类型::整数32: case 字段类型::整数64:
    case 字段类型::单精度: case 字段类型::双精度: return true;
    default: return false;
  }
}

void 记录集::移到首记录() { 当前行 = 0; }
bool 记录集::已到末尾() const { return 当前行 >= 行们.size(); }
void 记录集::移到下一条() { if (当前行 < 行们.size()) ++当前行; }

int 记录集::列号(const QString& 列名) const {
  const int i = 列名们.indexOf(列名);
  if (i >= 0) return i;
  for (int k = 0; k < 列名们.size(); ++k)
    if (列名们[k].compare(列名, Qt::CaseInsensitive) == 0) return k;
  return -1;
}

bool 记录集::有字段(const QString& 列名) const { return 列号(列名) >= 0; }

字段值 记录集::读取字段(const QString& 列名) const {
  if (已到末尾()) return {};
  const int i = 列号(列名);
  if (i < 0) return {};
  return 行们[当前行][i];
}

void 记录集::关闭记录集() {
  行们.clear();
  列名们.clear();
  当前行 = 0;
}

数据库连接::~数据库连接() { 关闭数据库(); }

bool 数据库连接::打开(const QString& 路径, const QString& 密码, int 方式, int 等待) {
  关闭数据库();
  文件 = QDir::toNativeSeparators(本地路径(路径));
  原因 = 打开失败原因::无;
  报告错误 = (方式 & SQLITE_OPEN_READWRITE) != 0;
  sqlite3* 新库 = nullptr;
  const QByteArray p = 本地路径(路径).toUtf8();
  auto 失败 = [&](打开失败原因 r) {
    原因 = r;
    sqlite3_close(新库);
    return false;
  };
  // A folder of that name is refused by the engine as a file it may not
  // write; the user is told what it really is.
  if (QFileInfo(本地路径(路径)).isDir()) return 失败(打开失败原因::不是文件);
  if (sqlite3_open_v2(p.constData(), &新库, 方式, nullptr) != SQLITE_OK) {
    if (!QFileInfo::exists(本地路径(路径))) return 失败(打开失败原因::文件不存在);
    return 失败(原因自(新库 ? sqlite3_extended_errcode(新库) : SQLITE_CANTOPEN, 文件));
  }
  // Before the first read: a file another program holds for a moment is
  // waited for, and one it keeps holding is reported as busy.
  sqlite3_busy_timeout(新库, 等待);
  const QByteArray 键 = 密码.toUtf8();
  if (sqlite3_key(新库, 键.constData(), 键.size()) != SQLITE_OK) return 失败(打开失败原因::打不开);
  if (sqlite3_exec(新库, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
    return 失败(原因自(sqlite3_extended_errcode(新库), 文件));
  if ((方式 & SQLITE_OPEN_READWRITE) && !有我们的表(新库)) return 失败(打开失败原因::不是本程序的文件);
  库 = 新库;
  等待毫秒 = 等待;
  return true;
}

bool 数据库连接::打开数据库(const QString& 路径, const QString& 密码, bool 启动时打开) {
  // A reader (the report) may hold the file for a moment; wait instead of failing.
  if (!打开(路径, 密码, SQLITE_OPEN_READWRITE, 启动时打开 ? 等待占用毫秒 : 2000)) return false;
  // A rollback journal, never WAL: a plain copy of the file (a backup) is then whole.
  sqlite3_exec(库, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
  // Every page is not checked here: on the ten-year book that would cost the
  // start-up more than it can spare. A damaged page shows at the first query
  // that reads it (报告查询错误).
  if (const int 错误码 = 试写(库); 错误码 != SQLITE_OK) {
    关闭数据库();
    原因 = 原因自(错误码, 文件);
    return false;
  }
  return true;
}

bool 数据库连接::只读打开(const QString& 路径, const QString& 密码) {
  return 打开(路径, 密码, SQLITE_OPEN_READONLY, 等待占用毫秒);
}

bool 数据库连接::备份到文件(const QString& 路径, const QString& 密码) {
  原因 = 打开失败原因::无;
  if (!库) return false;
  const QString 本地 = 本地路径(路径);
  if (QFile::exists(本地)) return false;
  sqlite3* 目标 = 带密码打开(路径, 密码, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  bool 占用 = false;
  bool 好 = 目标 && 整份复制(目标, 库, 等待写者毫秒, &占用) && 快速检查(目标) && 有我们的表(目标);
  sqlite3_close(目标);
  if (占用) 原因 = 打开失败原因::被占用;
  if (!好) {
    QFile::remove(本地);
    QFile::remove(本地 + QStringLiteral("-journal"));
  }
  return 好;
}

bool 数据库连接::从文件载入(const QString& 路径, const QString& 密码) {
  原因 = 打开失败原因::无;
  if (!库) return false;
  sqlite3* 源 = 带密码打开(路径, 密码, SQLITE_OPEN_READONLY);
  bool 占用 = false;
  const bool 好 = 源 && 整份复制(库, 源, 等待写者毫秒, &占用);
  sqlite3_close(源);
  if (占用) 原因 = 打开失败原因::被占用;
  return 好;
}

bool 数据库连接::检查完好() {
  原因 = 打开失败原因::无;
  if (!库) return false;
  int 错误码 = SQLITE_OK;
  if (页都完好(库, &错误码) && 有我们的表(库)) return true;
  // A check that another program kept from reading found nothing wrong.
  if (被占用码(错误码)) 原因 = 打开失败原因::被占用;
  return false;
}

QString 数据库连接::损坏检查说明() {
  if (!库) return {};
  // A lock another program holds is no damage: the check does not wait for it.
  sqlite3_busy_timeout(库, 0);
  int 错误码 = SQLITE_OK;
  const bool 好 = 页都完好(库, &错误码);
  sqlite3_busy_timeout(库, 等待毫秒);
  if (好 || 被占用码(错误码)) return {};
  return 文件损坏说明(文件, 指引_);
}

bool 数据库连接::原样复制到(const QString& 路径) {
  if (!库) return false;
  const char* 名 = sqlite3_db_filename(库, "main");
  if (!名 || !*名 || QFile::exists(本地路径(路径))) return false;
  const bool 锁住 = sqlite3_exec(库, "begin immediate", nullptr, nullptr, nullptr) == SQLITE_OK;
  const bool 好 = 锁住 && QFile::copy(QString::fromUtf8(名), 本地路径(路径));
  if (锁住) sqlite3_exec(库, "rollback", nullptr, nullptr, nullptr);
  if (!好) QFile::remove(本地路径(路径));
  return 好;
}

bool 数据库连接::以文件替换(const QString& 源, const QString& 密码) {
  if (!库) return false;
  const char* 名 = sqlite3_db_filename(库, "main");
  if (!名 || !*名) return false;
  const QString 打开的路径 = QString::fromUtf8(名);
  const QString 真路径 = QFileInfo(打开的路径).canonicalFilePath();
  if (真路径.isEmpty()) return false;
  const QString 新文件 = 真路径 + QStringLiteral(".restore");
  QFile::remove(新文件);
  QFile::remove(新文件 + QStringLiteral("-journal"));
  sqlite3* 新 = 带密码打开(新文件, 密码, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
  sqlite3* 源库 = 带密码打开(源, 密码, SQLITE_OPEN_READONLY);
  bool 好 = 新 && 源库 && 整份复制(新, 源库, 等待写者毫秒) && 快速检查(新) && 有我们的表(新);
  sqlite3_close(源库);
  sqlite3_close(新);
  if (!好) {
    QFile::remove(新文件);
    return false;
  }
  关闭数据库();
  // A journal left beside the old file must not be rolled into the new one;
  // it goes first, so that no moment has the new file with the old journal.
  const QString 日志 = 真路径 + QStringLiteral("-journal");
  if (QFile::exists(日志)) {
    QFile::remove(日志 + QStringLiteral(".old"));
    if (!QFile::rename(日志, 日志 + QStringLiteral(".old"))) {
      QFile::remove(新文件);
      打开数据库(打开的路径, 密码);
      return false;
    }
  }
  if (std::rename(QFile::encodeName(新文件).constData(), QFile::encodeName(真路径).constData()) != 0) {
    QFile::remove(新文件);
    打开数据库(打开的路径, 密码);
    return false;
  }
  return 打开数据库(打开的路径, 密码);
}

数据库连接::文件检查 数据库连接::检查库文件(const QString& 路径, const QString& 密码, bool 先回滚日志) {
  if (!QFileInfo(本地路径(路径)).isFile()) return 文件检查::读不到;
  sqlite3* 库 = 带密码打开(路径, 密码, 先回滚日志 ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
  if (!库) return 文件检查::读不到;
  int 错误码 = SQLITE_OK;
  const bool 好 = 页都完好(库, &错误码) && 有我们的表(库);
  sqlite3_close(库);
  if (好) return 文件检查::完好;
  // Only a file the engine has read and found wanting is no book of ours; a
  // read that failed (the disk, a lock) says nothing about it.
  switch (错误码 & 0xff) {
    case SQLITE_OK:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_EMPTY: return 文件检查::不是好库;
    default: return 文件检查::读不到;
  }
}

数据库连接::文件检查 数据库连接::复制库文件(const QString& 源, const QString& 目标, const QString& 密码) {
  const QString 本地 = 本地路径(目标);
  if (QFileInfo::exists(本地) || !QFileInfo(本地路径(源)).isFile()) return 文件检查::读不到;
  sqlite3* 源库 = 带密码打开(源, 密码, SQLITE_OPEN_READONLY);
  sqlite3* 新 = 源库 ? 带密码打开(目标, 密码, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : nullptr;
  const bool 复制了 = 新 && 整份复制(新, 源库, 等待写者毫秒);
  const bool 好 = 复制了 && 快速检查(新) && 有我们的表(新);
  sqlite3_close(新);
  sqlite3_close(源库);
  if (好) return 文件检查::完好;
  QFile::remove(本地);
  QFile::remove(本地 + QStringLiteral("-journal"));
  return 复制了 ? 文件检查::不是好库 : 文件检查::读不到;
}

记录集 数据库连接::执行查询(const QString& 语句) {
  原因 = 打开失败原因::无;
  记录集 集;
  集.拒绝 = true;
  if (!库) return 集;
  sqlite3_stmt* 句 = 准备语句(库, 语句);
  if (!句) {
    // A statement the engine cannot make sense of is refused; anything else
    // (a damaged schema page, a read error) is the file failing.
    const int 错误码 = sqlite3_extended_errcode(库);
    if ((错误码 & 0xff) != SQLITE_ERROR && 错误码 != SQLITE_OK) {
      集.错误 = true;
      报告查询错误(错误码);
    }
    return 集;
  }
  集.拒绝 = false;
  const int 列数 = sqlite3_column_count(句);
  QVector<bool> 有声明(列数);
  QVector<字段类型> 类型(列数);
  for (int i = 0; i < 列数; ++i) {
    集.列名们 << QString::fromUtf8(sqlite3_column_name(句, i));
    const char* 声明 = sqlite3_column_decltype(句, i);
    有声明[i] = 声明 != nullptr;
    类型[i] = 声明类型(声明);
  }
  int rc;
  while ((rc = sqlite3_step(句)) == SQLITE_ROW) {
    QVector<字段值> 行;
    行.reserve(列数);
    for (int i = 0; i < 列数; ++i) 行.push_back(读单元(句, i, 有声明[i], 类型[i]));
    集.行们.push_back(std::move(行));
  }
  const int 错误码 = rc == SQLITE_DONE ? SQLITE_OK : sqlite3_extended_errcode(库);
  sqlite3_finalize(句);
  if (rc != SQLITE_DONE) {
    集.行们.clear();
    集.拒绝 = true;
    // A write through a read-only connection is a statement refused, not the file failing.
    if ((错误码 & 0xff) != SQLITE_READONLY) {
      集.错误 = true;
      报告查询错误(错误码);
    }
  }
  return 集;
}

void 数据库连接::报告查询错误(int 错误码) {
  const auto 被占用 = 被占用码;
  const int 主码 = 错误码 & 0xff;
  int 检查码 = SQLITE_OK;
  // Any other failure is checked against every page: a damaged file says so.
  // A file another program holds is not damaged, and the page check would
  // only wait for the same lock.
  const bool 损坏 = 主码 == SQLITE_CORRUPT || 主码 == SQLITE_NOTADB ||
                    (!被占用(错误码) && !页都完好(库, &检查码) && !被占用(检查码));
  // Kept for a caller that words the failure itself (the report).
  if (损坏)
    原因 = 打开失败原因::已损坏;
  else if (被占用(错误码) || 被占用(检查码))
    原因 = 打开失败原因::被占用;
  else
    原因 = 打开失败原因::打不开;
  if (!报告错误) return;
  QString 文本;
  if (原因 == 打开失败原因::已损坏)
    文本 = 文件损坏说明(文件, 指引_);
  else if (原因 == 打开失败原因::被占用)
    文本 = QStringLiteral("数据库文件 %1 正被其他程序使用，数据没有读出来。\n请关闭其他正在使用它的程序后再试。").arg(文件);
  else
    文本 = QStringLiteral("读取数据库文件 %1 时出错（%2），数据没有读出来。\n请关闭本程序后重新启动；"
                          "如果仍然出错，请联系作者。")
               .arg(文件, QString::fromUtf8(sqlite3_errstr(错误码)));
  信息框(文本, 16, QStringLiteral("错误"));
}

// The newest backup copied over the file without the program.
QString 手工恢复步骤(const QString& 文件) {
  const QFileInfo 信息(文件);
  const QString 目录 = QDir::toNativeSeparators(信息.absolutePath());
  const QString 备份目录 = QDir::toNativeSeparators(信息.absolutePath() + QStringLiteral("/back"));
  const QString 名 = 信息.fileName();
  return QStringLiteral("请这样用最近一次的备份恢复：\n"
                        "1. 关闭本程序；\n"
                        "2. 在文件夹 %1 中找到最新的备份文件（.ml），复制到文件夹 %2，改名为 %3，"
                        "替换原有的文件（原有的文件可先另存一份）；\n"
                        "3. 如果文件夹 %2 中还有 %3-journal 或 %3-wal，把它们删除；\n"
                        "4. 重新启动本程序。\n"
                        "恢复后，这个备份之后录入的数据需要重新录入。")
      .arg(备份目录, 目录, 名);
}

QString 文件损坏说明(const QString& 文件, 数据库连接::损坏指引 指引) {
  const QString 首行 = QStringLiteral("数据库文件 %1 已损坏，其中的数据无法读出。\n").arg(文件);
  const QString 重录 = QStringLiteral("\n恢复后，这个备份之后录入的数据需要重新录入。");
  switch (指引) {
    case 数据库连接::损坏指引::手工恢复:
      return 首行 + 手工恢复步骤(文件) + QStringLiteral("\n如果没有备份，请联系作者。");
    case 数据库连接::损坏指引::请有权者恢复:
      return 首行 +
             QStringLiteral("请让有“数据恢复”权限的用户登陆本程序，用最近一次的备份恢复数据（系统维护 → 数据恢复）。") +
             重录;
    case 数据库连接::损坏指引::程序内恢复: break;
  }
  return 首行 + QStringLiteral("请用最近一次的备份恢复数据（系统维护 → 数据恢复）。") + 重录;
}

QString 数据库连接::附上原因(const QString& 文本, 打开失败原因 r) const {
  if (r != 打开失败原因::被占用) return 文本;
  return 文本 + QStringLiteral("\n\n") + 打开失败说明(r, 文件);
}

QString 打开失败说明(打开失败原因 原因, const QString& 文件) {
  switch (原因) {
    case 打开失败原因::无:
    case 打开失败原因::文件不存在: return {};
    case 打开失败原因::不是文件:
      return QStringLiteral("数据库文件 %1 不是文件，而是一个文件夹。\n请把这个文件夹改名或移走，再把数据库文件放回原处。")
          .arg(文件);
    case 打开失败原因::打不开: return QStringLiteral("数据库文件 %1 打不开。").arg(文件);
    case 打开失败原因::没有权限:
      return QStringLiteral("没有写入权限：数据库文件 %1 或它所在的文件夹是只读的。").arg(文件);
    case 打开失败原因::磁盘已满: return QStringLiteral("磁盘已满：数据库文件 %1 所在的磁盘没有剩余空间。").arg(文件);
    case 打开失败原因::被占用: return QStringLiteral("数据库文件 %1 正被其他程序使用。").arg(文件);
    case 打开失败原因::不是本程序的文件:
      return QStringLiteral("%1 不是本程序的数据库文件（或数据库密码不对，或文件开头已损坏）。").arg(文件);
    case 打开失败原因::已损坏: return 文件损坏说明(文件, 数据库连接::损坏指引::手工恢复);
  }
  return {};
}

bool 数据库连接::执行语句(const QString& 语句, int* 改动行数) {
  原因 = 打开失败原因::无;
  if (改动行数) *改动行数 = 0;
  if (!库) return false;
  sqlite3_stmt* 句 = 准备语句(库, 语句);
  if (!句) {
    if (被占用码(sqlite3_extended_errcode(库))) 原因 = 打开失败原因::被占用;
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(句)) == SQLITE_ROW) {
  }
  const int 错误码 = sqlite3_extended_errcode(库);
  sqlite3_finalize(句);
  if (rc != SQLITE_DONE) {
    if (被占用码(错误码)) 原因 = 打开失败原因::被占用;
    return false;
  }
  if (改动行数) *改动行数 = sqlite3_changes(库);
  return true;
}

void 数据库连接::关闭数据库() {
  if (库) {
    sqlite3_close_v2(库);
    库 = nullptr;
  }
}

QString 转换Jet语句(const QString& 语句) {
  static const QRegularExpression 日期式(QStringLiteral("#\\s*(\\d{1,4})[/-](\\d{1,2})[/-](\\d{1,2})\\s*#"));
  static const QRegularExpression 删除式(QStringLiteral("delete\\s*\\*\\s*from\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
  QString 结果;
  结果.reserve(语句.size() + 16);
  const int n = 语句.size();
  int i = 0;
  while (i < n) {
    const QChar c = 语句[i];
    if (c == '\'' || c == '"') {  // copy a quoted literal unchanged
      const int 起 = i++;
      while (i < n) {
        if (语句[i] == c) {
          if (i + 1 < n && 语句[i + 1] == c) { i += 2; continue; }
          ++i;
          break;
        }
        ++i;
      }
      结果 += QStringView(语句).mid(起, i - 起);
      continue;
    }
    if (c == '[') {  // bracketed names stay as they are
      const int 止 = 语句.indexOf(']', i);
      const int 末 = 止 < 0 ? n : 止 + 1;
      结果 += QStringView(语句).mid(i, 末 - i);
      i = 末;
      continue;
    }
    if (c == '#') {
      const auto m = 日期式.match(语句, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
      if (m.hasMatch()) {
        结果 += QStringLiteral("'%1-%2-%3' ")
                    .arg(m.captured(1).toInt(), 4, 10, QChar('0'))
                    .arg(m.captured(2).toInt(), 2, 10, QChar('0'))
                    .arg(m.captured(3).toInt(), 2, 10, QChar('0'));
        i += m.capturedLength();
        continue;
      }
    }
    if ((c == 'd' || c == 'D') && (i == 0 || !语句[i - 1].isLetterOrNumber())) {
      const auto m = 删除式.match(语句, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
      if (m.hasMatch()) {
        结果 += QStringLiteral("delete from");
        i += m.capturedLength();
        continue;
      }
    }
    结果 += c;
    ++i;
  }
  return 结果;
}

QString 引号内文本(const QString& 文本) {
  QString r = 文本;
  r.replace(QLatin1Char('\''), QLatin1String("''"));
  return r;
}

QString 日期存储文本(const QDate& 日期) { return 日期.toString(QStringLiteral("yyyy-MM-dd")); }

QString 日期查询文本(const QDate& 日期) {
  return QStringLiteral("%1/%2/%3").arg(日期.year()).arg(日期.month()).arg(日期.day());
}

QString 读取文本字段(const 记录集& 集, const QString& 列名) {
  const 字段值 v = 集.读取字段(列名);
  if (v.类型 != 字段类型::文本) 字段类型不符(列名, QStringLiteral("文本"));
  return v.值.toString();
}

bool 读取是否字段(const 记录集& 集, const QString& 列名) {
  const 字段值 v = 集.读取字段(列名);
  if (v.类型 != 字段类型::是否) 字段类型不符(列名, QStringLiteral("是/否"));
  return v.值.toBool();
}

qint32 读取编号字段(const 记录集& 集, const QString& 列名) {
  const 字段值 v = 集.读取字段(列名);
  if (!v.是数字()) 字段类型不符(列名, QStringLiteral("数值"));
  if (v.类型 == 字段类型::单精度 || v.类型 == 字段类型::双精度) return qint32(std::trunc(v.值.toDouble()));
  return qint32(v.值.toLongLong());
}

QString 字段转文本(const 字段值& 值) {
  switch (值.类型) {
    case 字段类型::日期时间: {
      const QDateTime d = 值.值.toDateTime();
      if (!d.isValid()) return QString();
      return d.time() == QTime(0, 0) ? d.date().toString(QStringLiteral("yyyy-MM-dd"))
                                      : d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case 字段类型::单精度:
    case 字段类型::双精度: return QString::number(值.值.toDouble(), 'g', 15);
    case 字段类型::是否: return 值.值.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case 字段类型::字节块: return QString::fromUtf8(值.值.toByteArray());
    default: return 值.值.toString();
  }
}

QDateTime 字段转日期时间(const 字段值& 值) {
  switch (值.类型) {
    case 字段类型::日期时间: return 值.值.toDateTime();
    case 字段类型::文本: return 解析日期时间(值.值.toString());
    default:
      if (值.是数字())
        return QDateTime(QDate(1899, 12, 30), QTime(0, 0)).addMSecs(qint64(std::llround(值.值.toDouble() * 86400000.0)));
      return {};
  }
}

void 字段类型不符(const QString& 列名, const QString& 期望类型) {
  const QString 文本 = QStringLiteral("数据库字段类型不符：字段“%1”应为%2类型。\n数据文件可能已损坏，程序将立即停止。").arg(列名, 期望类型);
  std::fprintf(stderr, "%s\n", 文本.toUtf8().constData());
  std::fflush(stderr);
  信息框(文本, 16, QStringLiteral("错误"));
  std::_Exit(3);
}
