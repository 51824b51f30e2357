// The grid of day rows and the default view by settlement mode.

#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include "domain/日数据.h"
#include "domain/结算方式.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"

void 窗口_主::建立数据列表() {
  超级列表框_数据显示 = new 列表框(QStringLiteral("超级列表框_数据显示"), QRect(7, 191, 1016, 467), 客户区);
  auto* 表 = 超级列表框_数据显示;
  表->setUniformRowHeights(true);
  表->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont f = 表->font();
  f.setPixelSize(16);
  f.setWeight(QFont::Normal);
  表->setFont(f);
  表->setStyleSheet(QStringLiteral("QTreeWidget { color: rgb(0,0,255); background: rgb(224,208,183); }"));
  表->setColumnCount(0);
  表->setHeaderHidden(false);
  // The current row and the selection move together here; a click moves the
  // current row before it selects, so the selection's change is the one to follow.
  connect(表, &QTreeWidget::itemSelectionChanged, this, [this] { 显示所选项目数据(); });
}

int 窗口_主::选中行() const { return 超级列表框_数据显示->选中行(); }

qint32 窗口_主::行编号(int 行) const { return 超级列表框_数据显示->行编号(行); }

void 窗口_主::设置数据列表表头() {
  const QStringList 标题 = 数据列表表头();
  QVector<列表列> 列们{{标题[0], 日期列.宽}};
  for (std::size_t i = 0; i < 日数据各列.size(); ++i) 列们.append({标题[int(i) + 1], 日数据各列[i].宽});
  超级列表框_数据显示->置列(列们);
}

void 窗口_主::刷新默认显示() {
  const QString 路径 = 配置文件路径();
  if (!文件是否存在(路径)) {
    信息框(QStringLiteral("系统文件丢失，请重新设置系统的默认显示方式！"), 16, QStringLiteral("警告"));
    if (开启器().设置默认显示方式) 开启器().设置默认显示方式(this);
    return;
  }
  if (取文件属性(路径) != 38) 置文件属性(路径, 38);
  const QString 语句 = 取结算期语句(读取结算方式(), 取现行时间().date());
  if (!语句.isEmpty()) {
    填充数据列表(语句);
    return;
  }
  信息框(QStringLiteral("系统文件配置错误，请重新设置系统的默认显示方式,"), 16, QStringLiteral("警告"));
  if (开启器().设置默认显示方式) 开启器().设置默认显示方式(this);
}

bool 窗口_主::填充数据列表(const QString& 语句) {
  auto* 表 = 超级列表框_数据显示;
  // Filling must not load rows into the form as the current row moves.
  const QSignalBlocker 静默(表);
  表->clear();
  数据库连接& 库 = *全局().数据库连接;
  // An engine error shows its box from inside the query, over a grid already
  // emptied: while it is open the status bar, and any tick of the timer, must
  // say that the read failed, not count the empty grid. A read that succeeds
  // leaves the bar as it was; the next tick counts.
  const QString 原状态 = 状态条文本(0);
  数据列表读取失败 = true;
  显示记录总数();
  记录集 集 = 库.执行查询(语句);
  集.移到首记录();
  QList<QTreeWidgetItem*> 新行;
  while (!集.已到末尾()) {
    auto* 项 = new QTreeWidgetItem;
    项->setText(0, 字段转文本(集.读取字段(QString::fromUtf8(日期列.字段))));
    列表框::置行编号(项, 读取编号字段(集));
    for (std::size_t i = 0; i < 日数据各列.size(); ++i)
      项->setText(int(i) + 1, 读取文本字段(集, QString::fromUtf8(日数据各列[i].字段)));
    新行 << 项;
    集.移到下一条();
  }
  // A failed read leaves the grid empty; the connection has shown the error.
  数据列表读取失败 = 集.出错();
  if (!数据列表读取失败) 置状态条文本(0, 原状态);
  集.关闭记录集();
  表->addTopLevelItems(新行);
  return !数据列表读取失败;
}

void 窗口_主::显示记录总数() {
  if (数据列表读取失败) {
    置状态条文本(0, QStringLiteral("数据读取失败！"));
    return;
  }
  置状态条文本(0, QStringLiteral("当前显示总计：") + QString::number(超级列表框_数据显示->topLevelItemCount()) +
                      QStringLiteral("  条记录！"));
}
