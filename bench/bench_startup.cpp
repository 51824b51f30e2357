// Start-up on the ten-year book: from process start to the login window shown
// (skin loaded), against a bare Qt window's start plus one plain opening of
// the encrypted file;
// the same road unskinned (a foreign SkinH_EL.dll in the folder) for
// comparison; and the login's hash check against one bare Argon2id.

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <sodium.h>

#include "bench_helpers.h"
#include "十年数据.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "shell/启动程序.h"
#include "shell/窗口_主.h"
#include "tools/新建数据库.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"
#include "users/窗口_登陆.h"

namespace {

void 报到() {
  std::printf("ready\n");
  std::fflush(stdout);
  std::_Exit(0);
}

int 子进程(int argc, char* argv[]) {
  const QString 方式 = argv[1];
  if (方式 == "bare") {
    QApplication 应用(argc, argv);
    QWidget w;
    w.resize(1034, 728);
    w.show();
    if (!QTest::qWaitForWindowExposed(&w)) std::_Exit(1);
    报到();
  }
  // The program's own road up to the login window.
  设置程序目录(QString::fromLocal8Bit(argv[2]));
  初始化全局状态();
  QApplication 应用(argc, argv);
  初始化应用程序(应用);  // locale and Qt's translation, as the program loads them
  窗口_主 w;
  w.show();
  QTimer 查看;
  QObject::connect(&查看, &QTimer::timeout, [] {
    auto* d = dynamic_cast<窗口_登陆*>(QApplication::activeModalWidget());
    if (d && d->isVisible()) 报到();
  });
  查看.start(1);
  w.初始化主窗口();
  return 1;
}

double 启动毫秒(const QString& 自身, const QStringList& 参数) {
  return 中位毫秒(15, [&] {
    QProcess p;
    p.start(自身, 参数);
    p.waitForReadyRead(10000);
    p.waitForFinished(10000);
  });
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (argc > 1) return 子进程(argc, argv);

  QCoreApplication 应用(argc, argv);
  QTemporaryDir 目录;
  const QString 库文件 = 目录.path() + "/ml.mdb";
  QString 错误;
  if (!新建数据库文件(库文件, &错误)) {
    std::fprintf(stderr, "%s\n", qPrintable(错误));
    return 1;
  }
  {
    // The ten-year book.
    数据库连接 库;
    if (!库.打开数据库(库文件, 数据库密码()) || 载入十年数据(库) < 3000) {
      std::fprintf(stderr, "cannot load the ten-year data\n");
      return 1;
    }
  }
  const QString 自身 = QCoreApplication::applicationFilePath();
  const double 裸窗口 = 启动毫秒(自身, {"bare"});
  const double 打开 = 中位毫秒(15, [&] {
    数据库连接 库;
    库.打开数据库(库文件, 数据库密码());
  });
  // What checking every page would add to the start-up: too much for its
  // limit, so the check runs only when a query fails.
  const double 全检 = 中位毫秒(15, [&] {
    数据库连接 库;
    库.打开数据库(库文件, 数据库密码());
    库.检查完好();
  });
  const double 登陆 = 启动毫秒(自身, {"login", 目录.path()});
  QTemporaryDir 无皮肤目录;
  QFile::copy(库文件, 无皮肤目录.path() + "/ml.mdb");
  写到文件(无皮肤目录.path() + "/SkinH_EL.dll", "not a module");
  const double 无皮肤 = 启动毫秒(自身, {"login", 无皮肤目录.path()});
  数据库连接 库;
  库.打开数据库(库文件, 数据库密码());
  记录集 集 = 库.执行查询("select [密码] from [用户信息] where [用户名]='admin'");
  const QString 散列 = 读取文本字段(集, "密码");
  // The hash against the least one Argon2id computation with the same
  // settings takes, timed in turn in the same run, so a busy machine slows both.
  if (sodium_init() < 0) return 1;
  const QByteArray 口令 = 出厂密码().toUtf8();
  unsigned char 盐[crypto_pwhash_SALTBYTES] = {};
  unsigned char 键[32];
  QVector<double> 核对们, 底们;
  bool 底算成 = true;
  for (int i = 0; i < 7; ++i) {
    核对们 << 中位毫秒(1, [&] { 密码相符(散列, 出厂密码()); });
    底们 << 中位毫秒(1, [&] {
      if (crypto_pwhash(键, sizeof 键, 口令.constData(), 口令.size(), 盐, crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13) != 0)
        底算成 = false;
    });
  }
  // A floor that failed part-way (out of memory) measures nothing.
  if (!底算成) {
    std::fprintf(stderr, "the bare Argon2id computation failed\n");
    return 1;
  }
  std::sort(核对们.begin(), 核对们.end());
  std::sort(底们.begin(), 底们.end());
  const double 核对 = 核对们[核对们.size() / 2], 散列底 = 底们[底们.size() / 2];

  std::printf("bare Qt window start:            %8.1f ms\n", 裸窗口);
  std::printf("open of the ten-year ml.mdb:     %8.1f ms\n", 打开);
  std::printf("  and every page checked:        %8.1f ms (%lld bytes)\n", 全检,
              static_cast<long long>(QFileInfo(库文件).size()));
  std::printf("Tollvane start to login shown:   %8.1f ms (limit %.1f ms = 1.5 x (bare + open))\n", 登陆,
              1.5 * (裸窗口 + 打开));
  std::printf("  the same without the skin:     %8.1f ms\n", 无皮肤);
  std::printf("one bare Argon2id (interactive):  %8.1f ms\n", 散列底);
  std::printf("login hash check:                %8.1f ms (limit %.1f ms = 1.5 x bare Argon2id)\n", 核对,
              1.5 * 散列底);
  return 登陆 <= 1.5 * (裸窗口 + 打开) && 核对 <= 1.5 * 散列底 ? 0 : 1;
}
