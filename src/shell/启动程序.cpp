#include "shell/启动程序.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "app/全局状态.h"
#include "app/程序目录锁.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "shell/窗口_主.h"
#include "widgets/窗口辅助.h"
#include "platform/system/密码.h"

void 初始化应用程序(QApplication& 应用) {
  应用.setApplicationName(QStringLiteral("Tollvane"));
  应用.setQuitOnLastWindowClosed(false);  // only the main window's closing ends the run
  // Month and day names, and whatever Qt formats by itself, as a Chinese desktop
  // shows them; the program's own texts never go through the locale.
  QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
  // Qt's own texts (the standard buttons, the print, page-setup and file
  // dialogs) as a Chinese desktop shows them; without the translation they
  // stay English.
  auto* 翻译 = new QTranslator(&应用);
  if (翻译->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    应用.installTranslator(翻译);
  else
    delete 翻译;
  辨认按住的键();  // before any window: a held key acts once, where it went down
}

int 启动程序(int argc, char* argv[]) {
  // An admin nobody could log in as: say so and start nothing. On stderr
  // first, which needs no display; then in a box, since nobody reads stderr
  // of a program started from a desktop.
  const QString 问题 = 出厂密码问题();
  if (!问题.isEmpty()) std::fprintf(stderr, "%s\n", 问题.toUtf8().constData());

  QApplication 应用(argc, argv);
  初始化应用程序(应用);
  if (!问题.isEmpty()) {
    信息框(问题, 16, QStringLiteral("错误"));
    return 2;
  }
  初始化全局状态();
  std::atexit(释放全局状态);

  if (!确认独自运行()) {
    释放全局状态();
    return 0;
  }

  窗口_主 主窗口;
  主窗口.show();
  if (主窗口.初始化主窗口()) 应用.exec();
  // Release the report object while Qt is still up; the exit routine then has nothing left.
  释放全局状态();
  释放程序目录锁();
  return 0;
}
