// Runs the tests headless under one QApplication.
#include <gtest/gtest.h>

#include <QApplication>

#include "shell/启动程序.h"

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  QApplication 应用(argc, argv);
  初始化应用程序(应用);  // the program's own settings, its locale among them
  return RUN_ALL_TESTS();
}
