// Runs the tests headless under one QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "shell/启动程序.h"
#include "故障文件系统.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Every temporary folder of this run, death-test children's included, goes
  // under one folder removed at the end: a child ends through the exit
  // routine and never cleans up after itself. Children inherit it.
  std::unique_ptr<QTemporaryDir> 本次临时目录;
  if (GTEST_FLAG_GET(internal_run_death_test).empty()) {
    本次临时目录 = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tollvane-tests-XXXXXX"));
    if (本次临时目录->isValid()) {
      // Some children drop to another user (测试支持.h): they must get through.
      QFile::setPermissions(本次临时目录->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                 QFile::ExeGroup | QFile::ExeOther);
      qputenv("TMPDIR", QFile::encodeName(本次临时目录->path()));
    }
  }
  // Every test's database files go through it, so that any test can fail a write.
  安装故障文件系统();
  QApplication 应用(argc, argv);
  初始化应用程序(应用);  // the program's own settings, its locale among them
  return RUN_ALL_TESTS();
}
