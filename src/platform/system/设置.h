#pragma once
// Settings with built-in defaults, read from the environment.

#include <QString>

// The key of ml.mdb (TOLLVANE_DB_PASSWORD).
QString 数据库密码();
// The factory password of "admin" (TOLLVANE_FACTORY_PASSWORD).
QString 出厂密码();
