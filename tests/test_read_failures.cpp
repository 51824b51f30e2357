// Reads that fail: a check the engine cannot answer stores nothing, a damaged
// book is explained in steps the user can take from where they stand, and the
// status bar says the read failed while its box is open.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/全局状态.h"
#include "domain/用户权限.h"
#include "ledger_helpers.h"
#include "maintenance/单位名称.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"
#include "shell/窗口_主.h"
#include "users/窗口_用户管理.h"
#include "测试支持.h"
#include "界面操作.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

// Fixture for the read-failure tests: on top of the program-folder fixture, it writes the two
// settlement keys as "1" and "0" and fixes today at 2024-03-10 before each test.
class 读取失败测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    写配置("1", "0");
    置今天(2024, 3, 10);
  }

  // Every row of the three tables, every column, as text.
  QStringList 全库快照() {
    QStringList 用户列{"编号", "用户名", "密码"};
    // One column per entry of 用户权限, so a right added there is covered here without touching this
    // list.
    for (const 权限定义& 权 : 用户权限) 用户列 << QString::fromUtf8(权.列);
    const QList<QPair<QString, QStringList>> 表们{
        {"项目数据", QStringList{"编号", "日期"} + 十七列名()}, {"用户信息", 用户列}, {"单位名称", {"单位名称"}}};
    QStringList r;
    for (const auto& [表, 列们] : 表们) {
      // The rows are read in rowid order, so an unchanged table gives the same lines in the same
      // order each time.
      记录集 集 = 库.执行查询("select * from [" + 表 + "] order by rowid");
      EXPECT_FALSE(集.被拒绝()) << 表.toStdString();
      集.移到首记录();
      while (!集.已到末尾()) {
        QStringList 行{表};
        for (const QString& 列 : 列们) 行 << 字段转文本(集.读取字段(列));
        r << 行.join('|');
        集.移到下一条();
      }
      集.关闭记录集();
    }
    return r;
  }

  QString 本地库名() const { return QDir::toNativeSeparators(库文件()); }

  // What the user is told to do by hand with a damaged book.
  QString 手工恢复文本() const {
    const QString 夹 = QDir::toNativeSeparators(目录());
    const QString 备份 = QDir::toNativeSeparators(目录() + "/back");
    return "数据库文件 " + 本地库名() + " 已损坏，其中的数据无法读出。\n请这样用最近一次的备份恢复：\n1. 关闭本程序；\n"
           "2. 在文件夹 " + 备份 + " 中找到最新的备份文件（.ml），复制到文件夹 " + 夹 +
           "，改名为 ml.mdb，替换原有的文件（原有的文件可先另存一份）；\n3. 如果文件夹 " + 夹 +
           " 中还有 ml.mdb-journal 或 ml.mdb-wal，把它们删除；\n4. 重新启动本程序。\n"
           "恢复后，这个备份之后录入的数据需要重新录入。\n如果没有备份，请联系作者。";
  }
};

// A second connection holds an exclusive transaction, so the engine cannot answer the checks these
// commands make before they write. Each command must show exactly one "in use" box and change
// nothing.
TEST_F(读取失败测试, 别的程序占着文件时检查读不出就什么也不写) {
  打开数据库();
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "5")));
  ASSERT_TRUE(存入一天(库, "2024-03-07", QStringList(17, "7")));
  ASSERT_TRUE(库.执行语句("insert into [单位名称] ([单位名称]) values ('城关卫生院')"));
  ASSERT_TRUE(库.执行语句("insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],"
                         "[增加],[修改],[删除],[打印五日报表],[清空数据库]) "
                         "values ('bob','x','0','1','1','1','1','1','1','1','1')"));
  const QString 被占用 =
      "数据库文件 " + 本地库名() + " 正被其他程序使用，数据没有读出来。\n请关闭其他正在使用它的程序后再试。";

  // Each case readies its window, calls 占住 and presses the command. The
  // second program lets go when the 放开于-th box is shown: a write that
  // follows a failed read then goes through, unless nothing follows it.
  struct 情形 {
    const char* 名;
    // The number of recorded boxes at which the lock is released. With 1, the lock is dropped as
    // soon as the "in use" box shows, so any write that still followed would succeed and show up
    // in the snapshot.
    int 放开于;
    std::function<void(const std::function<void()>& 占住)> 做;
  };
  const 情形 表[] = {
      {"增加已存的一天", 1,
       [&](const std::function<void()>& 占住) {
         窗口_主 w;
         w.show();
         w.设置数据列表表头();
         w.刷新默认显示();
         控件<QDateTimeEdit>(w, "日期框_现日期")->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
         控件<QLineEdit>(w, "编辑框_挂号")->setText("9");
         占住();
         点击(控件<QPushButton>(w, "按钮_增加"));
       }},
      {"把一行改到别的行的日子", 2,
       [&](const std::function<void()>& 占住) {
         窗口_主 w;
         w.show();
         w.设置数据列表表头();
         w.刷新默认显示();
         // Selects the grid's first line and moves it to 2024-03-07, a day that is already stored,
         // so the edit has to read before it writes.
         点选网格行(w, 0);
         控件<QDateTimeEdit>(w, "日期框_现日期")->setDateTime(QDateTime(QDate(2024, 3, 7), QTime(0, 0)));
         占住();
         点击(控件<QPushButton>(w, "按钮_修改"));
       }},
      {"增加已有的用户名", 1,
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
         键入(w.编辑框_用户名, "bob");
         键入(w.编辑框_密码, "pw");
         键入(w.编辑框_确认密码, "pw");
         占住();
         QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
       }},
      {"删除最后一个能管理用户的账户", 1,
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         auto* 表 = w.超级列表框_显示用户;
         QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, 表->visualItemRect(表->topLevelItem(0)).center());
         占住();
         QTest::mouseClick(w.按钮_执行删除, Qt::LeftButton);
       }},
      {"拿走最后一个账户的用户管理权", 2,
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
         auto* 表 = w.超级列表框_显示用户;
         QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, 表->visualItemRect(表->topLevelItem(0)).center());
         // The first user must hold 用户管理 before the click that clears it, or the case would test
         // nothing.
         ASSERT_TRUE(w.选择框_用户管理->isChecked());
         QTest::mouseClick(w.选择框_用户管理, Qt::LeftButton);
         占住();
         QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
       }},
      {"再设一次单位名称", 1,
       [&](const std::function<void()>& 占住) {
         窗口_设置单位名称 w;
         w.show();
         w.编辑框_单位名称->clear();
         键入(w.编辑框_单位名称, "别的医院");
         占住();
         QTest::mouseClick(w.按钮_设置, Qt::LeftButton);
       }},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    QStringList 之前;
    数据库连接 别的程序;
    ASSERT_TRUE(别的程序.打开数据库(库文件(), 数据库密码()));
    bool 占着 = false;
    // Runs at each box. Once the count reaches 放开于 while the lock is held, it rolls back; 占着 turns
    // false only if the rollback succeeded.
    消息.显示时 = [&](const 消息记录&) {
      if (占着 && 消息.记录.size() == c.放开于) 占着 = !别的程序.执行语句("rollback");
    };
    // The snapshot is taken before the lock, while it can still be read. The messages are then
    // cleared so that only the command's own boxes are compared.
    c.做([&] {
      之前 = 全库快照();
      消息.记录.clear();
      占着 = 别的程序.执行语句("begin exclusive");
      ASSERT_TRUE(占着);
    });
    // If fewer boxes than 放开于 were shown, the lock is still held here and is released so the
    // snapshot after can read.
    if (占着) {
      ASSERT_TRUE(别的程序.执行语句("rollback"));
    }
    消息.显示时 = nullptr;
    // The engine's own box, and nothing stored after it.
    EXPECT_EQ(消息.记录, (QList<消息记录>{{被占用, 16, "错误"}}));
    EXPECT_EQ(全库快照(), 之前);
    EXPECT_TRUE(进程.启动过.isEmpty());
  }
}

// The backup is written before the file is closed and damaged, so it still holds the unit name.
// Following the steps by hand must bring that name back with no box at all.
TEST_F(读取失败测试, 登陆前的损坏说明是不用本程序也能做的步骤而且做了就好) {
  打开数据库();
  ASSERT_TRUE(库.执行语句("insert into [单位名称] ([单位名称]) values ('城关卫生院')"));
  ASSERT_TRUE(QDir(目录()).mkpath("back"));
  ASSERT_TRUE(库.备份到文件(目录() + "/back/2024-03-01 10-00-00.ml", 数据库密码()));
  库.关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "单位名称"));
  {
    窗口_主 w;
    w.show();
    登陆为("admin", QString());
    ASSERT_TRUE(w.初始化主窗口());
    ASSERT_FALSE(消息.记录.isEmpty());
    EXPECT_EQ(消息.记录[0], (消息记录{手工恢复文本(), 16, "错误"}));
    EXPECT_FALSE(消息.记录[0].文本.contains("系统维护"));
  }
  // The steps, as the user takes them with the program closed.
  重置全局状态();
  初始化全局状态();
  ASSERT_TRUE(QFile::remove(库文件()));
  ASSERT_TRUE(QFile::copy(目录() + "/back/2024-03-01 10-00-00.ml", 库文件()));
  // The sidecar files may not exist, so the result of each remove is ignored.
  for (const char* 旁 : {"-journal", "-wal"}) QFile::remove(库文件() + 旁);
  消息.记录.clear();
  窗口_主 w;
  w.show();
  登陆为("admin", QString());
  ASSERT_TRUE(w.初始化主窗口());
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(全局().用户单位名称, "城关卫生院");
}

using 读取失败死亡测试 = 读取失败测试;

// This runs in a child process. The hook exits with 7 if the first box is the hand-recovery text
// and with 8 if it is anything else; reaching the end with no box exits with 9.
TEST_F(读取失败死亡测试, 用户表损坏时登陆窗口的说明不指向登不进去的菜单) {
  ASSERT_TRUE(损坏页(库文件(), "用户信息"));
  const QString 期望 = 手工恢复文本();
  EXPECT_EXIT(
      {
        // The first box is the one the login window's list brings up.
        消息.显示时 = [&](const 消息记录& m) { std::_Exit(m == 消息记录{期望, 16, "错误"} ? 7 : 8); };
        窗口_主 w;
        w.show();
        w.初始化主窗口();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(7), "");
}

// Before login, a failed open gives the same hand steps. After login, the text points to the menu
// instead.
TEST_F(读取失败测试, 启动时打不开的损坏文件也给同样的步骤) {
  EXPECT_EQ(打开失败说明(打开失败原因::已损坏, 本地库名()), 手工恢复文本());
  // Inside the program, after the login, the menu can be reached.
  EXPECT_EQ(文件损坏说明(本地库名()), "数据库文件 " + 本地库名() +
                                         " 已损坏，其中的数据无法读出。\n请用最近一次的备份恢复数据（系统维护 → 数据恢复）。"
                                         "\n恢复后，这个备份之后录入的数据需要重新录入。");
}

TEST_F(读取失败测试, 登陆后的损坏说明只让有数据恢复权的用户去菜单) {
  打开数据库();
  for (const char* d : {"2024-02-27", "2024-03-01", "2024-03-05"}) ASSERT_TRUE(存入一天(库, d, QStringList(17, "3")));
  // Every right but one: the one that reaches "系统维护 → 数据恢复".
  QVector<bool> 权限(int(用户权限.size()), true);
  // Every right is set except the one whose column is 数据恢复.
  for (std::size_t i = 0; i < 用户权限.size(); ++i) 权限[int(i)] = QString::fromUtf8(用户权限[i].列) != "数据恢复";
  ASSERT_TRUE(库.执行语句(用户插入语句("clerk", 密码散列("1"), 权限)));
  库.关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "项目数据"));
  const QString 首行 = "数据库文件 " + 本地库名() + " 已损坏，其中的数据无法读出。\n";
  const QString 重录 = "\n恢复后，这个备份之后录入的数据需要重新录入。";
  struct 情形 { const char* 用户; QString 密码; QString 说明; };
  const 情形 表[] = {
      {"admin", QString(), "请用最近一次的备份恢复数据（系统维护 → 数据恢复）。" + 重录},
      {"clerk", "1", "请让有“数据恢复”权限的用户登陆本程序，用最近一次的备份恢复数据（系统维护 → 数据恢复）。" + 重录},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.用户);
    // State is reset for each user so that the second login does not inherit the first.
    重置全局状态();
    初始化全局状态();
    消息.记录.clear();
    窗口_主 w;
    w.show();
    登陆为(c.用户, c.密码);
    ASSERT_TRUE(w.初始化主窗口());
    // The grid's read of the bad page, right after the rights are applied.
    EXPECT_EQ(消息.记录, (QList<消息记录>{{首行 + c.说明, 16, "错误"}}));
  }
}

// The same damage is met in two ways: already present at start-up, or made while the window runs,
// by closing its connection, damaging the page, reopening it and refreshing.
TEST_F(读取失败测试, 损坏的提示开着时状态条已经说读取失败) {
  打开数据库();
  for (const char* d : {"2024-02-27", "2024-03-01", "2024-03-05"}) ASSERT_TRUE(存入一天(库, d, QStringList(17, "3")));
  库.关闭数据库();
  // An intact copy is kept, because each pass starts from it after the previous pass damaged the
  // live file.
  const QString 原件 = 库文件() + ".orig";
  ASSERT_TRUE(QFile::copy(库文件(), 原件));
  for (bool 启动时 : {true, false}) {
    SCOPED_TRACE(启动时 ? "start-up" : "running");
    重置全局状态();
    初始化全局状态();
    QFile::remove(库文件());
    ASSERT_TRUE(QFile::copy(原件, 库文件()));
    if (启动时) {
      ASSERT_TRUE(损坏页(库文件(), "项目数据"));
    }
    消息.记录.clear();
    QStringList 开着时;
    消息.显示时 = nullptr;
    窗口_主 w;
    w.show();
    登陆为("admin", QString());
    if (启动时) 消息.显示时 = [&](const 消息记录&) { 开着时 << w.状态条文本(0); };
    ASSERT_TRUE(w.初始化主窗口());
    if (!启动时) {
      w.显示记录总数();
      // Three rows are shown before the damage, so the later text can only come from the failed
      // read.
      ASSERT_EQ(w.状态条文本(0), "当前显示总计：3  条记录！");
      w.数据库().关闭数据库();
      ASSERT_TRUE(损坏页(库文件(), "项目数据"));
      ASSERT_TRUE(w.数据库().打开数据库(库文件(), 数据库密码()));
      消息.显示时 = [&](const 消息记录&) { 开着时 << w.状态条文本(0); };
      w.刷新默认显示();
    }
    消息.显示时 = nullptr;
    ASSERT_EQ(消息.记录.size(), 1);
    EXPECT_TRUE(消息.记录[0].文本.contains("已损坏"));
    EXPECT_EQ(开着时, QStringList{"数据读取失败！"});
    // Counting the records again must leave the failure text in place.
    w.显示记录总数();
    EXPECT_EQ(w.状态条文本(0), "数据读取失败！");
  }
}

}  // namespace
