/*
 * Creates a keyed SQLite database file in one step. It refuses an existing path or a
 * factory-password problem, then opens with create and keys it with 数据库密码. In one transaction it
 * runs the 新库结构 schema and inserts "admin" with the factory password's hash and every right set.
 */
#include "tools/新建数据库.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "schema.h"

#include "domain/用户权限.h"
#include "platform/database/数据库连接.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"

bool 新建数据库文件(const QString& 路径, QString* 错误) {
  auto 失败 = [&](const QString& 原因) {
    if (错误) *错误 = 原因;
    return false;
  };
  if (QFileInfo::exists(路径)) return 失败(QStringLiteral("文件已存在，不覆盖：") + 路径);
  if (const QString 问题 = 出厂密码问题(); !问题.isEmpty()) return 失败(问题);
  const QByteArray 模式(新库结构);

  sqlite3* 库 = nullptr;
  const QByteArray p = 路径.toUtf8();
  if (sqlite3_open_v2(p.constData(), &库, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
    sqlite3_close(库);
    return 失败(QStringLiteral("无法创建文件：") + 路径);
  }
  const QByteArray 键 = 数据库密码().toUtf8();
  const QString 散列 = 密码散列(出厂密码());
  const QByteArray 插入 = 用户插入语句(QStringLiteral("admin"), 散列, QVector<bool>(int(用户权限.size()), true)).toUtf8();
  char* 消息 = nullptr;
  // The && chain stops at its first failure, and an empty hash stops it before "begin". 消息 holds
  // the text of whichever exec failed.
  const bool 好 = sqlite3_key(库, 键.constData(), 键.size()) == SQLITE_OK && !散列.isEmpty() &&
                  sqlite3_exec(库, "begin", nullptr, nullptr, &消息) == SQLITE_OK &&
                  sqlite3_exec(库, 模式.constData(), nullptr, nullptr, &消息) == SQLITE_OK &&
                  sqlite3_exec(库, 插入.constData(), nullptr, nullptr, &消息) == SQLITE_OK &&
                  sqlite3_exec(库, "commit", nullptr, nullptr, &消息) == SQLITE_OK;
  const QString 原因 = 消息 ? QString::fromUtf8(消息) : QString();
  sqlite3_free(消息);
  sqlite3_close(库);
  if (!好) {
    // Deleting the partly made file keeps the exists check from refusing a retry.
    QFile::remove(路径);
    return 失败(QStringLiteral("无法建立数据表：") + 原因);
  }
  return true;
}
