/*
 * Hashes user passwords into libsodium's Argon2id strings, checks typed passwords against stored
 * values, and reports when the factory password is too long to type into the login box.
 */
#include "platform/system/密码.h"

#include <sodium.h>

#include "platform/system/设置.h"

namespace {
bool 初始化() {
  // sodium_init runs only on the first call; every later call reuses its stored result.
  static const bool 好 = sodium_init() >= 0;
  return 好;
}
}  // namespace

QString 密码散列(const QString& 密码) {
  // An empty result means libsodium could not start or hashing failed.
  if (!初始化()) return QString();
  const QByteArray p = 密码.toUtf8();
  char 散列[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(散列, p.constData(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return QString();
  return QString::fromLatin1(散列);
}

bool 密码相符(const QString& 存储值, const QString& 输入) {
  if (存储值.startsWith(QLatin1String("$argon2"))) {
    if (!初始化()) return false;
    const QByteArray h = 存储值.toLatin1();
    const QByteArray p = 输入.toUtf8();
    return crypto_pwhash_str_verify(h.constData(), p.constData(), p.size()) == 0;
  }
  return 存储值 == 输入;
}

QString 出厂密码问题() {
  if (出厂密码().size() <= 密码最长) return QString();
  return QStringLiteral("TOLLVANE_FACTORY_PASSWORD 长于 %1 个字符：登陆窗口的密码框只收 %1 个字符，"
                        "admin 将无法登陆。请设一个不超过 %1 个字符的出厂密码。")
      .arg(密码最长);
}
