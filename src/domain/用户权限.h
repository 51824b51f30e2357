#pragma once
// The nine rights of 用户信息 and the commands each one enables.

#include <QString>
#include <QVector>
#include <array>

struct 权限定义 {
  const char* 列;    // Yes/No column of 用户信息
  const char* 命令;  // objectName of the menu item or button it enables
};

extern const std::array<权限定义, 9> 用户权限;

// A new account with its password hash and the nine rights in table order.
QString 用户插入语句(const QString& 用户名, const QString& 密码散列, const QVector<bool>& 权限);
