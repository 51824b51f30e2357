// The grid of day rows and the default view by settlement mode.

#include "ledger/数据列表.h"

#include <QLabel>
#include <QStatusBar>
#include <QTreeWidget>

#include "maintenance/默认显示方式.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"

namespace {

struct 列定义 { const char* 标题; int 宽; const char* 字段; };
const 列定义 列表[18] = {
    {"   日   期", 120, "日期"}, {"挂 号", 100, "挂号"}, {"B 超", 100, "B超"}, {"治 疗", 100, "治疗"},
    {"多普勒", 100, "多普勒"}, {"手 术", 100, "手术"}, {"化 验", 100, "化验"}, {"其 它", 100, "其它"},
    {"心电图", 100, "心电图"}, {"X 光", 100, "X光"}, {"医疗收入合计", 120, "医疗收入合计"}, {"人 次", 100, "人次"},
    {"中 药", 100, "中药"}, {"西 药", 100, "西药"}, {"药品收入合计", 120, "药品收入合计"},
    {"医疗加药品总计收入", 160, "医疗加药品总计收入"}, {"防疫收入", 100, "防疫收入"},
    {"各项收入总合计", 150, "各项收入总合计"},
};

QString 日文本(int 年, int 月, int 日) { return QStringLiteral("%1-%2-%3").arg(年).arg(月).arg(日); }

}  // namespace

QString 取日期范围语句(const QString& 首日, const QString& 末日) {
  return QStringLiteral("select * from [项目数据] where [日期]>=#") + 首日 + QStringLiteral("# and [日期]<=#") + 末日 +
         QStringLiteral("#order by [日期]");
}

QString 取25号结算语句() {
  const QDate 今天 = 取现行时间().date();
  const int d = 今天.day(), m = 今天.month(), y = 今天.year();
  if (d > 25) return 取日期范围语句(日文本(y, m, 26), m == 12 ? 日文本(y + 1, 1, 25) : 日文本(y, m + 1, 25));
  return 取日期范围语句(m == 1 ? 日文本(y - 1, 12, 26) : 日文本(y, m - 1, 26), 日文本(y, m, 25));
}

QString 取月末结算语句() {
  const QDate 今天 = 取现行时间().date();
  return 取日期范围语句(日文本(今天.year(), 今天.month(), 1), 日文本(今天.year(), 今天.month(), 今天.daysInMonth()));
}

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
  QVector<列表列> 列们;
  for (const auto& 列 : 列表) 列们.append({QString::fromUtf8(列.标题), 列.宽});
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
  if (默认显示方式已设置(键_25号结算)) {
    填充数据列表(取25号结算语句());
    return;
  }
  if (默认显示方式已设置(键_月末结算)) {
    填充数据列表(取月末结算语句());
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
  记录集 集 = 库.执行查询(语句);
  集.移到首记录();
  QList<QTreeWidgetItem*> 新行;
  while (!集.已到末尾()) {
    auto* 项 = new QTreeWidgetItem;
    项->setText(0, 字段转文本(集.读取字段(QStringLiteral("日期"))));
    列表框::置行编号(项, 读取编号字段(集));
    for (int i = 1; i < 18; ++i) 项->setText(i, 读取文本字段(集, QString::fromUtf8(列表[i].字段)));
    新行 << 项;
    集.移到下一条();
  }
  // A failed read leaves the grid empty; the connection has shown the error.
  数据列表读取失败 = 集.出错();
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
