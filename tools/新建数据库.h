#pragma once

#include <QString>

// Makes a new, empty ml.mdb at 路径 with the three tables and the account
// "admin" (factory password, every right of 用户权限). Refuses an existing file.
bool 新建数据库文件(const QString& 路径, QString* 错误 = nullptr);
