/*
 * Builds the grid's headers and a day row's insert and update statements from 日数据各列, and turns
 * typed texts into a 日数据 whose totals are added up in exact cents.
 */
#include "domain/日数据.h"

#include "platform/database/数据库连接.h"
#include "platform/system/数值文本.h"

QStringList 数据列表表头() {
  QStringList 标题{QString::fromUtf8(日期列.标题)};
  for (const auto& 列 : 日数据各列) 标题 << QString::fromUtf8(列.标题);
  return 标题;
}

QString 日数据插入语句(const QString& 日期, const QStringList& 各列文本) {
  // Column names come from the table, then the date and each text are quoted; 各列文本 is expected in
  // table order, as 各列文本() gives it.
  QString 语句 = QStringLiteral("insert into [项目数据] ([") + QString::fromUtf8(日期列.字段) + QStringLiteral("]");
  for (const auto& 列 : 日数据各列) 语句 += QStringLiteral(",[") + QString::fromUtf8(列.字段) + QStringLiteral("]");
  语句 += QStringLiteral(") values ('") + 日期;
  for (const QString& 文本 : 各列文本) 语句 += QStringLiteral("','") + 引号内文本(文本);
  return 语句 + QStringLiteral("')");
}

QString 日数据修改语句(const QString& 日期, const QStringList& 各列文本, qint32 编号) {
  QString 语句 = QStringLiteral("update [项目数据] set [") + QString::fromUtf8(日期列.字段) + QStringLiteral("]='") + 日期;
  for (std::size_t i = 0; i < 日数据各列.size(); ++i)
    语句 += QStringLiteral("',[") + QString::fromUtf8(日数据各列[i].字段) + QStringLiteral("]='") +
            引号内文本(各列文本.value(int(i)));
  return 语句 + QStringLiteral("' where [编号]=") + QString::number(编号);
}

日数据 日数据::从录入文本(const QStringList& 十三) {
  日数据 天;
  int 下一个 = 0;
  // The 13 texts fill only the non-total columns, in order: 十三[0..8] go to 挂号..X光, [9] to 人次, [10]
  // and [11] to 中药 and 西药, [12] to 防疫收入.
  for (const 日数据列& 列 : 日数据各列)
    if (列.种 != 列种::合计) 天[列.列] = 十三.value(下一个++);
  return 天;
}

namespace {
// The 17 texts with each total added up, in table order, from the columns
// that join it: a total that joins a later one is added as its text.
std::array<QString, 日列数> 加上合计(const std::array<QString, 日列数>& 录入) {
  std::array<QString, 日列数> 各列 = 录入;
  // Table order works because a total comes after every column it adds: 医疗加药品总计收入 adds the texts
  // just written for 医疗收入合计 and 药品收入合计.
  for (const 日数据列& 合计 : 日数据各列) {
    if (合计.种 != 列种::合计) continue;
    qint64 分 = 0;
    for (const 日数据列& 列 : 日数据各列)
      if (列.计入 == 合计.列) 分 = 定点相加(分, 文本到分(各列[列号(列.列)]));
    各列[列号(合计.列)] = 分到文本(分);
  }
  return 各列;
}
}  // namespace

日数据合计 日数据::计算合计() const {
  const std::array<QString, 日列数> 各列 = 加上合计(文本);
  return {各列[列号(日列::医疗收入合计)], 各列[列号(日列::药品收入合计)], 各列[列号(日列::医疗加药品总计收入)],
          各列[列号(日列::各项收入总合计)]};
}

QStringList 日数据::各列文本() const {
  const std::array<QString, 日列数> 各列 = 加上合计(文本);
  return QStringList(各列.begin(), 各列.end());
}
