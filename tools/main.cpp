// Makes a new, empty ml.mdb: tollvane-newdb PATH
#include <QCoreApplication>
#include <cstdio>

#include "tools/新建数据库.h"

// Returns 2 on a wrong argument count, 1 with the error printed if creation fails, and 0
// otherwise.
int main(int argc, char* argv[]) {
  QCoreApplication 应用(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: tollvane-newdb PATH\n");
    return 2;
  }
  QString 错误;
  if (!新建数据库文件(QString::fromLocal8Bit(argv[1]), &错误)) {
    std::fprintf(stderr, "%s\n", 错误.toUtf8().constData());
    return 1;
  }
  return 0;
}
