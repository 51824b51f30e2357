#pragma once
// The nine rights of 用户信息, in table order. The command each one enables
// is the main window's business (shell/初始化主窗口.cpp).

#include <QString>
#include <QVector>
#include <array>

struct 权限定义 {
  const char* 列;  // Yes/No column of 用户信息
};

extern const std::array<权限定义, 9> 用户权限;

// A new account with its password hash and the nine rights in table order.
QString 用户插入语句(const QString& 用户名, const QString& 密码散列, const QVector<bool>& 权限);
