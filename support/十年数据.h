#pragma once
// The ten-year data set in data/, read for the benchmarks and for the tests
// that need a realistic load.

#include <QFile>
#include <QStringList>
#include <QVector>
#include <cstdio>

#include "platform/system/数值文本.h"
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
    const QString 医疗文本 = 金额合计({c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9]});
    const QString 药品文本 = 金额合计({c[11], c[12]});
    const QString 总计 = 金额合计({医疗文本, 药品文本});
    const QString 各项 = 金额合计({总计, c[13]});
    各天.push_back({c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], 医疗文本,
                    c[10], c[11], c[12], 药品文本, 总计, c[13], 各项});
  }
  return 各天;
}

// Stores every day of days-10y.csv; returns how many were stored.
inline int 载入十年数据(数据库连接& 库) {
  库.执行语句("begin");
  int n = 0;
  for (const QStringList& 天 : 十年各天()) {
    QString 语句 = QStringLiteral(
        "insert into [项目数据] ([日期],[挂号],[B超],[治疗],[多普勒],[手术],[化验],[其它],[心电图],[X光],[医疗收入合计],"
        "[人次],[中药],[西药],[药品收入合计],[医疗加药品总计收入],[防疫收入],[各项收入总合计]) values ('") + 天[0];
    for (int i = 1; i < 天.size(); ++i) 语句 += "','" + 引号内文本(天[i]);
    if (库.执行语句(语句 + "')")) ++n;
  }
  库.执行语句("commit");
  return n;
}
