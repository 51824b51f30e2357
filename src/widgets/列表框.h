#pragma once
// The program's list views: one row per record, picked a whole row at a time,
// each row carrying its record's number.

#include <QString>
#include <QTreeWidget>
#include <QVector>

struct 列表列 {
  QString 标题;
  int 宽;
};

class 列表框 : public QTreeWidget {
 public:
  列表框(const QString& 名称, const QRect& 位置, QWidget* 父);

  // The headers and widths, left to right.
  void 置列(const QVector<列表列>& 列们);
  // The selected row, -1 when none.
  int 选中行() const;
  // The record number stored with 行; 0 when there is no such row.
  qint32 行编号(int 行) const;
  static void 置行编号(QTreeWidgetItem* 项, qint32 编号);
};
