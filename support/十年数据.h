#pragma once
// The ten-year data set in data/, read for the benchmarks and for the tests
// that need a realistic load.

#include <QFile>
#include <QStringList>
#include <QVector>
#include <cstdio>
#include <utility>

#include "domain/日数据.h"
#include "platform/database/数据库连接.h"

// The data set travels with the sources; TOLLVANE_TEST_DATA may name another folder.
inline QString 数据目录() {
  const QByteArray env = qgetenv("TOLLVANE_TEST_DATA");
  if (!env.isEmpty()) return QString::fromLocal8Bit(env);
  return QStringLiteral(TOLLVANE_SOURCE_DIR "/data");
}

// Every day of days-10y.csv as a row of 项目数据: the date, then the 17
// column texts with the four totals computed as the form does. The file's
// columns are found by the names in its header, so their order does not
// matter; a column of the day row that the file lacks stays empty. A header
// naming anything else reads nothing, rather than a day misread.
inline QVector<QStringList> 十年各天() {
  QVector<QStringList> 各天;
  QFile f(数据目录() + "/days-10y.csv");
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
    return 各天;
  }
  const QStringList 表头 = QString::fromUtf8(f.readLine()).trimmed().split(',');
  const int 日期位 = int(表头.indexOf(QString::fromUtf8(日期列.字段)));
  QVector<std::pair<日列, int>> 各列位;  // the typed columns the file holds, and where
  for (const 日数据列& 列 : 日数据各列) {
    const int 位 = int(表头.indexOf(QString::fromUtf8(列.字段)));
    if (位 >= 0 && 列.种 != 列种::合计) 各列位.push_back({列.列, 位});
  }
  if (日期位 < 0 || 各列位.size() + 1 != 表头.size()) {
    std::fprintf(stderr, "%s: the header \"%s\" is not the date and typed columns of the day row\n",
                 qPrintable(f.fileName()), qPrintable(表头.join(',')));
    return 各天;
  }
  while (!f.atEnd()) {
    const QStringList c = QString::fromUtf8(f.readLine()).trimmed().split(',');
    if (c.size() < 表头.size()) continue;
    日数据 天;
    for (const auto& [列, 位] : 各列位) 天[列] = c[位];
    各天.push_back(QStringList{c[日期位]} + 天.各列文本());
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
