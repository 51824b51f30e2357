// The grid of day rows, the settlement periods, the default view and the row
// count in the status bar.

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QStringEncoder>

#include "domain/结算方式.h"
#include "ledger_helpers.h"
#include "maintenance/默认显示方式.h"
#include "app/全局状态.h"
#include "users/窗口_登陆.h"
#include "platform/system/设置.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

// Tests of the main window's data grid: its eighteen headers and widths, the SQL that 取25号结算语句 and
// 取月末结算语句 build for the current date, and how 刷新默认显示 reads two keys from 1021.ini to pick one of
// those periods and fill the grid. 网格测试 uses the window w and database 库 from 主窗口夹具, seeds rows
// with 存入一天 (一天 gives seventeen cells with only the first set) and keys with 写配置, then reads the
// grid back through 网格日期 and 网格行. Message boxes are captured in 消息, and any modal window a refresh
// opens must be armed with 处理下一个模态窗口 before that call. 记录总数测试 builds its own window to watch timer
// 时钟1 write the row count.
QStringList 一天(const QString& 挂号) {
  QStringList r(17);
  r[0] = 挂号;
  return r;
}

class 网格测试 : public 主窗口夹具 {
 protected:
  // The "no keys" case removes the file through a slash path and rewrites it through this one,
  // then expects the error text rather than the missing one, so both must name the same file.
  QString 配置() const { return 目录() + "\\1021.ini"; }
  // Rows around today (10 March 2024) that tell the two periods apart.
  void 存入周边各天() {
    // For 10 March the 25th period is 02-26 to 03-25 and the month-end period 03-01 to 03-31, so
    // 02-25 and 04-01 fall in neither, 02-26 only in the first, 03-26 and 03-31 only in the
    // second.
    for (const char* d : {"2024-02-25", "2024-02-26", "2024-03-01", "2024-03-25", "2024-03-26", "2024-03-31",
                          "2024-04-01"})
      ASSERT_TRUE(存入一天(库, d, 一天(d)));
  }
  // Opens the settings window's road: records the order and closes it by Esc.
  void 关掉设置窗口(QStringList* 经过) {
    // Appending message text to the same list as the window name records which came first.
    消息.显示时 = [经过](const 消息记录& m) { *经过 << m.文本; };
    处理下一个模态窗口([经过](QWidget* m) {
      *经过 << (dynamic_cast<窗口_设置默认显示方式*>(m) ? "settings window" : "other window");
      // Esc closes the settings window so the modal loop ends and 刷新默认显示 can return.
      QTest::keyClick(m, Qt::Key_Escape);
    });
  }
};

TEST_F(网格测试, 十八列的标题和宽度) {
  const QTreeWidget* 表 = 控件<列表框>(*w, "超级列表框_数据显示");
  const char* 标题[18] = {"   日   期", "挂 号", "B 超", "治 疗", "多普勒", "手 术", "化 验", "其 它", "心电图",
                          "X 光", "医疗收入合计", "人 次", "中 药", "西 药", "药品收入合计", "医疗加药品总计收入",
                          "防疫收入", "各项收入总合计"};
  const int 宽[18] = {120, 100, 100, 100, 100, 100, 100, 100, 100, 100, 120, 100, 100, 100, 120, 160, 100, 150};
  ASSERT_EQ(表->columnCount(), 18);
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(表->headerItem()->text(i), QString::fromUtf8(标题[i])) << i;
    EXPECT_EQ(表->columnWidth(i), 宽[i]) << i;
  }
  EXPECT_EQ(表->geometry(), QRect(7, 191, 1016, 467));
  EXPECT_EQ(表->topLevelItemCount(), 0);
}

TEST_F(网格测试, 结算期的语句) {
  // The expected periods follow one rule: from day 26 on, the 25th period runs from the 26th of
  // this month to the 25th of the next, otherwise from the 26th of the previous month; e.g.
  // 2023-12-26 gives 2023-12-26 to 2024-1-25 and 2024-1-1 gives the same. February ends on 29 in
  // 2000 and 2024 but 28 in 2100.
  struct 情形 { int 年, 月, 日; const char* 二十五号首, *二十五号末, *月末首, *月末末; };
  const 情形 表[] = {
      {2024, 3, 25, "2024-2-26", "2024-3-25", "2024-3-1", "2024-3-31"},
      {2024, 3, 26, "2024-3-26", "2024-4-25", "2024-3-1", "2024-3-31"},
      {2024, 3, 1, "2024-2-26", "2024-3-25", "2024-3-1", "2024-3-31"},
      {2023, 12, 26, "2023-12-26", "2024-1-25", "2023-12-1", "2023-12-31"},
      {2023, 12, 31, "2023-12-26", "2024-1-25", "2023-12-1", "2023-12-31"},
      {2024, 1, 1, "2023-12-26", "2024-1-25", "2024-1-1", "2024-1-31"},
      {2024, 1, 25, "2023-12-26", "2024-1-25", "2024-1-1", "2024-1-31"},
      {2024, 2, 10, "2024-1-26", "2024-2-25", "2024-2-1", "2024-2-29"},
      {2023, 2, 28, "2023-2-26", "2023-3-25", "2023-2-1", "2023-2-28"},
      {2023, 2, 20, "2023-1-26", "2023-2-25", "2023-2-1", "2023-2-28"},
      {2000, 2, 27, "2000-2-26", "2000-3-25", "2000-2-1", "2000-2-29"},
      {2100, 2, 5, "2100-1-26", "2100-2-25", "2100-2-1", "2100-2-28"},
      {2024, 4, 30, "2024-4-26", "2024-5-25", "2024-4-1", "2024-4-30"},
      {2024, 11, 26, "2024-11-26", "2024-12-25", "2024-11-1", "2024-11-30"},
  };
  for (const auto& c : 表) {
    // Hours 0 and 23 show the period depends only on the date, not the time.
    for (int 时 : {0, 23}) {
      SCOPED_TRACE(QString("%1-%2-%3 %4h").arg(c.年).arg(c.月).arg(c.日).arg(时).toStdString());
      置今天(c.年, c.月, c.日, 时, 59);
      EXPECT_EQ(取25号结算语句(), 取日期范围语句(c.二十五号首, c.二十五号末));
      EXPECT_EQ(取月末结算语句(), 取日期范围语句(c.月末首, c.月末末));
    }
  }
  置今天(2024, 3, 10);
  // Dates carry no leading zeros and "order by" follows the closing # with no space.
  EXPECT_EQ(取25号结算语句(),
            "select * from [项目数据] where [日期]>=#2024-2-26# and [日期]<=#2024-3-25#order by [日期]");
  EXPECT_EQ(取月末结算语句(),
            "select * from [项目数据] where [日期]>=#2024-3-1# and [日期]<=#2024-3-31#order by [日期]");
}

TEST_F(网格测试, 默认显示按结算方式列出本期各行) {
  存入周边各天();
  ASSERT_TRUE(存入一天(库, "2024-03-05", {"12.50", "", "abc", "3", "", "", "", "", "", "15.5", "7", "1", "2", "3",
                                           "18.5", "0.5", "19"}));
  ASSERT_TRUE(存入一天(库, "2024-03-05", 一天("again")));  // a second row of a day is listed too
  struct 情形 { const char* 键1, *键2; QStringList 日期; };
  const QStringList 二十五号{"2024-02-26", "2024-03-01", "2024-03-05", "2024-03-05", "2024-03-25"};
  const QStringList 月末{"2024-03-01", "2024-03-05", "2024-03-05", "2024-03-25", "2024-03-26", "2024-03-31"};
  // 键1 "1" picks the 25th period whatever 键2 is; with 键1 "0" or empty and 键2 "1" the month-end
  // period is used.
  const 情形 表[] = {{"1", "0", 二十五号}, {"1", "1", 二十五号}, {"0", "1", 月末}, {"", "1", 月末}};
  for (const auto& c : 表) {
    SCOPED_TRACE(std::string(c.键1) + "/" + c.键2);
    写配置(c.键1, c.键2);
    w->刷新默认显示();
    EXPECT_EQ(网格日期(*w), c.日期);
  }
  EXPECT_TRUE(消息.记录.isEmpty());

  // Cells as stored, and the 编号 kept with each row.
  int 行 = -1, 另一行 = -1;
  // Six rows is the month-end listing left by the last case; the two 03-05 rows have no fixed
  // order, so they are found by their first cell.
  for (int i = 0; i < 6; ++i) {
    if (网格行(*w, i).value(1) == "12.50") 行 = i;
    if (网格行(*w, i).value(1) == "again") 另一行 = i;
  }
  ASSERT_GE(行, 0);
  ASSERT_GE(另一行, 0);
  EXPECT_EQ(网格行(*w, 行), (QStringList{"2024-03-05", "12.50", "", "abc", "3", "", "", "", "", "", "15.5", "7", "1",
                                          "2", "3", "18.5", "0.5", "19"}));
  // 编号 follows insertion order: the seven days get 1 to 7, so 03-01 is 3 and 03-31 is 6, and the
  // two 03-05 rows get 8 and 9.
  EXPECT_EQ(w->行编号(行), 8);
  EXPECT_EQ(w->行编号(另一行), 9);
  EXPECT_EQ(w->行编号(0), 3);  // 2024-03-01
  EXPECT_EQ(w->行编号(5), 6);  // 2024-03-31
}

TEST_F(网格测试, 配置文件丢失或未设方式时警告并打开设置窗口) {
  存入周边各天();
  写配置("1", "0");
  w->刷新默认显示();
  const QStringList 原有 = 网格日期(*w);
  // Mode "1"/"0" lists 02-26, 03-01 and 03-25.
  ASSERT_EQ(原有.size(), 3);

  const QString 丢失 = "系统文件丢失，请重新设置系统的默认显示方式！";
  const QString 错误 = "系统文件配置错误，请重新设置系统的默认显示方式,";
  struct 情形 { const char* 名; std::function<void()> 准备; QString 消息; };
  // Keys are matched as exact text: "01", "1.0" and "+1" fail like both "0", while empty 键1 passed
  // above.
  const 情形 表[] = {
      {"missing file", [&] { QFile::remove(目录() + "/1021.ini"); }, 丢失},
      {"both 0", [&] { 写配置("0", "0"); }, 错误},
      {"01 and 0", [&] { 写配置("01", "0"); }, 错误},
      {"1.0 and +1", [&] { 写配置("1.0", "+1"); }, 错误},
      {"no keys", [&] {
         QFile::remove(目录() + "/1021.ini");
         QStringEncoder gbk("GBK");
         写到文件(配置(), gbk.encode(QStringLiteral("[系统配置]\r\n")));
       }, 错误},
      {"other section", [&] {
         QFile::remove(目录() + "/1021.ini");
         ASSERT_TRUE(写配置项(配置(), "其它", "默认显示方式1", "1"));
       }, 错误},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    c.准备();
    QStringList 经过;
    关掉设置窗口(&经过);
    w->刷新默认显示();
    // The warning comes before the settings window opens.
    EXPECT_EQ(经过, (QStringList{c.消息, "settings window"}));
    ASSERT_EQ(消息.记录.size(), 1);
    EXPECT_EQ(消息.记录[0].风格, 16);
    EXPECT_EQ(消息.记录[0].标题, "警告");
    EXPECT_EQ(网格日期(*w), 原有);  // the grid is not touched
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The hook points at this iteration's 经过, which ends with it.
    消息.显示时 = nullptr;
  }
  // A hand-edited key with blanks around the digit: the INI reader drops them.
  QFile::remove(目录() + "/1021.ini");
  QStringEncoder gbk("GBK");
  写到文件(配置(), gbk.encode(QStringLiteral("[系统配置]\r\n默认显示方式1 =  1 \r\n默认显示方式2=0\r\n")));
  消息.记录.clear();
  w->刷新默认显示();
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(网格日期(*w), 原有);
}

TEST_F(网格测试, 配置文件属性设为38) {
  // -1 leaves the file as 写配置 wrote it; whatever the starting attribute, the refresh leaves it at
  // 38.
  for (int 原属性 : {-1, 33, 1 + 2 + 32, 38}) {
    SCOPED_TRACE(原属性);
    QFile::remove(目录() + "/1021.ini");
    写配置("0", "1");
    if (原属性 >= 0) { ASSERT_TRUE(置文件属性(配置(), 原属性)); }
    w->刷新默认显示();
    EXPECT_EQ(取文件属性(配置()), 38);
    EXPECT_TRUE(消息.记录.isEmpty());  // the keys are read all the same
  }
}

TEST_F(网格测试, 日期列照原样显示且编号可为实数) {
  ASSERT_TRUE(库.执行语句("drop table [项目数据]"));
  // 编号 becomes DOUBLE so fractional numbers can be stored.
  QString 建表 = "create table [项目数据] ([编号] DOUBLE, [日期] DATETIME";
  for (const QString& 列 : 十七列名()) 建表 += ", [" + 列 + "] TEXT";
  ASSERT_TRUE(库.执行语句(建表 + ")"));
  ASSERT_TRUE(存入一天(库, "2024-03-05 补记", 一天("1")));
  ASSERT_TRUE(存入一天(库, "2024-03-06", 一天("2")));
  ASSERT_TRUE(库.执行语句("update [项目数据] set [编号]=7.9 where [挂号]='1'"));
  ASSERT_TRUE(库.执行语句("update [项目数据] set [编号]=-3.0 where [挂号]='2'"));
  // Ordering by 挂号 fixes the row order for the checks below.
  w->填充数据列表("select * from [项目数据] order by [挂号]");
  EXPECT_EQ(网格日期(*w), (QStringList{"2024-03-05 补记", "2024-03-06"}));
  // 7.9 comes back as 7, so the fraction is dropped, not rounded.
  EXPECT_EQ(w->行编号(0), 7);
  EXPECT_EQ(w->行编号(1), -3);
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(网格测试, 语句无结果或被拒时表格为空且不提示) {
  存入周边各天();
  写配置("1", "0");
  w->刷新默认显示();
  ASSERT_FALSE(网格日期(*w).isEmpty());
  w->填充数据列表(取日期范围语句("2030-1-1", "2030-1-31"));
  EXPECT_TRUE(网格日期(*w).isEmpty());
  // Refilling first shows the failing statement clears a full grid rather than leaving it as it
  // was.
  w->刷新默认显示();
  w->填充数据列表("select * from [没有此表]");
  EXPECT_TRUE(网格日期(*w).isEmpty());
  // A failed statement empties the rows but keeps all eighteen columns.
  EXPECT_EQ(控件<列表框>(*w, "超级列表框_数据显示")->columnCount(), 18);
  EXPECT_TRUE(消息.记录.isEmpty());
}

using 网格死亡测试 = 网格测试;

// Either bad column type ends the process with code 3 and the quoted column name on stderr.
TEST_F(网格死亡测试, 金额列不是文本或编号不是数时程序停止) {
  struct 情形 { const char* 名; const char* 编号类型; const char* 挂号类型; const char* 改; const char* 列; };
  const 情形 表[] = {
      {"amount of a numeric type", "INTEGER", "DOUBLE", "update [项目数据] set [挂号]=12.5", "挂号"},
      {"编号 that is no number", "TEXT", "TEXT", "update [项目数据] set [编号]='abc'", "编号"},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    ASSERT_TRUE(库.执行语句("drop table if exists [项目数据]"));
    QString 建表 = QString("create table [项目数据] ([编号] %1, [日期] DATETIME").arg(c.编号类型);
    for (const QString& 列 : 十七列名()) 建表 += ", [" + 列 + "] " + (列 == "挂号" ? c.挂号类型 : "TEXT");
    ASSERT_TRUE(库.执行语句(建表 + ")"));
    ASSERT_TRUE(存入一天(库, "2024-03-05", 一天("1")));
    ASSERT_TRUE(库.执行语句(c.改));
    写配置("1", "0");
    EXPECT_EXIT(
        {
          w->刷新默认显示();
          std::_Exit(9);
        },
        ::testing::ExitedWithCode(3), std::string("“") + c.列 + "”");
  }
}

// The count in status part 0 needs the status bar that the start-up lays out.
class 记录总数测试 : public 程序目录夹具 {};

TEST_F(记录总数测试, 时钟1每秒显示表格行数) {
  写配置("0", "1");
  {
    数据库连接 写;
    ASSERT_TRUE(写.打开数据库(库文件(), 数据库密码()));
    for (const char* d : {"2024-03-01", "2024-03-09", "2024-03-31", "2024-04-01"})
      ASSERT_TRUE(存入一天(写, d, 一天("1")));
  }
  窗口_主 w;
  w.show();
  登陆为("admin");
  ASSERT_TRUE(w.初始化主窗口());
  // Nothing is written before the first tick.
  EXPECT_EQ(w.状态条文本(0), "");
  EXPECT_EQ(控件<QTimer>(w, "时钟1")->interval(), 1000);
  // The ticks themselves, without waiting a second for each.
  控件<QTimer>(w, "时钟1")->setInterval(1);
  auto 等一跳 = [&] {
    QSignalSpy 跳(控件<QTimer>(w, "时钟1"), &QTimer::timeout);
    // Gives up after two seconds, so a timer that never fires fails the test instead of hanging.
    return 跳.wait(2000);
  };
  ASSERT_TRUE(等一跳());
  // Mode "0"/"1" lists the three March rows, not 04-01.
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：3  条记录！");

  // The fill does not write the count; the next tick does.
  w.填充数据列表(取日期范围语句("2024-3-1", "2024-4-30"));
  // Filling alone leaves the old count in place.
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：3  条记录！");
  ASSERT_TRUE(等一跳());
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：4  条记录！");
  w.填充数据列表(取日期范围语句("2030-1-1", "2030-1-31"));
  ASSERT_TRUE(等一跳());
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：0  条记录！");
  // Status parts 1 and 2 stay empty.
  for (int i = 1; i < 3; ++i) EXPECT_EQ(w.状态条文本(i), "");
}

}  // namespace
