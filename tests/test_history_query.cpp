// The history-query mode: its three states, the five-day rule of the pickers,
// the query, the quiet refresh after a change, printing the queried rows and
// the grid's pop-up menu.

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QMenu>
#include <QPointer>

#include "domain/结算方式.h"
#include "ledger_helpers.h"
#include "maintenance/数据库维护.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/report.h"
#include "report/窗口_报表打印.h"
#include "app/全局状态.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {


// What a person sees of the mode, plus the print flag.
struct 模式外观 {
  // 外观 fills these fields in this order from 按钮_查找, 分组框_查询, 按钮_范围打印, the unit-name label,
  // 按钮_打印五日报表 and 菜单_退出查询. 查找标题 is the text of 按钮_查找, and the loop in 状态转换表 reads that text to
  // tell whether the mode is still on.
  QString 查找标题;
  bool 查找按下;
  bool 分组可见;
  // The two x positions show the layout swapping. Outside the mode the group box sits at 735 with
  // 按钮_范围打印 at 608. In the mode the group box takes 608 and the print button moves to 908.
  int 分组左;
  int 范围打印左;
  QString 范围打印标题;
  bool 范围打印可用;
  bool 单位名称可见;
  bool 五日报表可用;
  bool 退出查询项可见;
  // Every field takes part, so EXPECT_EQ on two looks and the mapping in 状态 both fail on any one
  // differing widget.
  bool operator==(const 模式外观& o) const {
    return 查找标题 == o.查找标题 && 查找按下 == o.查找按下 && 分组可见 == o.分组可见 && 分组左 == o.分组左 &&
           范围打印左 == o.范围打印左 && 范围打印标题 == o.范围打印标题 && 范围打印可用 == o.范围打印可用 &&
           单位名称可见 == o.单位名称可见 && 五日报表可用 == o.五日报表可用 && 退出查询项可见 == o.退出查询项可见;
  }
};

// gtest finds this overload by argument-dependent lookup in the same namespace. Failure messages
// then show the look field by field instead of raw bytes.
void PrintTo(const 模式外观& a, std::ostream* os) {
  *os << "{\"" << a.查找标题.toStdString() << "\" down=" << a.查找按下 << " group=" << a.分组可见 << "@" << a.分组左
      << " print@" << a.范围打印左 << " \"" << a.范围打印标题.toStdString() << "\" enabled=" << a.范围打印可用
      << " unit=" << a.单位名称可见 << " five-day=" << a.五日报表可用 << " menu item=" << a.退出查询项可见 << "}";
}

// Outside the mode 按钮_范围打印 is titled 清空各框数据 and empties the form. The unit name and the five-day
// button are available, and the menu item is hidden.
const 模式外观 普通状态{"历史查询", false, false, 735, 608, "清空各框数据", true, true, true, false};
// On entering the mode, the group box shows and the print button moves and is disabled. The unit
// name and the five-day button go away, and the menu item becomes visible.
const 模式外观 待查询{"查   找", false, true, 608, 908, "打印查询数据", false, false, false, true};
// This differs from 待查询 only in the button's title and checked state, and in the print button
// being enabled.
const 模式外观 已查询{"退出查询", true, true, 608, 908, "打印查询数据", true, false, false, true};

// The mode the window keeps for each look.
查询状态 状态(const 模式外观& a) {
  // Any look other than 普通状态 or 待查询 maps to 已查询, so only the three constants above should be
  // passed.
  if (a == 普通状态) return 查询状态::普通状态;
  return a == 待查询 ? 查询状态::待查询 : 查询状态::已查询;
}

class 历史查询测试 : public 主窗口夹具 {
 protected:
  void SetUp() override {
    // The default view therefore shows only rows dated inside the settlement period given here.
    主窗口夹具::SetUp();  // today is 10 March 2024, 10:00; 25号结算: 2024-2-26..2024-3-25
    写配置("1", "0");
    // 全局状态 reaches this window's refresh through this callback. It must be set again after 重置全局状态,
    // as the permissions test does.
    全局().刷新默认显示回调 = [this] { w->刷新默认显示(); };
    // Each day's 17 values are its day of month, so "2023-06-05" stores 17 copies of "05". The
    // days 5-31 and 6-6 border the range 6-1..6-5 that 进入待查询 picks, which checks that both ends
    // are inclusive. Only 2024-03-05 lies in the current period.
    for (const char* d : {"2023-05-31", "2023-06-01", "2023-06-03", "2023-06-05", "2023-06-06", "2024-03-05"})
      ASSERT_TRUE(存入一天(库, d, QStringList(17, QString(d).right(2))));
    w->刷新默认显示();
    ASSERT_EQ(网格日期(*w), 默认);
  }
  void TearDown() override {
    // Report windows still open after a test are deleted before the base fixture tears the window
    // down.
    for (窗口_报表打印* r : 报表窗口们()) delete r;
    主窗口夹具::TearDown();
  }

  模式外观 外观() {
    // The visibility of 菜单_退出查询 is set on a tick of 时钟2, as the last test shows. Without this
    // tick, 退出查询项可见 would lag behind the button's title.
    w->时钟2_定时();
    return {控件<QPushButton>(*w, "按钮_查找")->text(),
            控件<QPushButton>(*w, "按钮_查找")->isChecked(),
            控件<QGroupBox>(*w, "分组框_查询")->isVisible(),
            控件<QGroupBox>(*w, "分组框_查询")->x(),
            控件<QPushButton>(*w, "按钮_范围打印")->x(),
            控件<QPushButton>(*w, "按钮_范围打印")->text(),
            控件<QPushButton>(*w, "按钮_范围打印")->isEnabled(),
            控件<QLabel>(*w, "透明标签_显示用户单位名称")->isVisible(),
            控件<QPushButton>(*w, "按钮_打印五日报表")->isEnabled(),
            控件<QAction>(*w, "菜单_退出查询")->isVisible()};
  }
  // The default 10:00 matches the fixture's clock, so only the date differs from what a picker
  // already holds.
  static void 置(QDateTimeEdit* 框, int 年, int 月, int 日, QTime 时刻 = QTime(10, 0)) {
    框->setDateTime(QDateTime(QDate(年, 月, 日), 时刻));
  }
  // Enters the mode with the range 2023-6-1 .. 2023-6-5, as a person picks it.
  void 进入待查询() {
    点击(控件<QPushButton>(*w, "按钮_查找"));
    // Setting the start first lets the five-day rule write the end, and the end is then set
    // explicitly as well.
    置(控件<QDateTimeEdit>(*w, "日期框_开始"), 2023, 6, 1);
    置(控件<QDateTimeEdit>(*w, "日期框_终止"), 2023, 6, 5);
  }
  void 进入已查询() {
    进入待查询();
    // The second click runs the query. Its count message is cleared so that the cases start with
    // no recorded messages.
    点击(控件<QPushButton>(*w, "按钮_查找"));
    消息.记录.clear();
  }
  // Closes the report window that 按钮_范围打印 opens modally, after 看 has looked at it.
  void 打印查询数据(std::function<void(窗口_报表打印*)> 看 = {}) {
    // The handler must be armed before the click, because the report window is modal and the click
    // does not return until the window closes.
    处理下一个模态窗口([看](QWidget* m) {
      auto* r = dynamic_cast<窗口_报表打印*>(m);
      EXPECT_NE(r, nullptr);
      if (r && 看) 看(r);
      // Escape closes the modal report window so that the click below returns.
      QTest::keyClick(m, Qt::Key_Escape);
    });
    点击(控件<QPushButton>(*w, "按钮_范围打印"));
  }

  // 默认 is the default view's one row. 查询 holds the three stored days inside 2023-6-1..6-5.
  const QStringList 默认{"2024-03-05"};
  const QStringList 查询{"2023-06-01", "2023-06-03", "2023-06-05"};
};

TEST_F(历史查询测试, 按钮行和查询范围的设计位置) {
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_查找")->geometry(), QRect(488, 135, 112, 49));
  EXPECT_TRUE(控件<QPushButton>(*w, "按钮_查找")->isCheckable());
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_范围打印")->geometry(), QRect(608, 135, 112, 49));
  EXPECT_EQ(控件<QGroupBox>(*w, "分组框_查询")->geometry(), QRect(735, 132, 288, 49));
  EXPECT_TRUE(控件<QGroupBox>(*w, "分组框_查询")->isAncestorOf(控件<QDateTimeEdit>(*w, "日期框_开始")));
  EXPECT_TRUE(控件<QGroupBox>(*w, "分组框_查询")->isAncestorOf(控件<QDateTimeEdit>(*w, "日期框_终止")));
  QStringList 标签;
  for (QLabel* l : 控件<QGroupBox>(*w, "分组框_查询")->findChildren<QLabel*>()) 标签 << l->text();
  EXPECT_EQ(标签, (QStringList{"范围：", "到"}));
  // Both pickers open on today.
  for (QDateTimeEdit* d : {控件<QDateTimeEdit>(*w, "日期框_开始"), 控件<QDateTimeEdit>(*w, "日期框_终止")})
    EXPECT_EQ(d->dateTime(), QDateTime(QDate(2024, 3, 10), QTime(10, 0))) << d->objectName().toStdString();
  EXPECT_EQ(外观(), 普通状态);
  // The pop-up menu holds exactly one action, 菜单_退出查询.
  EXPECT_EQ(控件<QMenu>(*w, "菜单_右键")->actions(), QList<QAction*>{控件<QAction>(*w, "菜单_退出查询")});
  EXPECT_EQ(控件<QAction>(*w, "菜单_退出查询")->text(), "退出查询(&O)");
}

TEST_F(历史查询测试, 状态转换表) {
  // Each event is applied once from the 从 look, after which 外观, the state, the grid, the print
  // flag and the messages are checked.
  enum 事件 { 点查找, 选退出查询, 改开始, 改终止, 增加一天, 点范围打印 };
  struct 情形 {
    const char* 名;
    模式外观 从;
    bool 先打印;  // 按查询打印 is 1 before the event
    事件 做;
    模式外观 到;
    QStringList 网格;
    // This is the value of 按查询打印 after the event. It stays 1 only when a printed query goes back
    // to waiting by a date change, and drops to 0 on leaving the mode.
    int 按查询打印;
    QStringList 消息;
  };
  // The waiting add uses 2024-03-06, which lies in the current settlement period, so it appears in
  // the default view.
  const QStringList 加后默认{"2024-03-05", "2024-03-06"};
  const QString 三条 = "本次查询共为您找到了  3  条记录！";
  const QString 加好 = "Ok! 您的数据已经增加到了数据库中！";
  const QList<情形> 表 = {
      {"enter", 普通状态, false, 点查找, 待查询, 默认, 0, {}},
      {"query", 待查询, false, 点查找, 已查询, 查询, 0, {三条}},
      {"leave by the button", 已查询, false, 点查找, 普通状态, 默认, 0, {}},
      {"leave by the button after a print", 已查询, true, 点查找, 普通状态, 默认, 0, {}},
      {"leave by the menu, waiting", 待查询, false, 选退出查询, 普通状态, 默认, 0, {}},
      {"leave by the menu, queried", 已查询, false, 选退出查询, 普通状态, 默认, 0, {}},
      {"leave by the menu after a print", 已查询, true, 选退出查询, 普通状态, 默认, 0, {}},
      {"start changed", 已查询, false, 改开始, 待查询, 查询, 0, {}},
      {"end changed", 已查询, false, 改终止, 待查询, 查询, 0, {}},
      {"start changed after a print", 已查询, true, 改开始, 待查询, 查询, 1, {}},
      {"start changed, waiting", 待查询, false, 改开始, 待查询, 默认, 0, {}},
      {"end changed, waiting", 待查询, false, 改终止, 待查询, 默认, 0, {}},
      {"add, queried", 已查询, false, 增加一天, 已查询, {"2023-06-01", "2023-06-02", "2023-06-03", "2023-06-05"}, 0,
       {加好}},
      {"add, waiting", 待查询, false, 增加一天, 待查询, 加后默认, 0, {加好}},
      {"print", 已查询, false, 点范围打印, 已查询, 查询, 1, {}},
      {"clear the form", 普通状态, false, 点范围打印, 普通状态, 默认, 0, {}},
  };
  // Each case starts from 普通状态 with the default grid, which the reset at the bottom of the loop
  // restores.
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    if (c.从 == 已查询) 进入已查询();
    else if (c.从 == 待查询) 进入待查询();
    if (c.先打印) 打印查询数据();
    ASSERT_EQ(外观(), c.从);
    ASSERT_EQ(w->历史查询状态(), 状态(c.从));
    ASSERT_EQ(全局().按查询打印, c.先打印 ? 1 : 0);
    // A value in 编辑框_挂号 shows which events empty the form. By the check below, only an add and the
    // clear-form click do.
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("5");
    消息.记录.clear();

    switch (c.做) {
      case 点查找: 点击(控件<QPushButton>(*w, "按钮_查找")); break;
      case 选退出查询: 控件<QAction>(*w, "菜单_退出查询")->trigger(); break;
      case 改开始: 置(控件<QDateTimeEdit>(*w, "日期框_开始"), 2023, 5, 31); break;
      case 改终止: 置(控件<QDateTimeEdit>(*w, "日期框_终止"), 2023, 6, 9); break;
      case 增加一天:
        // The date is 2023-6-2 when queried (inside the range) and 2024-3-6 when waiting (inside
        // the default period). In both cases the added row shows in the grid the expected list
        // names.
        置(控件<QDateTimeEdit>(*w, "日期框_现日期"), c.从 == 已查询 ? 2023 : 2024, c.从 == 已查询 ? 6 : 3,
           c.从 == 已查询 ? 2 : 6);
        点击(控件<QPushButton>(*w, "按钮_增加"));
        break;
      case 点范围打印:
        // In 普通状态 the button opens no report window, so no modal handler may be armed.
        if (c.从 == 普通状态) 点击(控件<QPushButton>(*w, "按钮_范围打印"));  // clears the form; no window
        else 打印查询数据();
        break;
    }
    EXPECT_EQ(外观(), c.到);
    EXPECT_EQ(w->历史查询状态(), 状态(c.到));
    EXPECT_EQ(网格日期(*w), c.网格);
    EXPECT_EQ(全局().按查询打印, c.按查询打印);
    EXPECT_EQ(消息.文本们(), c.消息);
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(),
              (c.做 == 点范围打印 && c.从 == 普通状态) || c.做 == 增加一天 ? "" : "5");
    // After every event the add flag is back at 0, including after an add whose quiet re-run
    // consumed it.
    EXPECT_EQ(全局().增加后不提示, 0);

    // Back to the start for the next case.
    if (控件<QPushButton>(*w, "按钮_查找")->text() != "历史查询") w->退出查询模式();
    库.执行语句("delete * from [项目数据] where [日期]=#2023/6/2# or [日期]=#2024/3/6#");
    w->刷新默认显示();
  }
}

TEST_F(历史查询测试, 回车按下有焦点的查找和范围打印) {
  // Outside the mode 按钮_范围打印 empties the form.
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("5");
  控件<QPushButton>(*w, "按钮_范围打印")->setFocus();
  QTest::keyClick(控件<QPushButton>(*w, "按钮_范围打印"), Qt::Key_Return);
  EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "");
  // Enter on 按钮_查找 enters the mode, and again runs the query.
  控件<QPushButton>(*w, "按钮_查找")->setFocus();
  // Return on the focused button acts like a click, and so does keypad Enter below with its
  // modifier.
  QTest::keyClick(控件<QPushButton>(*w, "按钮_查找"), Qt::Key_Return);
  EXPECT_EQ(外观(), 待查询);
  置(控件<QDateTimeEdit>(*w, "日期框_开始"), 2023, 6, 1);
  置(控件<QDateTimeEdit>(*w, "日期框_终止"), 2023, 6, 5);
  控件<QPushButton>(*w, "按钮_查找")->setFocus();
  QTest::keyClick(控件<QPushButton>(*w, "按钮_查找"), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(外观(), 已查询);
  EXPECT_EQ(网格日期(*w), 查询);
  EXPECT_EQ(消息.文本们(), QStringList{"本次查询共为您找到了  3  条记录！"});
}

TEST_F(历史查询测试, 进入模式不查询而表格照旧) {
  点击(控件<QPushButton>(*w, "按钮_查找"));
  EXPECT_EQ(外观(), 待查询);
  EXPECT_EQ(网格日期(*w), 默认);
  // 上次查询语句 is still empty, which shows that entering the mode ran no query.
  EXPECT_EQ(全局().上次查询语句, "");
  EXPECT_TRUE(消息.记录.isEmpty());
  存截图(w.get(), "history-waiting.png");
}

TEST_F(历史查询测试, 五日范围只在改开始日时写终止日) {
  struct 情形 {
    const char* 名;
    QDateTime 原开始, 原终止, 新开始;
    QDateTime 期望终止;
  };
  auto t = [](int 年, int 月, int 日, int 时 = 10, int 分 = 0) { return QDateTime(QDate(年, 月, 日), QTime(时, 分)); };
  // With a new start of 3-7 10:00, an end of 3-11 18:00 stays, 3-11 9:59 becomes 3-11 10:00, and
  // both 3-10 22:00 and 3-12 10:00 also become 3-11 10:00. Any end that is not kept becomes the
  // start plus four days, start's time included.
  const QList<情形> 表 = {
      {"end before the new start", t(2009, 2, 25), t(2009, 3, 1), t(2009, 3, 7), t(2009, 3, 11)},
      {"end already 4 days later, later in the day", t(2009, 3, 1), t(2009, 3, 11, 18), t(2009, 3, 7),
       t(2009, 3, 11, 18)},
      {"end 4 days and 23:59 later", t(2009, 3, 1, 0, 0), t(2009, 3, 11, 23, 59), t(2009, 3, 7, 0, 0),
       t(2009, 3, 11, 23, 59)},
      {"end a minute short of 4 days", t(2009, 3, 1), t(2009, 3, 11, 9, 59), t(2009, 3, 7), t(2009, 3, 11)},
      {"end 3 days and a half later", t(2009, 3, 1), t(2009, 3, 10, 22), t(2009, 3, 7), t(2009, 3, 11)},
      {"end 4 days before", t(2009, 3, 1), t(2009, 3, 3), t(2009, 3, 7), t(2009, 3, 11)},
      {"end 5 days later", t(2009, 3, 1), t(2009, 3, 12), t(2009, 3, 7), t(2009, 3, 11)},
      {"across the end of February of a leap year", t(2024, 2, 1), t(2024, 2, 5), t(2024, 2, 27, 8), t(2024, 3, 2, 8)},
      {"across the year", t(2009, 3, 1), t(2009, 3, 5), t(2009, 12, 30), t(2010, 1, 3)},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    {
      // Both pickers are silenced while the case's old values go in. Otherwise setting the old
      // start would itself rewrite the end. The blockers end with the inner scope.
      const QSignalBlocker 静(控件<QDateTimeEdit>(*w, "日期框_开始")), 静2(控件<QDateTimeEdit>(*w, "日期框_终止"));
      控件<QDateTimeEdit>(*w, "日期框_开始")->setDateTime(c.原开始);
      控件<QDateTimeEdit>(*w, "日期框_终止")->setDateTime(c.原终止);
    }
    int 终止写过 = 0;
    // This counts end emissions. Exactly one is expected when the end was rewritten and none when
    // it was kept, so an unchanged end is not written again.
    auto 连 =
        QObject::connect(控件<QDateTimeEdit>(*w, "日期框_终止"), &QDateTimeEdit::dateTimeChanged, [&] { ++终止写过; });
    控件<QDateTimeEdit>(*w, "日期框_开始")->setDateTime(c.新开始);
    QObject::disconnect(连);
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_开始")->dateTime(), c.新开始);
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_终止")->dateTime(), c.期望终止);
    EXPECT_EQ(终止写过, c.期望终止 == c.原终止 ? 0 : 1);
  }

  // An end changed by hand is never corrected, after or before the start.
  for (const QDateTime& 终止 : {t(2009, 3, 27), t(2009, 3, 8), t(2009, 3, 1)}) {
    控件<QDateTimeEdit>(*w, "日期框_终止")->setDateTime(终止);
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_终止")->dateTime(), 终止);
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_开始")->dateTime(), t(2009, 12, 30));
  }
}

TEST_F(历史查询测试, 用键盘改开始日也带出终止日) {
  点击(控件<QPushButton>(*w, "按钮_查找"));
  置(控件<QDateTimeEdit>(*w, "日期框_开始"), 2009, 3, 1);
  ASSERT_EQ(控件<QDateTimeEdit>(*w, "日期框_终止")->date(), QDate(2009, 3, 5));
  控件<QDateTimeEdit>(*w, "日期框_开始")->setFocus();
  // The day section has to be current for Up to step the day, here from 3-1 to 3-2, which carries
  // the end from 3-5 to 3-6.
  控件<QDateTimeEdit>(*w, "日期框_开始")->setCurrentSection(QDateTimeEdit::DaySection);
  QTest::keyClick(控件<QDateTimeEdit>(*w, "日期框_开始"), Qt::Key_Up);
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_开始")->date(), QDate(2009, 3, 2));
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_终止")->date(), QDate(2009, 3, 6));
}

TEST_F(历史查询测试, 查询语句用斜杠日期且含两端) {
  // The extra days bracket each range below by one day, for example 3-6 and 3-12 around 3-7..3-11,
  // and 12-9 and 12-26 around 12-10..12-25.
  for (const char* d : {"2009-03-06", "2009-03-07", "2009-03-11", "2009-03-12", "2010-12-09", "2010-12-10",
                        "2010-12-25", "2010-12-26"})
    ASSERT_TRUE(存入一天(库, d, QStringList(17, "1")));
  struct 情形 {
    QDateTime 开始, 终止;
    QString 语句;
    QStringList 网格;
  };
  const QList<情形> 表 = {
      // The time of day plays no part: both end days are in.
      {QDateTime(QDate(2009, 3, 7), QTime(23, 59)), QDateTime(QDate(2009, 3, 11), QTime(0, 0)),
       "select * from [项目数据] where [日期]>=#2009/3/7# and [日期]<=#2009/3/11#order by [日期]",
       {"2009-03-07", "2009-03-11"}},
      {QDateTime(QDate(2010, 12, 10), QTime(0, 0)), QDateTime(QDate(2010, 12, 25), QTime(23, 59)),
       "select * from [项目数据] where [日期]>=#2010/12/10# and [日期]<=#2010/12/25#order by [日期]",
       {"2010-12-10", "2010-12-25"}},
      {QDateTime(QDate(2009, 3, 7), QTime(8, 0)), QDateTime(QDate(2010, 12, 9), QTime(8, 0)),
       "select * from [项目数据] where [日期]>=#2009/3/7# and [日期]<=#2010/12/9#order by [日期]",
       {"2009-03-07", "2009-03-11", "2009-03-12", "2010-12-09"}},
      {QDateTime(QDate(2009, 3, 7), QTime(8, 0)), QDateTime(QDate(2009, 3, 7), QTime(8, 0)),
       "select * from [项目数据] where [日期]>=#2009/3/7# and [日期]<=#2009/3/7#order by [日期]", {"2009-03-07"}},
  };
  // The mode is entered once. Each iteration then queries, leaves and enters again, so every query
  // starts from 待查询.
  点击(控件<QPushButton>(*w, "按钮_查找"));
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.语句.toStdString());
    消息.记录.clear();
    控件<QDateTimeEdit>(*w, "日期框_开始")->setDateTime(c.开始);
    控件<QDateTimeEdit>(*w, "日期框_终止")->setDateTime(c.终止);
    点击(控件<QPushButton>(*w, "按钮_查找"));
    EXPECT_EQ(全局().上次查询语句, c.语句);
    EXPECT_EQ(网格日期(*w), c.网格);
    // The count in the message equals the number of grid rows and is shown with style 64 and the
    // title 查询完毕.
    EXPECT_EQ(消息.记录, (QList<消息记录>{{QString("本次查询共为您找到了  %1  条记录！").arg(c.网格.size()), 64, "查询完毕"}}));
    点击(控件<QPushButton>(*w, "按钮_查找"));  // leave; the pickers keep their dates
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_开始")->dateTime(), c.开始);
    EXPECT_EQ(全局().上次查询语句, c.语句);
    点击(控件<QPushButton>(*w, "按钮_查找"));
  }
}

TEST_F(历史查询测试, 数据页坏了时报错而不报零条记录) {
  库.关闭数据库();
  // The page is damaged while the database is closed and then reopened, so the query itself is
  // what meets the damage.
  ASSERT_TRUE(损坏页(库文件(), "项目数据"));
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
  进入待查询();
  点击(控件<QPushButton>(*w, "按钮_查找"));  // the rows of 2023-6-1..5 lie on the damaged page
  ASSERT_EQ(消息.记录.size(), 1) << 消息.文本们().join("|").toStdString();
  EXPECT_EQ(消息.记录[0].风格, 16);
  EXPECT_EQ(消息.记录[0].标题, "错误");
  EXPECT_TRUE(消息.记录[0].文本.contains(QDir::toNativeSeparators(库文件()) + " 已损坏"));
  EXPECT_TRUE(网格日期(*w).isEmpty());
  EXPECT_FALSE(控件<QPushButton>(*w, "按钮_范围打印")->isEnabled());  // nothing read, nothing to print
}

TEST_F(历史查询测试, 计数之后才能打印查询数据) {
  进入待查询();
  bool 消息时可用 = true;
  // This records whether printing was already possible while the count message was showing. The
  // test expects it was not, so the button is enabled only after the message returns.
  消息.显示时 = [&](const 消息记录&) { 消息时可用 = 控件<QPushButton>(*w, "按钮_范围打印")->isEnabled(); };
  点击(控件<QPushButton>(*w, "按钮_范围打印"));  // disabled: nothing opens
  EXPECT_TRUE(报表窗口们().isEmpty());
  点击(控件<QPushButton>(*w, "按钮_查找"));
  EXPECT_FALSE(消息时可用);
  EXPECT_TRUE(控件<QPushButton>(*w, "按钮_范围打印")->isEnabled());
  存截图(w.get(), "history-queried.png");
}

TEST_F(历史查询测试, 增改删后静静重查) {
  enum 命令 { 增加, 修改, 删除 };
  struct 情形 {
    const char* 名;
    命令 做;
    // This member pointer selects which quiet flag is read when the command's own message shows.
    // It is 0 there, since it is set only afterwards for the re-run to consume.
    int 全局状态::*标志;
    QStringList 网格;
    QString 消息;
  };
  const QList<情形> 表 = {
      {"add in the range", 增加, &全局状态::增加后不提示, {"2023-06-01", "2023-06-02", "2023-06-03", "2023-06-05"},
       "Ok! 您的数据已经增加到了数据库中！"},
      {"modify into the range", 修改, &全局状态::修改后不提示, {"2023-06-01", "2023-06-02", "2023-06-03", "2023-06-05"},
       "Ok! 您的数据已经修改成功！"},
      {"delete", 删除, &全局状态::删除后不提示, {"2023-06-01", "2023-06-05"}, "Ok! 删除成功"},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    // Each case starts with 6-1, 6-3 and 6-5 in the range. The delete case removes 6-3 (row 1), so
    // it is stored again here when missing.
    库.执行语句("delete * from [项目数据] where [日期]=#2023/6/2#");
    if (!库中各行(库).contains(QStringList{"2023-06-03"} + QStringList(17, "03"))) {
      ASSERT_TRUE(存入一天(库, "2023-06-03", QStringList(17, "03")));
    }
    // The modify case needs a row outside the range to move into it. Its 2023-07-01 date is not
    // covered by the query.
    if (c.做 == 修改) { ASSERT_TRUE(存入一天(库, "2023-07-01", QStringList(17, "x"))); }
    进入已查询();
    const QString 上次 = 全局().上次查询语句;
    ASSERT_FALSE(上次.isEmpty());
    ASSERT_EQ(网格日期(*w), 查询);

    int 消息时标志 = -1;
    消息.显示时 = [&](const 消息记录&) { 消息时标志 = 全局().*c.标志; };
    if (c.做 == 增加) {
      置(控件<QDateTimeEdit>(*w, "日期框_现日期"), 2023, 6, 2);
      点击(控件<QPushButton>(*w, "按钮_增加"));
    } else if (c.做 == 修改) {
      // Out of the grid's range: loaded through the default view of another query.
      w->填充数据列表(取日期范围语句("2023/7/1", "2023/7/1"));
      点选网格行(*w, 0);
      置(控件<QDateTimeEdit>(*w, "日期框_现日期"), 2023, 6, 2);
      点击(控件<QPushButton>(*w, "按钮_修改"));
    } else {
      点选网格行(*w, 1);
      点击(控件<QPushButton>(*w, "按钮_删除"));
    }
    消息.显示时 = {};
    // The command's own message is the only one, which shows the re-run gave no count message. The
    // flags below all read 0 again.
    EXPECT_EQ(消息.文本们(), QStringList{c.消息});
    EXPECT_EQ(消息时标志, 0);
    EXPECT_EQ(全局().增加后不提示, 0);
    EXPECT_EQ(全局().修改后不提示, 0);
    EXPECT_EQ(全局().删除后不提示, 0);
    EXPECT_EQ(网格日期(*w), c.网格);
    // The re-run reuses the last statement unchanged, so the pickers were not re-read.
    EXPECT_EQ(全局().上次查询语句, 上次);
    EXPECT_EQ(外观(), 已查询);
    w->退出查询模式();
  }
}

TEST_F(历史查询测试, 静默标志按修改删除增加的次序一次清一个) {
  struct 情形 {
    int 修, 删, 增;
    int 后修, 后删, 后增;
    bool 有消息;
  };
  // With several flags set, one run clears only the first in the order 修改, 删除, 增加. For example,
  // {1,1,1} ends as {0,1,1} and {0,1,1} as {0,0,1}. Only the all-zero row shows the count message.
  const 情形 表[] = {
      {0, 0, 0, 0, 0, 0, true},  {1, 0, 0, 0, 0, 0, false}, {0, 1, 0, 0, 0, 0, false},
      {0, 0, 1, 0, 0, 0, false}, {1, 1, 1, 0, 1, 1, false}, {0, 1, 1, 0, 0, 1, false},
  };
  进入待查询();
  for (const 情形& c : 表) {
    SCOPED_TRACE(testing::Message() << c.修 << c.删 << c.增);
    消息.记录.clear();
    // Calling the end picker's handler directly returns the mode to waiting with printing
    // disabled, as a changed end would.
    w->日期框_终止_日期改变();  // back to waiting, 按钮_范围打印 disabled
    全局().修改后不提示 = c.修;
    全局().删除后不提示 = c.删;
    全局().增加后不提示 = c.增;
    点击(控件<QPushButton>(*w, "按钮_查找"));
    EXPECT_EQ(网格日期(*w), 查询);
    EXPECT_EQ(全局().修改后不提示, c.后修);
    EXPECT_EQ(全局().删除后不提示, c.后删);
    EXPECT_EQ(全局().增加后不提示, c.后增);
    EXPECT_EQ(消息.记录.size(), c.有消息 ? 1 : 0);
    // A quiet run does not enable printing, so the button stays disabled after the handler call
    // above.
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_范围打印")->isEnabled(), c.有消息);  // a quiet run leaves it as it was
  }
}

TEST_F(历史查询测试, 打印查询数据打印上次查询的各行) {
  // The report window reads its template from report.grf in the program directory.
  ASSERT_TRUE(QFile::copy(模板源文件(), 目录() + "/report.grf"));
  全局().打印按25号结算 = true;  // the settlement period must not win
  全局().打印按月末结算 = true;
  进入已查询();
  QString 语句;
  QStringList 日期;
  bool 模态 = false;
  打印查询数据([&](窗口_报表打印* r) {
    模态 = r->isModal();
    // The report engine's detail grid carries the query's own statement, not one built from either
    // settlement setting.
    语句 = 全局().报表对象->对象->detailGrid()->recordset()->querySql();
    for (const auto& row : r->打印显示器1->generated()->rows) 日期 << row.texts.value(0);
  });
  EXPECT_TRUE(模态);
  EXPECT_EQ(语句, "select * from [项目数据] where [日期]>=#2023/6/1# and [日期]<=#2023/6/5#order by [日期]");
  EXPECT_EQ(日期, 查询);
  // The flag stays 1 after the report window closes, and the window is gone from 报表窗口们.
  EXPECT_EQ(全局().按查询打印, 1);
  EXPECT_TRUE(报表窗口们().isEmpty());
  EXPECT_FALSE(控件<QPushButton>(*w, "按钮_打印五日报表")->isEnabled());
}

// The report of a query prints the two dates asked for under its title,
// whichever days hold a row, none included.
TEST_F(历史查询测试, 打印查询数据的表头印所查的两个日期) {
  ASSERT_TRUE(QFile::copy(模板源文件(), 目录() + "/report.grf"));
  struct 情形 { QDate 首, 末; QStringList 日期; QString 期间行; };
  // The period line shows the picked dates even when no row falls on them. Here 6-2 has no row,
  // and the second case has no rows at all.
  const 情形 表[] = {
      {QDate(2023, 6, 2), QDate(2023, 6, 6), {"2023-06-03", "2023-06-05", "2023-06-06"}, "2023-06-02 至 2023-06-06"},
      {QDate(2023, 6, 7), QDate(2023, 6, 11), {}, "2023-06-07 至 2023-06-11"},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.期间行.toStdString());
    点击(控件<QPushButton>(*w, "按钮_查找"));
    ASSERT_EQ(外观(), 待查询);
    置(控件<QDateTimeEdit>(*w, "日期框_开始"), c.首.year(), c.首.month(), c.首.day());
    置(控件<QDateTimeEdit>(*w, "日期框_终止"), c.末.year(), c.末.month(), c.末.day());
    点击(控件<QPushButton>(*w, "按钮_查找"));
    QStringList 日期, 表头;
    打印查询数据([&](窗口_报表打印* r) {
      const auto 结果 = r->打印显示器1->generated();
      for (const auto& row : 结果->rows) 日期 << row.texts.value(0);
      for (const auto& it : 结果->pages.value(0).items)
        if (it.role == reportengine::ItemRole::Box) 表头 << it.text;
    });
    EXPECT_EQ(日期, c.日期);
    // The period line is the second box on the first page.
    EXPECT_EQ(表头.value(1), c.期间行);
    点击(控件<QPushButton>(*w, "按钮_查找"));  // 退出查询
    ASSERT_EQ(外观(), 普通状态);
  }
}

TEST_F(历史查询测试, 开始日在终止日之后得空表格和空报表) {
  ASSERT_TRUE(QFile::copy(模板源文件(), 目录() + "/report.grf"));
  点击(控件<QPushButton>(*w, "按钮_查找"));
  置(控件<QDateTimeEdit>(*w, "日期框_开始"), 2023, 6, 5);
  置(控件<QDateTimeEdit>(*w, "日期框_终止"), 2023, 6, 1);
  // A start after the end still runs. The statement matches nothing, and the count of 0 is
  // reported like any other.
  点击(控件<QPushButton>(*w, "按钮_查找"));
  EXPECT_EQ(网格日期(*w), QStringList{});
  EXPECT_EQ(消息.文本们(), QStringList{"本次查询共为您找到了  0  条记录！"});
  ASSERT_TRUE(控件<QPushButton>(*w, "按钮_范围打印")->isEnabled());
  std::shared_ptr<const reportengine::GeneratedReport> 结果;
  打印查询数据([&](窗口_报表打印* r) { 结果 = r->打印显示器1->generated(); });
  ASSERT_TRUE(结果);
  EXPECT_TRUE(结果->notice.isEmpty()) << 结果->notice.toStdString();
  EXPECT_TRUE(结果->rows.isEmpty());
  QStringList 列标题;
  for (const auto& it : 结果->pages.value(0).items)
    if (it.role == reportengine::ItemRole::ColumnTitle) 列标题 << it.text;
  // There are 18 column titles: the date column first, then one for each of the 17 stored values.
  EXPECT_EQ(列标题.size(), 18);
  EXPECT_EQ(列标题.value(0), "   日   期");
  EXPECT_EQ(结果->toPlainText().trimmed(),
            "合  计\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00");
}

TEST_F(历史查询测试, 离开模式时五日报表按钮随权限) {
  // The inserted user gets 1 in every right except 打印五日报表, which takes the case's value. Each user
  // has a distinct name built from the case name.
  const QString 列 = "[用户管理],[设置单位名称],[数据备份],[数据恢复],[增加],[修改],[删除],[打印五日报表],[清空数据库]";
  struct 情形 { const char* 名; const char* 打印权; bool 用菜单; bool 期望可用; };
  const 情形 表[] = {{"with the right, button", "1", false, true}, {"with the right, menu", "1", true, true},
                     {"without, button", "0", false, false},      {"without, menu", "0", true, false}};
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    // Resetting clears the connection and the refresh callback, so both are set again before the
    // rights are applied.
    重置全局状态();
    全局().数据库连接 = &库;
    全局().刷新默认显示回调 = [this] { w->刷新默认显示(); };
    const QString 名 = QString("user%1").arg(c.名);
    ASSERT_TRUE(库.执行语句("insert into [用户信息] ([用户名],[密码]," + 列 + ") values ('" + 名 + "','" + 密码散列("1") +
                            "','1','1','1','1','1','1','1','" + c.打印权 + "','1')"));
    全局().当前用户名 = 名;
    w->应用用户权限();
    ASSERT_EQ(控件<QPushButton>(*w, "按钮_打印五日报表")->isEnabled(), c.期望可用);
    进入已查询();
    EXPECT_FALSE(控件<QPushButton>(*w, "按钮_打印五日报表")->isEnabled());
    if (c.用菜单) 控件<QAction>(*w, "菜单_退出查询")->trigger();
    else 点击(控件<QPushButton>(*w, "按钮_查找"));
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_打印五日报表")->isEnabled(), c.期望可用);
    // On leaving, the print button is enabled again in its clear-form role, whatever the rights.
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_范围打印")->isEnabled(), true);
  }
}

TEST_F(历史查询测试, 表格右键弹出菜单只在模式中有退出查询) {
  QTreeWidget* 表 = 控件<列表框>(*w, "超级列表框_数据显示");
  // The right button is pressed on the viewport of the grid, where the menu is requested.
  auto 右键 = [&] { QTest::mousePress(表->viewport(), Qt::RightButton, {}, QPoint(40, 40)); };
  auto 可见项 = [&] {
    QStringList r;
    for (QAction* a : 控件<QMenu>(*w, "菜单_右键")->actions())
      if (a->isVisible()) r << a->text();
    return r;
  };
  // Outside the mode nothing of the menu would show: it does not open at all,
  // so no unseen menu takes the next click or Esc.
  右键();
  EXPECT_EQ(可见项(), QStringList{});
  EXPECT_FALSE(控件<QMenu>(*w, "菜单_右键")->isVisible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  // The menu is hidden in case it had opened, so the next step starts with no popup either way.
  控件<QMenu>(*w, "菜单_右键")->hide();

  点击(控件<QPushButton>(*w, "按钮_查找"));
  // A timer tick makes the item visible before the right press, since nothing else shows it.
  w->时钟2_定时();
  右键();
  EXPECT_TRUE(控件<QMenu>(*w, "菜单_右键")->isVisible());
  EXPECT_EQ(可见项(), QStringList{"退出查询(&O)"});
  存截图(控件<QMenu>(*w, "菜单_右键"), "history-popup.png");
  // Choosing the item leaves the mode.
  QTest::keyClick(控件<QMenu>(*w, "菜单_右键"), Qt::Key_Down);
  QTest::keyClick(控件<QMenu>(*w, "菜单_右键"), Qt::Key_Return);
  EXPECT_EQ(外观(), 普通状态);
  EXPECT_FALSE(控件<QMenu>(*w, "菜单_右键")->isVisible());
}

TEST_F(历史查询测试, 模式中恢复后离开模式显示恢复的文件) {
  // The backup holds the fixture's days; a day added since is gone after the restore.
  备份数据库();
  const QStringList 备份们 = QDir(目录() + "/back").entryList(QDir::Files);
  ASSERT_EQ(备份们.size(), 1);
  // The file dialog's next answer is the backup made above, so 恢复数据库 restores it without asking.
  文件对话框.下一个文件 = 目录() + "/back/" + 备份们[0];
  struct 情形 { const char* 名; 模式外观 从; bool 先打印; };
  const 情形 表[] = {{"waiting", 待查询, false}, {"queried", 已查询, false}, {"queried and printed", 已查询, true}};
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    // The 6-2 row is added before each case and is absent from the backup, so the query after the
    // restore lists only 查询.
    ASSERT_TRUE(存入一天(库, "2023-06-02", QStringList(17, "2")));
    if (c.从 == 已查询) 进入已查询();
    else 进入待查询();
    if (c.先打印) 打印查询数据();
    ASSERT_EQ(外观(), c.从);
    ASSERT_EQ(w->历史查询状态(), 状态(c.从));
    消息.记录.clear();
    恢复数据库();
    // The first message asks whether a backup was made, and the second reports that the restore
    // has finished.
    ASSERT_EQ(消息.文本们(), (QStringList{"恢复数据之前，请先备份当前数据，请问你备份了吗？", "已完成恢复！"}));
    // Grid and buttons agree: the restored file's default view, out of the mode.
    EXPECT_EQ(外观(), 普通状态);
    EXPECT_EQ(网格日期(*w), 默认);
    EXPECT_EQ(全局().按查询打印, 0);
    // Querying again lists the restored file's days.
    进入已查询();
    EXPECT_EQ(网格日期(*w), 查询);
    w->退出查询模式();
  }
}

TEST_F(历史查询测试, 时钟2按标题显示或隐藏退出查询项) {
  // The timer runs at 100 ms, and 等到 polls for up to two seconds for the item to reach the wanted
  // visibility.
  控件<QTimer>(*w, "时钟2")->start(100);
  auto 等到 = [&](bool 可见) {
    QElapsedTimer t;
    t.start();
    while (控件<QAction>(*w, "菜单_退出查询")->isVisible() != 可见 && t.elapsed() < 2000) QTest::qWait(10);
    return 控件<QAction>(*w, "菜单_退出查询")->isVisible() == 可见;
  };
  点击(控件<QPushButton>(*w, "按钮_查找"));
  EXPECT_TRUE(等到(true));
  // Hidden by hand, the item can become visible again only by a timer tick.
  控件<QAction>(*w, "菜单_退出查询")->setVisible(false);  // so that only the timer can show it again
  点击(控件<QPushButton>(*w, "按钮_查找"));
  // The second click runs the query and the title becomes 退出查询, so the item stays in the mode. The
  // third click leaves the mode and hides it.
  EXPECT_TRUE(等到(true));  // 退出查询
  点击(控件<QPushButton>(*w, "按钮_查找"));
  EXPECT_TRUE(等到(false));
  控件<QTimer>(*w, "时钟2")->stop();
}

}  // namespace
