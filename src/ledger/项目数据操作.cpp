// Adding, modifying, deleting and loading a day's row.

#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "domain/日数据.h"
#include "platform/database/有无.h"
#include "platform/system/消息框.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"

// After a successful change: the history query again, without its count,
// while its rows are on show; the default view otherwise.
void 窗口_主::刷新显示(int& 不提示) {
  if (历史查询状态() == 查询状态::已查询) {
    不提示 = 1;
    执行历史查询();
  } else {
    刷新默认显示();
  }
}

template <class 控件表>
static QStringList 表单文本(const 控件表& 控件们) {
  QStringList 文本;
  for (const auto& 控件 : 控件们) 文本 << 控件.文本();
  return 文本;
}

// Whether a row that meets 另加条件 (an "and ..." text) holds the day.
static 有无 选定日有行(const QDate& 日, const QString& 另加条件 = QString()) {
  return 查询有无(*全局().数据库连接,
                  QStringLiteral("select [日期] from [项目数据] where [日期]=#") + 日期查询文本(日) +
                      QStringLiteral("#") + 另加条件,
                  [](const 记录集& 集) { return !字段转文本(集.读取字段(QStringLiteral("日期"))).isEmpty(); });
}

// One row per day is what the grid and the report count on.
static void 拒绝日期(QWidget* 日期框, const QString& 文本) {
  信息框(文本, 48, QStringLiteral("警告"));
  日期框->setFocus(Qt::OtherFocusReason);
}

void 窗口_主::增加项目数据() {
  const QDate 日 = 日期框_现日期->date();
  数据库连接& 库 = *全局().数据库连接;
  switch (选定日有行(日)) {
    case 有无::读不出:  // the engine's error is on screen; a second row must not follow
      计算合计();
      return;
    case 有无::有: 拒绝日期(日期框_现日期, QStringLiteral("不可以重复增加日期相同的数据。")); return;
    case 有无::无: break;
  }
  计算合计();
  按钮_增加->setText(QStringLiteral("增加"));

  if (!库.执行语句(日数据插入语句(日期存储文本(日), 表单文本(表单控件())))) {
    信息框(库.附上原因(QStringLiteral("Sorry! 你的数据无法增加！")), 16, QStringLiteral("失败"));
    return;
  }
  信息框(QStringLiteral("Ok! 您的数据已经增加到了数据库中！"), 64, QStringLiteral("成功"));
  重置录入框();
  编辑框_挂号->setFocus(Qt::OtherFocusReason);  // the next day's walk starts here
  刷新显示(全局().增加后不提示);
}

void 窗口_主::按钮_增加_按键() {
  按钮_增加->setText(QStringLiteral("增加"));
  增加项目数据();
}

void 窗口_主::修改项目数据() {
  const int 行 = 选中行();
  if (行 < 0) {
    信息框(QStringLiteral("请您选择一条要进行修改的数据！"), 64, QStringLiteral("提示"));
    return;
  }
  // The totals follow the figures on screen, whatever becomes of the modify.
  计算合计();
  // A row keeping its own day can always be corrected, even where an older
  // file holds two rows for that day; only a move onto a taken day is refused.
  const QString 编号 = QString::number(行编号(行));
  const 有无 本行 = 选定日有行(日期框_现日期->date(), QStringLiteral(" and [编号]=") + 编号);
  if (本行 == 有无::读不出) return;
  if (本行 == 有无::无) {
    switch (选定日有行(日期框_现日期->date(), QStringLiteral(" and [编号]<>") + 编号)) {
      case 有无::读不出: return;
      case 有无::有: 拒绝日期(日期框_现日期, QStringLiteral("不可以把日期修改为已有数据的日期。")); return;
      case 有无::无: break;
    }
  }
  const QString 语句 = 日数据修改语句(日期存储文本(日期框_现日期->date()), 表单文本(表单控件()), 行编号(行));
  // A row gone since the grid was filled (a restore, say) changes nothing: no success.
  int 改动 = 0;
  数据库连接& 库 = *全局().数据库连接;
  if (!库.执行语句(语句, &改动) || 改动 == 0) {
    信息框(库.附上原因(QStringLiteral("Sorry! 修改失败！")), 16, QStringLiteral("失败"));
    return;
  }
  信息框(QStringLiteral("Ok! 您的数据已经修改成功！"), 64, QStringLiteral("成功"));
  重置录入框();
  刷新显示(全局().修改后不提示);
}

void 窗口_主::删除项目数据() {
  const int 行 = 选中行();
  if (行 < 0) {
    信息框(QStringLiteral("请您选择一条要进行删除的数据！"), 64, QStringLiteral("提示"));
    return;
  }
  int 改动 = 0;
  数据库连接& 库 = *全局().数据库连接;
  if (!库.执行语句(QStringLiteral("delete * from [项目数据] where [编号]=") + QString::number(行编号(行)), &改动) ||
      改动 == 0) {
    信息框(库.附上原因(QStringLiteral("Sorry! 删除失败")), 16, QStringLiteral("失败"));
    return;
  }
  信息框(QStringLiteral("Ok! 删除成功"), 64, QStringLiteral("成功"));
  重置录入框();
  刷新显示(全局().删除后不提示);
}

void 窗口_主::显示所选项目数据() {
  const int 行 = 选中行();
  if (行 < 0) return;
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [项目数据] where [编号]=") +
                                            QString::number(行编号(行)));
  // A row gone since the last refill (after a restore) leaves the form as it is.
  if (集.已到末尾()) {
    集.关闭记录集();
    return;
  }
  const QDateTime 日期 = 字段转日期时间(集.读取字段(QString::fromUtf8(日期列.字段)));
  if (日期.isValid()) 日期框_现日期->setDateTime(QDateTime(日期.date(), QTime(0, 0)));
  const auto 控件 = 表单控件();
  for (std::size_t i = 0; i < 日数据各列.size(); ++i)
    控件[i].置文本(读取文本字段(集, QString::fromUtf8(日数据各列[i].字段)));
  集.关闭记录集();
}
