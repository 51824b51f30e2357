#pragma once
// The ten-year data set in data/, read for the benchmarks and for the tests
// that need a realistic load.

#include <QFile>
#include <QStringList>
#include <QVector>
#include <cstdio>

#include "domain/日数据.h"
#include "platform/database/数据库连接.h"

// The data set travels with the sources; TOLLVANE_TEST_DATA may name another folder.
inline QString 数据目录() {
  const QByteArray env = qgetenv("TOLLVANE_TEST_DATA");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStringLiteral(TOLLVANE_SOURCE_DIR "/data");
}

// Every day of days-10y.csv as a row of 项目数据: the date, then the 17
// column texts with the four totals computed as the form does.
inline QVector<QStringList> 十年各天() {
  QVector<QStringList> 各天;
  QFile f(数据目录() + "/days-10y.csv");
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
    return 各天;
  }
  f.readLine();  // header
  while (!f.atEnd()) {
    const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(',');
    if (c.size() < 14) continue;
    // The file's columns after the date are the 13 typed texts in typing order.
    各天.push_back(QStringList{c[0]} + 日数据::从录入文本(c.mid(1, 13)).各列文本());
  }
  return 各天;
}

// Stores every day of days-10y.csv; returns how many were stored.
inline int 载入十年数据(数据库连接& 库) {
  库.执行语句("begin");
  int n = 0;
  for (const QStringList& 天 : 十年各天()) {
    if (库.执行语句(日数据插入语句(天[0], 天.mid(1)))) ++n;
  }
  库.执行语句("commit");
  return n;
}
