/*
 * Configures a QTreeWidget as a flat, single-selection list of whole rows. Each row's record
 * number is kept as Qt::UserRole data on column 0.
 */
#include "widgets/列表框.h"

#include <QHeaderView>

列表框::列表框(const QString& 名称, const QRect& 位置, QWidget* 父) : QTreeWidget(父) {
  setObjectName(名称);
  setGeometry(位置);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // The last column is not stretched, so the widths set by 置列 hold exactly.
  header()->setStretchLastSection(false);
}

void 列表框::置列(const QVector<列表列>& 列们) {
  QStringList 标题;
  for (const auto& 列 : 列们) 标题 << 列.标题;
  setHeaderLabels(标题);
  for (int i = 0; i < 列们.size(); ++i) setColumnWidth(i, 列们[i].宽);
}

int 列表框::选中行() const {
  const auto 选 = selectedItems();
  return 选.isEmpty() ? -1 : indexOfTopLevelItem(选.first());
}

qint32 列表框::行编号(int 行) const {
  const QTreeWidgetItem* 项 = topLevelItem(行);
  // A missing row yields 0, the same value a row stored with 编号 0 would give.
  return 项 ? 项->data(0, Qt::UserRole).toInt() : 0;
}

void 列表框::置行编号(QTreeWidgetItem* 项, qint32 编号) { 项->setData(0, Qt::UserRole, 编号); }
