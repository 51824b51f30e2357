#pragma once
// A day's row of 项目数据: its columns, its totals, and the statements that
// store it. Free of widgets: the form's controls are named by objectName.

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>

struct 日数据列 {
  const char* 字段;  // column of 项目数据
  const char* 标题;  // the grid's header
  int 宽;            // the grid's column width
  const char* 控件;  // objectName of the form control that shows it
};

// The date, the grid's first column.
extern const 日数据列 日期列;
// The 17 text columns after the date, in table order.
extern const std::array<日数据列, 17> 日数据各列;

// The grid's 18 headers: the date, then the 17 columns.
QStringList 数据列表表头();

// The 17 texts go in table order; 日期 is the stored date text.
QString 日数据插入语句(const QString& 日期, const QStringList& 各列文本);
QString 日数据修改语句(const QString& 日期, const QStringList& 各列文本, qint32 编号);

struct 日数据合计 {
  QString 医疗收入合计;
  QString 药品收入合计;
  QString 医疗加药品总计收入;
  QString 各项收入总合计;
};

// The 13 typed texts of a day.
struct 日数据 {
  QString 挂号, B超, 治疗, 多普勒, 手术, 化验, 其它, 心电图, X光, 人次, 中药, 西药, 防疫收入;

  // From the 13 texts in the order they are typed (the table's, totals left
  // out); a missing text is empty.
  static 日数据 从录入文本(const QStringList& 十三);

  // In exact cents; each later total is built from the earlier totals' texts,
  // as the form shows them.
  日数据合计 计算合计() const;
  // The 17 column texts in table order, the totals computed.
  QStringList 各列文本() const;
};
