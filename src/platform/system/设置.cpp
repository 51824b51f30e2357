/*
 * Reads two settings from the environment; each falls back to a built-in default when its variable
 * is unset or empty.
 */
#include "platform/system/设置.h"

#include <QByteArray>

QString 数据库密码() {
  const QByteArray v = qgetenv("TOLLVANE_DB_PASSWORD");
  return v.isEmpty() ? QStringLiteral("kt.=~.46") : QString::fromUtf8(v);
}

QString 出厂密码() {
  const QByteArray v = qgetenv("TOLLVANE_FACTORY_PASSWORD");
  return v.isEmpty() ? QStringLiteral("503174") : QString::fromUtf8(v);
}
