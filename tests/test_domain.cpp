// The program's rules apart from any window: the settlement mode and its
// period, the day row's columns and statements, its totals, and the rights.

#include <gtest/gtest.h>

#include "domain/日数据.h"
#include "domain/用户权限.h"
#include "domain/结算方式.h"
#include "platform/system/系统.h"
#include "测试支持.h"

namespace {

class 规则测试 : public 程序目录夹具 {};

// Each row writes the two keys and checks both flags and the mode: only the exact text "1" sets a
// flag ("1.0", "01" and "2" do not), and with both set the 25th wins.
TEST_F(规则测试, 结算方式按两个键读出且25号结算优先) {
  struct 情形 { const char* 键1, *键2; bool 二十五, 月末; 结算方式 方式; };
  const 情形 表[] = {
      {"1", "0", true, false, 结算方式::二十五号结算}, {"0", "1", false, true, 结算方式::月末结算},
      {"1", "1", true, true, 结算方式::二十五号结算},  {"0", "0", false, false, 结算方式::未设置},
      {"", "", false, false, 结算方式::未设置},        {"1.0", "01", false, false, 结算方式::未设置},
      {"2", "1", false, true, 结算方式::月末结算},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(std::string(c.键1) + "/" + c.键2);
    写配置(c.键1, c.键2);
    const 结算方式键 键 = 读取结算方式键();
    EXPECT_EQ(键.二十五号结算, c.二十五);
    EXPECT_EQ(键.月末结算, c.月末);
    EXPECT_EQ(读取结算方式(), c.方式);
  }
  // With the settings file deleted, reading gives 未设置, the same as two unset keys.
  ASSERT_TRUE(删除文件(配置文件路径()));
  EXPECT_EQ(读取结算方式(), 结算方式::未设置);
}

TEST_F(规则测试, 结算期的首末日和语句) {
  struct 情形 { QDate 今天; 结算方式 方式; QDate 首, 末; };
  // Under the 25th mode, 2024-03-25 closes the period that began 2024-02-26, and the 26th opens
  // the next one, so 2023-12-31 falls in 12-26..2024-01-25. Month-end gives the calendar month
  // (February 2024 ends on the 29th). 未设置 gives null dates.
  const 情形 表[] = {
      {QDate(2024, 3, 25), 结算方式::二十五号结算, QDate(2024, 2, 26), QDate(2024, 3, 25)},
      {QDate(2024, 3, 26), 结算方式::二十五号结算, QDate(2024, 3, 26), QDate(2024, 4, 25)},
      {QDate(2023, 12, 31), 结算方式::二十五号结算, QDate(2023, 12, 26), QDate(2024, 1, 25)},
      {QDate(2024, 1, 3), 结算方式::二十五号结算, QDate(2023, 12, 26), QDate(2024, 1, 25)},
      {QDate(2024, 2, 10), 结算方式::月末结算, QDate(2024, 2, 1), QDate(2024, 2, 29)},
      {QDate(2023, 12, 31), 结算方式::月末结算, QDate(2023, 12, 1), QDate(2023, 12, 31)},
      {QDate(2024, 3, 10), 结算方式::未设置, QDate(), QDate()},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.今天.toString(Qt::ISODate).toStdString() + " " + std::to_string(int(c.方式)));
    const 结算期 期 = 取结算期(c.方式, c.今天);
    EXPECT_EQ(期.首日, c.首);
    EXPECT_EQ(期.末日, c.末);
  }
  // The dates are written without zero padding between # marks, with no space before "order by";
  // 未设置 gives an empty statement.
  EXPECT_EQ(取结算期语句(结算方式::二十五号结算, QDate(2024, 1, 3)),
            "select * from [项目数据] where [日期]>=#2023-12-26# and [日期]<=#2024-1-25#order by [日期]");
  EXPECT_EQ(取结算期语句(结算方式::月末结算, QDate(2024, 2, 10)),
            "select * from [项目数据] where [日期]>=#2024-2-1# and [日期]<=#2024-2-29#order by [日期]");
  EXPECT_EQ(取结算期语句(结算方式::未设置, QDate(2024, 2, 10)), "");
}

TEST_F(规则测试, 日行的插入和修改语句与原有文本一致) {
  QStringList 文本;
  // The seventeen texts "1".."17" fill the columns after [日期] in order, so index 2 lands in [治疗].
  for (int i = 1; i <= 17; ++i) 文本 << QString::number(i);
  文本[2] = "it's";  // a quote is doubled
  const QString 值 = "1','2','it''s','4','5','6','7','8','9','10','11','12','13','14','15','16','17";
  EXPECT_EQ(日数据插入语句("2024-03-05", 文本),
            "insert into [项目数据] ([日期],[挂号],[B超],[治疗],[多普勒],[手术],[化验],[其它],[心电图],[X光],"
            "[医疗收入合计],[人次],[中药],[西药],[药品收入合计],[医疗加药品总计收入],[防疫收入],[各项收入总合计]) "
            "values ('2024-03-05','" + 值 + "')");
  // The update sets the same eighteen columns and picks the row by [编号].
  EXPECT_EQ(日数据修改语句("2024-03-05", 文本, 42),
            "update [项目数据] set [日期]='2024-03-05',[挂号]='1',[B超]='2',[治疗]='it''s',[多普勒]='4',[手术]='5',"
            "[化验]='6',[其它]='7',[心电图]='8',[X光]='9',[医疗收入合计]='10',[人次]='11',[中药]='12',[西药]='13',"
            "[药品收入合计]='14',[医疗加药品总计收入]='15',[防疫收入]='16',[各项收入总合计]='17' where [编号]=42");
  EXPECT_EQ(数据列表表头().size(), 18);
  EXPECT_EQ(数据列表表头().first(), "   日   期");
}

TEST_F(规则测试, 日数据的四个合计按分精确计算) {
  struct 情形 { 日数据 天; QStringList 合计; };
  // 从录入文本 takes the thirteen typed values: 挂号 to X光 at 0–8, then 人次, 中药, 西药 and 防疫收入 at 9–12.
  auto 天 = [](const QStringList& 十三) { return 日数据::从录入文本(十三); };
  const 情形 表[] = {
      {天({}), {"0", "0", "0", "0"}},
      // 人次 counts people, never money.
      {天({"1.005", "2.675", "", "", "", "", "", "", "", "99", "0.1", "0.2", "0.05"}), {"3.69", "0.3", "3.99", "4.04"}},
      {天({"12.5", "abc", "3", "", "", "", "", "", "", "7", "1", "2", "0.5"}), {"15.5", "3", "18.5", "19"}},
      {天({"9999999999999999.99", "0.01", "", "", "", "", "", "", "", "", "", "", "1"}),
       {"9999999999999999.99", "0", "9999999999999999.99", "9999999999999999.99"}},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.天[日列::挂号].toStdString());
    const 日数据合计 合 = c.天.计算合计();
    EXPECT_EQ((QStringList{合.医疗收入合计, 合.药品收入合计, 合.医疗加药品总计收入, 合.各项收入总合计}), c.合计);
    // The seventeen column texts keep the typed values and hold the four totals at positions 9,
    // 13, 14 and 16.
    const QStringList 列 = c.天.各列文本();
    ASSERT_EQ(列.size(), 17);
    EXPECT_EQ(列[0], c.天[日列::挂号]);
    EXPECT_EQ(列[9], c.合计[0]);
    EXPECT_EQ(列[10], c.天[日列::人次]);
    EXPECT_EQ(列[13], c.合计[1]);
    EXPECT_EQ(列[14], c.合计[2]);
    EXPECT_EQ(列[15], c.天[日列::防疫收入]);
    EXPECT_EQ(列[16], c.合计[3]);
  }
}

// Each typed column reaches the totals its table entry names, and through
// them the totals those name; no other total.
TEST_F(规则测试, 每个录入列只加进列表里它所计入的合计) {
  for (const 日数据列& 列 : 日数据各列) {
    if (列.种 == 列种::合计) continue;
    SCOPED_TRACE(列.字段);
    QStringList 期望(int(日列数), "0");
    // The expected totals follow each column's 计入 chain: 挂号 feeds 医疗收入合计, which feeds 医疗加药品总计收入,
    // which feeds 各项收入总合计, so all three show "1.01".
    for (std::optional<日列> 到 = 列.计入; 到; 到 = 日数据各列[列号(*到)].计入) 期望[int(列号(*到))] = "1.01";
    日数据 天;
    天[列.列] = "1.01";
    const QStringList 各列 = 天.各列文本();
    for (const 日数据列& 合计 : 日数据各列) {
      // Only the total columns are compared, since the typed column itself holds its own "1.01".
      if (合计.种 == 列种::合计) { EXPECT_EQ(各列[int(列号(合计.列))], 期望[int(列号(合计.列))]) << 合计.字段; }
    }
    const 日数据合计 合 = 天.计算合计();
    EXPECT_EQ((QStringList{合.医疗收入合计, 合.药品收入合计, 合.医疗加药品总计收入, 合.各项收入总合计}),
              (QStringList{期望[9], 期望[13], 期望[14], 期望[16]}));
  }
}

TEST_F(规则测试, 新用户的插入语句与原有文本一致) {
  // The nine rights are written as '1' or '0' in the order of the nine right columns after [密码],
  // and the quote in the name is doubled.
  EXPECT_EQ(用户插入语句("o'k", "hash", {true, false, true, false, true, false, true, false, true}),
            "insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],[增加],[修改],"
            "[删除],[打印五日报表],[清空数据库]) values ('o''k','hash','1','0','1','0','1','0','1','0','1')");
}

}  // namespace
