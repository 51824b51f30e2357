/*
 * Lists the nine Yes/No rights columns of 用户信息 in table order and builds the insert of a new
 * account from them.
 */
#include "domain/用户权限.h"

#include <QStringList>

#include "platform/database/数据库连接.h"

const std::array<权限定义, 9> 用户权限 = {{
    {"用户管理"},
    {"设置单位名称"},
    {"数据备份"},
    {"数据恢复"},
    {"增加"},
    {"修改"},
    {"删除"},
    {"打印五日报表"},
    {"清空数据库"},
}};

QString 用户插入语句(const QString& 用户名, const QString& 密码散列, const QVector<bool>& 权限) {
  QString 列 = QStringLiteral("[用户名],[密码]");
  QStringList 值{引号内文本(用户名), 引号内文本(密码散列)};
  for (std::size_t i = 0; i < 用户权限.size(); ++i) {
    列 += QStringLiteral(",[") + QString::fromUtf8(用户权限[i].列) + QStringLiteral("]");
    // A right missing from a shorter 权限 is stored as 0; every value, the 0s and 1s included, goes
    // between single quotes.
    值 << QString::number(权限.value(int(i)) ? 1 : 0);
  }
  return QStringLiteral("insert into [用户信息] (") + 列 + QStringLiteral(") values ('") +
         值.join(QStringLiteral("','")) + QStringLiteral("')");
}
