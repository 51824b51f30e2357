// The database connection: Jet SQL on SQLCipher, record sets, typed reads.

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <optional>

#include "app/全局状态.h"
#include "domain/用户权限.h"
#include "platform/system/密码.h"
#include "tools/新建数据库.h"
#include "测试支持.h"
#include "故障文件系统.h"
#include "platform/system/设置.h"

namespace {

class 数据库连接测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
  }
  // Runs raw SQLite DDL on the open file (to make columns of unexpected types).
  void 原样执行(const QString& sql) { ASSERT_TRUE(库.执行语句(sql)) << sql.toStdString(); }
};

TEST_F(数据库连接测试, 每种语句形状都能执行) {
  // Seventeen figures close the bracket; with the date in front they fill the eighteen columns
  // that 列 names.
  const QString 十七 = "'1','2','3','4','5','6','7','8','9','45','10','11','12','23','68','13','81')";
  const QString 列 =
      "([日期],[挂号],[B超],[治疗],[多普勒],[手术],[化验],[其它],[心电图],[X光],[医疗收入合计],[人次],[中药],[西药],"
      "[药品收入合计],[医疗加药品总计收入],[防疫收入],[各项收入总合计])";
  // 行数 is checked only for queries; statements only have to succeed.
  struct 情形 { QString 语句; bool 是查询; int 行数; };
  // Rows run in order, and each leans on the ones before it. The select of every [用户名] expects 2:
  // the fixture's admin plus o'brien. The #2024/3/6#..#2024/3/10# range finds 0 while the only day
  // is 2024-03-05, and the same date finds 1 once the update has moved that day to 2024-03-06. The
  // closing select finds 0 after the delete of every row.
  const 情形 表[] = {
      {"insert into [项目数据] " + 列 + " values ('2024-03-05'," + 十七, false, 0},
      {"insert into [单位名称] ([单位名称]) values ('城关卫生院')", false, 0},
      {"insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],[增加],[修改],[删除],"
       "[打印五日报表],[清空数据库]) values ('o''brien','x','1','0','1','0','1','0','1','0','1')", false, 0},
      {"select * from [单位名称]", true, 1},
      {"select * from [用户信息] where [用户名]='admin'", true, 1},
      {"select [用户名] from [用户信息]", true, 2},
      {"select [密码] from [用户信息] where [用户名]='admin'", true, 1},
      {"select * from [用户信息]", true, 2},
      {"select * from [用户信息] where [编号]=1", true, 1},
      {"select [用户名] from [用户信息] where [用户名]='o''brien'", true, 1},
      {"select [日期] from [项目数据] where [日期]=#2024/3/5#", true, 1},
      {"select * from [项目数据] where [编号]=1", true, 1},
      {"select * from [项目数据] where [日期]>=#2024-2-26# and [日期]<=#2024-3-25#order by [日期]", true, 1},
      {"select * from [项目数据] where [日期]>=#2024/3/6# and [日期]<=#2024/3/10#order by [日期]", true, 0},
      {"update [项目数据] set [日期]='2024-03-06',[挂号]='5',[B超]='',[治疗]='',[多普勒]='',[手术]='',[化验]='',"
       "[其它]='',[心电图]='',[X光]='',[医疗收入合计]='5',[人次]='',[中药]='',[西药]='',[药品收入合计]='0',"
       "[医疗加药品总计收入]='5',[防疫收入]='',[各项收入总合计]='5' where [编号]=1", false, 0},
      {"select [日期] from [项目数据] where [日期]=#2024/3/6#", true, 1},
      {"update [用户信息] set [用户名]='o''brien',[密码]='y',[用户管理]='1',[设置单位名称]='1',[数据备份]='1',"
       "[数据恢复]='1',[增加]='1',[修改]='1',[删除]='1',[打印五日报表]='1',[清空数据库]='0' where [编号]=2", false, 0},
      {"delete * from [用户信息] where [编号]=2", false, 0},
      {"delete * from [项目数据] where [编号]=1", false, 0},
      {"DELETE * FROM [项目数据]", false, 0},
      {"select * from [项目数据]", true, 0},
  };
  // A query is judged by its row count and a statement by its result, so a wrongly converted date
  // shows up as a count off by one.
  for (const auto& c : 表) {
    SCOPED_TRACE(c.语句.toStdString());
    if (c.是查询) {
      记录集 集 = 库.执行查询(c.语句);
      EXPECT_EQ(集.行数(), c.行数);
    } else {
      EXPECT_TRUE(库.执行语句(c.语句));
    }
  }
}

TEST_F(数据库连接测试, 记录集的走法和空结果) {
  // The one figure given goes to 挂号, which the first read below expects back as "12.50" unchanged.
  ASSERT_TRUE(存入一天(库, "2024-03-05", {"12.50"}));
  ASSERT_TRUE(存入一天(库, "2024-03-06", {"7"}));
  记录集 集 = 库.执行查询("select * from [项目数据] where [日期]>=#2024-3-1# and [日期]<=#2024-3-31#order by [日期]");
  // It stands on the first row at once.
  EXPECT_EQ(读取文本字段(集, "挂号"), "12.50");
  // The read above has already used the first row, so the walk rewinds before it collects both
  // days in date order.
  集.移到首记录();
  QStringList 日期;
  while (!集.已到末尾()) {
    日期 << 字段转文本(集.读取字段("日期"));
    集.移到下一条();
  }
  EXPECT_EQ(日期, (QStringList{"2024-03-05", "2024-03-06"}));
  集.关闭记录集();

  // An empty table leaves the set at its end at once, and a read there still returns a typed empty
  // text.
  记录集 空 = 库.执行查询("select * from [单位名称]");
  EXPECT_TRUE(空.已到末尾());
  const 字段值 v = 空.读取字段("单位名称");
  EXPECT_EQ(v.类型, 字段类型::文本);
  EXPECT_EQ(v.值.toString(), "");
}

TEST_F(数据库连接测试, 引号内的井号和删除字样不被改写) {
  // A unit name that looks like Jet SQL is stored exactly as typed.
  const QString 名称 = "#2024/3/5# delete * from [项目数据] o'brien";
  // The name goes in through 引号内文本, and reading it back proves that nothing inside the quotes was
  // converted.
  ASSERT_TRUE(库.执行语句("insert into [单位名称] ([单位名称]) values ('" + 引号内文本(名称) + "')"));
  记录集 集 = 库.执行查询("select * from [单位名称]");
  EXPECT_EQ(读取文本字段(集, "单位名称"), 名称);
  // Text inside single or double quotes passes through 转换Jet语句 untouched.
  EXPECT_EQ(转换Jet语句("select '#2024/3/5#' , \"delete * from x\""), "select '#2024/3/5#' , \"delete * from x\"");
  // Outside quotes, "delete *" loses its star, and #2024/3/5# becomes the quoted ISO date
  // '2024-03-05' followed by a space.
  EXPECT_EQ(转换Jet语句("delete * from [a] where [d]=#2024/3/5#"), "delete from [a] where [d]='2024-03-05' ");
}

TEST_F(数据库连接测试, 键入的名字不能改变语句) {
  // Each name is quoted by 引号内文本, so each is compared whole with [用户名] and matches no user.
  for (const QString& 名字 : {QString("x' or '1'='1"), QString("admin'--"), QString("o'brien")}) {
    记录集 集 = 库.执行查询("select * from [用户信息] where [用户名]='" + 引号内文本(名字) + "'");
    EXPECT_TRUE(集.已到末尾()) << 名字.toStdString();
  }
  // Two statements in one text are refused as a whole.
  EXPECT_FALSE(库.执行语句("delete * from [用户信息]; delete * from [单位名称]"));
  // The admin row is still the only one, so neither half of the double statement ran.
  EXPECT_EQ(库.执行查询("select * from [用户信息]").行数(), 1);
}

TEST_F(数据库连接测试, 拒绝的语句和关闭的连接) {
  EXPECT_FALSE(库.执行语句("insert into [不存在] ([a]) values ('1')"));
  EXPECT_TRUE(库.执行查询("select * from [不存在]").已到末尾());
  // Once the connection is closed, a statement fails, a query gives a set already at its end, and
  // a text read from it gives "".
  库.关闭数据库();
  EXPECT_FALSE(库.已打开());
  EXPECT_FALSE(库.执行语句("DELETE * FROM [项目数据]"));
  记录集 集 = 库.执行查询("select * from [用户信息]");
  EXPECT_TRUE(集.已到末尾());
  EXPECT_EQ(读取文本字段(集, "用户名"), "");
}

TEST_F(数据库连接测试, 字段类型) {
  // The declared types of the columns decide how each field is typed on reading.
  原样执行("create table [t] ([编号] DOUBLE, [日期] TEXT, [是] YESNO, [文] TEXT, [时] DATETIME)");
  原样执行("insert into [t] ([编号],[日期],[是],[文],[时]) values (7.0,'随便','1','x','2024-03-05')");
  记录集 集 = 库.执行查询("select * from [t]");
  EXPECT_EQ(读取编号字段(集), 7);
  EXPECT_EQ(字段转文本(集.读取字段("日期")), "随便");  // 日期 takes any type
  EXPECT_TRUE(读取是否字段(集, "是"));
  EXPECT_EQ(集.读取字段("时").类型, 字段类型::日期时间);
  EXPECT_EQ(字段转日期时间(集.读取字段("时")), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  // 7.9 reads back as 7: the fraction is dropped, not rounded.
  原样执行("update [t] set [编号]=7.9");
  EXPECT_EQ(读取编号字段(库.执行查询("select * from [t]")), 7);
}

using 数据库连接死亡测试 = 数据库连接测试;

// Each read goes against the column's declared type and ends the process with code 3 and 类型不符.
// TEXT '1' fails as yes/no here, while the same '1' in a YESNO column passes above.
TEST_F(数据库连接死亡测试, 类型不符使程序停止) {
  原样执行("create table [r] ([用户管理] TEXT, [单位名称] INTEGER, [编号] TEXT)");
  原样执行("insert into [r] values ('1', 5, 'abc')");
  EXPECT_EXIT(读取是否字段(库.执行查询("select * from [r]"), "用户管理"), ::testing::ExitedWithCode(3), "类型不符");
  EXPECT_EXIT(读取文本字段(库.执行查询("select * from [r]"), "单位名称"), ::testing::ExitedWithCode(3), "类型不符");
  EXPECT_EXIT(读取编号字段(库.执行查询("select * from [r]")), ::testing::ExitedWithCode(3), "类型不符");
}

TEST_F(数据库连接测试, 引擎读不出的查询报错而拒绝的语句不报) {
  // Five days, 2019-04-08 to 2019-04-12, with d+7 zero-padded to two digits.
  for (int d = 1; d <= 5; ++d)
    ASSERT_TRUE(存入一天(库, QStringLiteral("2019-04-%1").arg(d + 7, 2, 10, QChar('0')), QStringList(17, "8")));
  // A table the engine refuses sets 被拒绝 but not 出错, and it raises no box.
  记录集 拒绝 = 库.执行查询("select * from [不存在]");
  EXPECT_TRUE(拒绝.被拒绝());
  EXPECT_FALSE(拒绝.出错());
  EXPECT_TRUE(消息.记录.isEmpty());

  库.关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "项目数据"));
  // Damaging a page of 项目数据 leaves the reopen succeeding, so the fault only shows on the range
  // read below.
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));  // the reopen reads no row: it does not see the page
  // This range covers exactly the five stored days, so the read reaches the damaged page.
  记录集 集 = 库.执行查询("select * from [项目数据] where [日期]>=#2019/4/8# and [日期]<=#2019/4/12#order by [日期]");
  EXPECT_TRUE(集.出错());
  EXPECT_TRUE(集.被拒绝());
  EXPECT_TRUE(集.已到末尾());
  ASSERT_EQ(消息.记录.size(), 1);
  EXPECT_EQ(消息.记录[0].文本, "数据库文件 " + QDir::toNativeSeparators(库文件()) +
                                   " 已损坏，其中的数据无法读出。\n请用最近一次的备份恢复数据（系统维护 → 数据恢复）。"
                                   "\n恢复后，这个备份之后录入的数据需要重新录入。");
  EXPECT_EQ(消息.记录[0].风格, 16);
  EXPECT_EQ(消息.记录[0].标题, "错误");
  // Rows of the other tables are still read.
  EXPECT_EQ(库.执行查询("select * from [用户信息]").行数(), 1);
  EXPECT_EQ(消息.记录.size(), 1);
}

// A read that fails says what the engine found, on the program's connection
// in a box and on the report's read-only one in 失败原因: a sound file that
// another program takes as the read gives up is busy, not a reason to restart.
TEST_F(数据库连接测试, 读不出时说引擎自己的原因) {
  for (int d = 1; d <= 5; ++d)
    ASSERT_TRUE(存入一天(库, QStringLiteral("2019-04-%1").arg(d, 2, 10, QChar('0')), QStringList(17, "8")));
  const QString 名 = QDir::toNativeSeparators(库文件());
  const QString 被占用 = "数据库文件 " + 名 + " 正被其他程序使用，数据没有读出来。\n请关闭其他正在使用它的程序后再试。";
  const QString 读错 = "读取数据库文件 " + 名 +
                       " 时出错（disk I/O error），数据没有读出来。\n请关闭本程序后重新启动；如果仍然出错，请联系作者。";
  // A second connection on the same file plays the other program; 占住 records whether its exclusive
  // hold succeeded.
  数据库连接 别的程序;
  ASSERT_TRUE(别的程序.打开数据库(库文件(), 数据库密码()));
  bool 占着 = false;
  const std::function<void()> 占住 = [&] {
    占着 = 别的程序.执行语句("begin exclusive");
    EXPECT_TRUE(占着);
  };
  struct 情形 {
    const char* 名;
    bool 先占住;
    std::function<故障规则()> 规则;
    QString 文本;
    打开失败原因 原因;
  };
  // The third case fails one read and then has the other program take the file, and the busy
  // reason wins over the read error.
  const 情形 表[] = {
      {"held before the query", true, nullptr, 被占用, 打开失败原因::被占用},
      {"a read fails on a sound file", false, [&] { return 读坏一次(库文件()); }, 读错, 打开失败原因::打不开},
      {"a read fails, then another program takes the file", false, [&] { return 读坏一次(库文件(), 占住); }, 被占用,
       打开失败原因::被占用},
  };
  for (const auto& c : 表) {
    // Each case runs on the program's connection and on a read-only one like the report's, which
    // reports only through 失败原因.
    for (bool 只读 : {false, true}) {
      SCOPED_TRACE(std::string(c.名) + (只读 ? ", read-only" : ""));
      数据库连接 报表的;
      if (只读) {
        ASSERT_TRUE(报表的.只读打开(库文件(), 数据库密码()));
      }
      数据库连接& 连 = 只读 ? 报表的 : 库;
      消息.记录.clear();
      if (c.先占住) 占住();
      {
        // The fault lives in this block only, so the reads after it go to the file untouched.
        std::optional<注入故障> 故障;
        if (c.规则) 故障.emplace(c.规则());
        EXPECT_TRUE(连.执行查询("select * from [项目数据]").出错());
      }
      EXPECT_EQ(连.失败原因(), c.原因);
      if (只读)
        EXPECT_TRUE(消息.记录.isEmpty());
      else
        EXPECT_EQ(消息.记录, (QList<消息记录>{{c.文本, 16, "错误"}}));
      // The hold is released before the check that the same connection reads again.
      if (占着) {
        ASSERT_TRUE(别的程序.执行语句("rollback"));
        占着 = false;
      }
      // After the failure, all five rows come back and 失败原因 returns to 无, so a failure does not
      // stick to the connection.
      EXPECT_EQ(连.执行查询("select * from [项目数据]").行数(), 5);
      EXPECT_EQ(连.失败原因(), 打开失败原因::无);
    }
  }
}

TEST(数据库打开, 缺失损坏和错误密码) {
  QTemporaryDir 目录;
  数据库连接 库;
  const QString 缺失 = 目录.path() + "/ml.mdb";
  // An open with the third argument true fails on a missing path and does not create the file.
  EXPECT_FALSE(库.打开数据库(缺失, 数据库密码(), true));
  EXPECT_FALSE(QFile::exists(缺失));  // never created by an open

  const QString 坏 = 目录.path() + "/bad.mdb";
  {
    QFile f(坏);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
  }
  // 4096 bytes of 'x' are not a database, and the open refuses them.
  EXPECT_FALSE(库.打开数据库(坏, 数据库密码()));

  const QString 好 = 目录.path() + "/good.mdb";
  ASSERT_TRUE(复制新数据库(好));
  // A wrong password fails and leaves the connection closed, and the right one then opens it.
  EXPECT_FALSE(库.打开数据库(好, "wrong-password"));
  EXPECT_FALSE(库.已打开());
  EXPECT_TRUE(库.打开数据库(好, 数据库密码()));
  EXPECT_EQ(库.执行查询("select * from [用户信息]").行数(), 1);
}

// A fresh ml.mdb changed through the program's own connection.
bool 改过的新库(const QString& 路径, const QStringList& 语句们) {
  数据库连接 库;
  if (!复制新数据库(路径) || !库.打开数据库(路径, 数据库密码())) return false;
  for (const QString& 语句 : 语句们)
    if (!库.执行语句(语句)) return false;
  return true;
}

// Each file is opened both with and without the third argument; both opens must fail, and the
// file's digest must stay the same.
TEST(数据库打开, 没有我们的表和列的文件打不开也不被改动) {
  struct 情形 { const char* 名; std::function<bool(const QString&)> 做; };
  const 情形 表[] = {
      {"0 bytes", [](const QString& f) { return 写到文件(f, {}); }},
      {"1 byte", [](const QString& f) { return 写到文件(f, "x"); }},
      {"our password, no table", [](const QString& f) { return 建别的库(f, "pragma user_version=7"); }},
      {"our password, tables of another program", [](const QString& f) {
         return 建别的库(f, "create table [项目] ([编号] INTEGER, [名称] TEXT)");
       }},
      {"a table missing", [](const QString& f) { return 改过的新库(f, {"drop table [单位名称]"}); }},
      {"a column missing", [](const QString& f) {
         return 改过的新库(f, {"drop table [用户信息]",
                               "create table [用户信息] ([编号] INTEGER PRIMARY KEY, [用户名] TEXT, [用户管理] YESNO)"});
       }},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    QTemporaryDir 目录;
    const QString 文件 = 目录.path() + "/ml.mdb";
    ASSERT_TRUE(c.做(文件));
    const QByteArray 之前 = 文件摘要(文件);
    数据库连接 库;
    EXPECT_FALSE(库.打开数据库(文件, 数据库密码(), true));
    EXPECT_FALSE(库.已打开());
    EXPECT_FALSE(库.打开数据库(文件, 数据库密码()));
    EXPECT_EQ(文件摘要(文件), 之前);
  }
  // Extra tables and columns do no harm.
  QTemporaryDir 目录;
  const QString 文件 = 目录.path() + "/ml.mdb";
  // An extra column on [单位名称] and an extra table still let the start-up open succeed.
  ASSERT_TRUE(改过的新库(文件, {"alter table [单位名称] add column [地址] TEXT", "create table [别的] (x)"}));
  数据库连接 库;
  EXPECT_TRUE(库.打开数据库(文件, 数据库密码(), true));
}

TEST(数据库打开, 写不进的文件当作打不开) {
  struct 情形 { const char* 名; mode_t 文件权限, 目录权限; };
  const 情形 表[] = {{"file read-only", 0444, 0755}, {"folder read-only", 0644, 0555}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    QTemporaryDir 目录;
    const QString 文件 = 目录.path() + "/ml.mdb";
    ASSERT_TRUE(复制新数据库(文件));
    const QByteArray 之前 = 文件摘要(文件);
    const QByteArray 本地文件 = 文件.toLocal8Bit(), 本地目录 = 目录.path().toLocal8Bit();
    // The child runs as nobody when we are root: the file must then be nobody's.
    if (geteuid() == 0) { ASSERT_EQ(chown(本地文件.constData(), 65534, 65534), 0); }
    ASSERT_EQ(chmod(本地文件.constData(), c.文件权限), 0);
    ASSERT_EQ(chmod(本地目录.constData(), c.目录权限), 0);
    // In the child, exit 5 means the privileges were not dropped, 6 a refused read-only open, 1 an
    // open that succeeded, and 2 a reason other than 没有权限.
    EXPECT_EXIT(
        {
          if (!降为普通用户()) std::_Exit(5);
          数据库连接 读;
          if (!读.只读打开(文件, 数据库密码())) std::_Exit(6);  // readable: only writing is refused
          读.关闭数据库();
          数据库连接 库;
          const bool 启动打开 = 库.打开数据库(文件, 数据库密码(), true);
          const 打开失败原因 启动原因 = 库.失败原因();
          const bool 再打开 = 库.打开数据库(文件, 数据库密码());
          if (启动打开 || 再打开) std::_Exit(1);
          std::_Exit(启动原因 == 打开失败原因::没有权限 && 库.失败原因() == 打开失败原因::没有权限 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
    // Write rights come back so the temporary folder and its file can be removed.
    ASSERT_EQ(chmod(本地目录.constData(), 0700), 0);
    ASSERT_EQ(chmod(本地文件.constData(), 0644), 0);
    EXPECT_EQ(文件摘要(文件), 之前);
  }
}

TEST(数据库打开, 满盘时原因是磁盘已满) {
  // A small disk of its own, filled up: needs the right to mount one.
  QTemporaryDir 目录;
  const QByteArray 挂点 = 目录.path().toLocal8Bit();
  // Mounting takes privileges; without them the case is skipped rather than failed.
  if (mount("tmpfs", 挂点.constData(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "cannot mount a small disk here";
  // The destructor unmounts at the end of the scope, including after a failed ASSERT.
  struct 卸下 {
    QByteArray 点;
    ~卸下() { umount(点.constData()); }
  } 卸下盘{挂点};
  const QString 文件 = 目录.path() + "/ml.mdb";
  ASSERT_TRUE(复制新数据库(文件));
  {
    QFile 填充(目录.path() + "/fill");
    ASSERT_TRUE(填充.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray 块(4096, 'f');
    // Unbuffered 4096-byte writes run until one comes up short, which leaves the 1 MB disk full.
    while (填充.write(块) == 块.size()) {
    }
  }
  数据库连接 库;
  const bool 打开 = 库.打开数据库(文件, 数据库密码(), true);
  const 打开失败原因 原因 = 库.失败原因();
  库.关闭数据库();
  EXPECT_FALSE(打开);
  EXPECT_EQ(原因, 打开失败原因::磁盘已满);
}

// The same without a disk of our own: the engine's writes fail as on a full
// disk, at the first byte or part-way, wherever the tests run.
TEST(数据库打开, 写盘失败时原因是磁盘已满而文件不变) {
  QTemporaryDir 目录;
  const QString 文件 = 目录.path() + "/ml.mdb";
  ASSERT_TRUE(复制新数据库(文件));
  const QByteArray 之前 = 文件摘要(文件);
  // The engine may write 0, 100 or 1000 bytes before its writes fail.
  for (long long 可写 : {0LL, 100LL, 1000LL}) {
    SCOPED_TRACE(可写);
    数据库连接 库;
    bool 打开;
    {
      注入故障 满(写满("", 可写));
      打开 = 库.打开数据库(文件, 数据库密码(), true);
      // The fault must actually have been hit, or the open's failure would prove nothing.
      EXPECT_GT(满.失败次数(), 0);
    }
    EXPECT_FALSE(打开);
    EXPECT_EQ(库.失败原因(), 打开失败原因::磁盘已满);
    EXPECT_FALSE(库.已打开());
    EXPECT_EQ(文件摘要(文件), 之前);
    // A failed open leaves neither a changed file nor a journal behind.
    EXPECT_FALSE(QFile::exists(文件 + "-journal"));
  }
  数据库连接 库;
  // Without the fault, the same file opens, so nothing was left half-written.
  EXPECT_TRUE(库.打开数据库(文件, 数据库密码(), true));
}

TEST(数据库打开, 是文件夹时说不是文件) {
  QTemporaryDir 目录;
  const QString 文件 = 目录.path() + "/ml.mdb";
  ASSERT_TRUE(QDir().mkdir(文件));
  数据库连接 库;
  // Both kinds of open, and the read-only one, give 不是文件, and the folder stays in place.
  for (bool 启动时 : {true, false}) {
    EXPECT_FALSE(库.打开数据库(文件, 数据库密码(), 启动时));
    EXPECT_EQ(库.失败原因(), 打开失败原因::不是文件);
  }
  EXPECT_FALSE(库.只读打开(文件, 数据库密码()));
  EXPECT_EQ(库.失败原因(), 打开失败原因::不是文件);
  // The explanation quotes the given path as it is.
  EXPECT_EQ(打开失败说明(打开失败原因::不是文件, "D:\\诊所\\ml.mdb"),
            "数据库文件 D:\\诊所\\ml.mdb 不是文件，而是一个文件夹。\n请把这个文件夹改名或移走，再把数据库文件放回原处。");
  EXPECT_TRUE(QFileInfo(文件).isDir());
}

TEST(新建数据库, 出厂密码超过六个字符时什么都不写) {
  struct 情形 { QString 密码; bool 可以; };
  // The login box takes six characters: a longer factory password locks admin out.
  const 情形 表[] = {{"1234567", false}, {"六个汉字的密码啊", false}, {"123456", true}, {"六个字密码", true}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.密码.toStdString());
    QTemporaryDir 目录;
    const QString 文件 = 目录.path() + "/ml.mdb";
    qputenv("TOLLVANE_FACTORY_PASSWORD", c.密码.toUtf8());
    QString 错误;
    const bool 建成 = 新建数据库文件(文件, &错误);
    // The variable is cleared before the checks, so a failed check cannot leave it set for later
    // tests.
    qunsetenv("TOLLVANE_FACTORY_PASSWORD");
    EXPECT_EQ(建成, c.可以) << 错误.toStdString();
    EXPECT_EQ(QFile::exists(文件), c.可以);
    if (!c.可以) { EXPECT_TRUE(错误.contains("TOLLVANE_FACTORY_PASSWORD")) << 错误.toStdString(); }
  }
}

// The one account of a new book holds every right the rights table lists.
TEST(新建数据库, 只有admin一个账户且有权限表的每个权限) {
  QTemporaryDir 目录;
  const QString 文件 = 目录.path() + "/ml.mdb";
  QString 错误;
  ASSERT_TRUE(新建数据库文件(文件, &错误)) << 错误.toStdString();
  数据库连接 库;
  ASSERT_TRUE(库.打开数据库(文件, 数据库密码()));
  记录集 集 = 库.执行查询("select * from [用户信息]");
  集.移到首记录();
  ASSERT_FALSE(集.已到末尾());
  EXPECT_EQ(读取文本字段(集, "用户名"), "admin");
  // The stored password is checked through 密码相符 rather than compared with the factory text.
  EXPECT_TRUE(密码相符(读取文本字段(集, "密码"), 出厂密码()));
  for (const 权限定义& 权 : 用户权限) EXPECT_TRUE(读取是否字段(集, QString::fromUtf8(权.列))) << 权.列;
  // A second move reaches the end, so admin is the only account.
  集.移到下一条();
  EXPECT_TRUE(集.已到末尾());
  集.关闭记录集();
}

}  // namespace
