#include "shell/启动程序.h"

#include <QApplication>
#include <cstdlib>

#include "shell/全局状态.h"
#include "shell/窗口_主.h"

int 启动程序(int argc, char* argv[]) {
  初始化全局状态();
  std::atexit(释放全局状态);

  QApplication 应用(argc, argv);
  应用.setApplicationName(QStringLiteral("Tollvane"));
  应用.setQuitOnLastWindowClosed(false);  // only the main window's closing ends the run

  窗口_主 主窗口;
  主窗口.show();
  if (主窗口.初始化主窗口()) 应用.exec();
  // Release the report object while Qt is still up; the exit routine then has nothing left.
  释放全局状态();
  return 0;
}
