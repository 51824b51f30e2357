#pragma once
// Passwords of 用户信息 are stored as Argon2id hash strings, never in the clear.

#include <QString>

QString 密码散列(const QString& 密码);
// A stored value that is no hash string (a file made by other means) is
// compared as plain text, byte for byte.
bool 密码相符(const QString& 存储值, const QString& 输入);

// The login box takes this many characters: a longer password could never be typed.
constexpr int 密码最长 = 6;
// Why the factory password of "admin" (a setting) cannot be used; empty when it can.
QString 出厂密码问题();
