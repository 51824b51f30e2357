#pragma once
// Small helpers for the benchmarks: timing, a fresh program folder.

#include <QElapsedTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "platform/system/系统.h"
#include "tools/新建数据库.h"

// Median of n runs, in milliseconds.
inline double 中位毫秒(int n, const std::function<void()>& f) {
  QVector<double> t;
  for (int i = 0; i < n; ++i) {
    QElapsedTimer e;
    e.start();
    f();
    t << e.nsecsElapsed() / 1e6;
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

// Makes 目录 the program folder, with a new ml.mdb in it.
inline bool 建立程序目录(const QString& 目录) {
  设置程序目录(目录);
  QString 错误;
  if (新建数据库文件(目录 + "/ml.mdb", &错误)) return true;
  std::fprintf(stderr, "%s\n", qPrintable(错误));
  return false;
}

// A 1021.ini in 目录 that sets the 月末结算 mode.
inline bool 写月末结算配置(const QString& 目录) {
  const QString 文件 = 目录 + "/1021.ini";
  return 写配置项(文件, "系统配置", "默认显示方式1", "0") && 写配置项(文件, "系统配置", "默认显示方式2", "1");
}
