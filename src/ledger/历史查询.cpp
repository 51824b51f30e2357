// The history-query mode: the rows between two chosen dates, their count and
// their report. The window keeps the mode; the button row only shows it.

#include <QAction>
#include <QCursor>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <optional>

#include "domain/结算方式.h"
#include "platform/database/数据库连接.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"

namespace {

const QString 标题_历史查询 = QStringLiteral("历史查询");
const QString 标题_查找 = QStringLiteral("查   找");
const QString 标题_退出查询 = QStringLiteral("退出查询");
const QString 标题_清空各框数据 = QStringLiteral("清空各框数据");
const QString 标题_打印查询数据 = QStringLiteral("打印查询数据");

// How each mode shows itself. 按钮_范围打印 is enabled once rows are read, so
// the queried mode leaves it as it is; 按钮_打印五日报表 also needs the right.
struct 查询外观 {
  const QString* 查找标题;
  bool 查找按下;
  bool 范围可见;
  int 范围左;
  int 范围打印左;
  const QString* 范围打印标题;
  std::optional<bool> 范围打印可用;
  bool 单位名称可见;
  bool 五日报表可用;
};

const 查询外观& 外观(查询状态 状态) {
  static const 查询外观 表[3] = {
      {&标题_历史查询, false, false, 735, 608, &标题_清空各框数据, true, true, true},
      {&标题_查找, false, true, 608, 908, &标题_打印查询数据, false, false, false},
      {&标题_退出查询, true, true, 608, 908, &标题_打印查询数据, std::nullopt, false, false},
  };
  return 表[static_cast<int>(状态)];
}

// Right button down on the grid, before the grid handles the press.
class 右键监视 : public QObject {
 public:
  右键监视(QObject* 父, std::function<void()> 处理) : QObject(父), 处理_(std::move(处理)) {}

 protected:
  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    if (事件->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(事件)->button() == Qt::RightButton)
      处理_();
    return QObject::eventFilter(对象, 事件);
  }

 private:
  std::function<void()> 处理_;
};

}  // namespace

void 窗口_主::建立查询范围() {
  分组框_查询 = new QGroupBox(客户区);
  分组框_查询->setObjectName(QStringLiteral("分组框_查询"));
  分组框_查询->setGeometry(735, 132, 288, 49);
  分组框_查询->hide();

  auto 标签 = [this](const QString& 文本, int 左, int 宽) {
    auto* l = new QLabel(文本, 分组框_查询);
    l->setGeometry(左, 14, 宽, 26);
    QFont f = l->font();
    f.setPixelSize(14);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  auto 日期框 = [this](const QString& 名称, int 左) {
    auto* d = new QDateTimeEdit(分组框_查询);
    d->setObjectName(名称);
    d->setGeometry(左, 14, 106, 26);
    QFont f = d->font();
    f.setPixelSize(12);
    d->setFont(f);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    // They open on today, as a date picker does; a new start date then moves
    // the end date (保持五日范围).
    d->setDateTime(取现行时间());
    return d;
  };
  标签(QStringLiteral("范围："), 6, 44);
  日期框_开始 = 日期框(QStringLiteral("日期框_开始"), 50);
  标签(QStringLiteral("到"), 156, 22);
  日期框_终止 = 日期框(QStringLiteral("日期框_终止"), 178);

  connect(日期框_开始, &QDateTimeEdit::dateTimeChanged, this, [this] { 日期框_开始_日期改变(); });
  connect(日期框_终止, &QDateTimeEdit::dateTimeChanged, this, [this] { 日期框_终止_日期改变(); });
  超级列表框_数据显示->viewport()->installEventFilter(
      new 右键监视(this, [this] { 超级列表框_数据显示_右键按下(); }));
}

void 窗口_主::应用查询状态(查询状态 状态) {
  历史查询状态_ = 状态;
  const 查询外观& 式 = 外观(状态);
  按钮_查找->setText(*式.查找标题);
  按钮_查找->setChecked(式.查找按下);
  分组框_查询->move(式.范围左, 分组框_查询->y());
  分组框_查询->setVisible(式.范围可见);
  按钮_范围打印->move(式.范围打印左, 按钮_范围打印->y());
  按钮_范围打印->setText(*式.范围打印标题);
  if (式.范围打印可用) 按钮_范围打印->setEnabled(*式.范围打印可用);
  透明标签_显示用户单位名称->setVisible(式.单位名称可见);
  按钮_打印五日报表->setEnabled(式.五日报表可用 && 全局().无打印权限 != 1);
}

void 窗口_主::执行历史查询() {
  if (历史查询状态_ == 查询状态::普通状态) {
    应用查询状态(查询状态::待查询);  // also lifts the check the entering click gave
    return;
  }
  // The click has toggled the button: down asks for the rows, up leaves.
  if (!按钮_查找->isChecked()) {
    退出查询模式();
    return;
  }
  应用查询状态(查询状态::已查询);
  const QDate 首日 = 日期框_开始->date(), 末日 = 日期框_终止->date();
  const QString 语句 = 取日期范围语句(日期查询文本(首日), 日期查询文本(末日));
  const bool 读出 = 填充数据列表(语句);
  全局().上次查询语句 = 语句;
  全局().上次查询首日 = 首日;
  全局().上次查询末日 = 末日;
  if (!读出) 按钮_范围打印->setEnabled(false);  // nothing read, nothing to print

  // A refresh after a change runs quietly, once.
  for (int* 不提示 : {&全局().修改后不提示, &全局().删除后不提示, &全局().增加后不提示}) {
    if (*不提示 == 1) {
      *不提示 = 0;
      return;
    }
  }
  // A failed read has shown its error; an empty grid is no count to report.
  if (!读出) return;
  信息框(QStringLiteral("本次查询共为您找到了  ") + QString::number(超级列表框_数据显示->topLevelItemCount()) +
             QStringLiteral("  条记录！"),
         64, QStringLiteral("查询完毕"));
  按钮_范围打印->setEnabled(true);
}

void 窗口_主::退出查询模式() {
  if (全局().刷新默认显示回调) 全局().刷新默认显示回调();
  应用查询状态(查询状态::普通状态);
  全局().按查询打印 = 0;
}

void 窗口_主::时钟2_定时() { 菜单_退出查询->setVisible(历史查询状态_ != 查询状态::普通状态); }

void 窗口_主::日期框_终止_日期改变() {
  // A new range waits for 查找 again; outside the mode the range is not in use.
  if (历史查询状态_ != 查询状态::普通状态) 应用查询状态(查询状态::待查询);
}

void 窗口_主::日期框_开始_日期改变() {
  日期框_终止_日期改变();
  保持五日范围();
}

void 窗口_主::保持五日范围() {
  // The pickers' wall-clock values, as plain day counts: no time zone in between.
  auto 钟面 = [](const QDateTime& t) { return QDateTime(t.date(), t.time(), Qt::UTC); };
  const QDateTime 开始 = 日期框_开始->dateTime();
  const qint64 跨度 = 钟面(开始).msecsTo(钟面(日期框_终止->dateTime())) / (24LL * 3600 * 1000);
  if (跨度 == 4) return;
  日期框_终止->setDateTime(开始.addDays(4));
}

void 窗口_主::按钮_范围打印_单击() {
  if (历史查询状态_ == 查询状态::普通状态) {
    重置录入框();
    return;
  }
  全局().按查询打印 = 1;
  if (开启器().查询报表) 开启器().查询报表(this);
}

void 窗口_主::超级列表框_数据显示_右键按下() {
  // A menu with nothing to show would still open, unseen, and swallow the
  // next click or Esc.
  for (QAction* 项 : 菜单_右键->actions()) {
    if (项->isVisible() && !项->isSeparator()) {
      菜单_右键->popup(QCursor::pos());
      return;
    }
  }
}
