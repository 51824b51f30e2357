// The start-up road, the main window's frame and the ways the program ends.

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMenuBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTimer>
#include <QTreeWidget>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/数值文本.h"
#include "maintenance/重启程序.h"
#include "app/全局状态.h"
#include "app/程序目录锁.h"
#include "shell/启动程序.h"
#include "shell/窗口_主.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"
#include "users/窗口_登陆.h"
#include "ledger_helpers.h"
#include "测试支持.h"
#include "主窗口控件.h"

namespace {

class 启动测试 : public 程序目录夹具 {
 protected:
  // The base fixture's set-up runs first, then 写配置 with "1" and "0", so every window built in this
  // suite reads the same configuration.
  void SetUp() override {
    程序目录夹具::SetUp();
    写配置("1", "0");
  }
};

// Logging in as admin with an empty password lets the factory password fill in. After that, 初始化主窗口
// must leave the global state pointing at this window's own connection, and the unit label asks
// for a unit name because none is stored yet.
TEST_F(启动测试, 管理员登陆后主窗口就绪) {
  窗口_主 w;
  w.show();
  登陆为("admin", QString());  // the factory password fills in by itself
  ASSERT_TRUE(w.初始化主窗口());
  EXPECT_EQ(全局().当前用户名, "admin");
  EXPECT_EQ(全局().已登陆, 1);
  EXPECT_EQ(全局().数据库连接, &w.数据库());
  EXPECT_EQ(w.windowTitle(), "Tollvane");
  EXPECT_EQ(w.centralWidget()->size(), QSize(1028, 658));
  EXPECT_EQ(控件<QStatusBar>(w, "状态条_主")->geometry().top(), w.centralWidget()->geometry().bottom() + 1);
  EXPECT_EQ(控件<QLabel>(w, "透明标签_显示用户单位名称")->text(), "请先设置用户单位名称！");
  EXPECT_EQ(全局().用户单位名称, "");
  // The status bar has exactly four parts. The first three have fixed widths of 180, 300 and 365,
  // and the last part takes what is left.
  ASSERT_EQ(状态条部分(w).size(), 4);
  // The parts as laid out: left to right, each whole inside the window.
  QApplication::processEvents();
  const int 宽[3] = {180, 300, 365};
  // It starts at -1 so that a first part whose left edge is 0 still passes the strictly-greater
  // check. Each later part must begin right of the previous part's right edge, which keeps the
  // parts in order and keeps them from overlapping.
  int 上一右边 = -1;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    QLabel* 部分 = 状态条部分(w)[i];
    // The part's origin is mapped into window coordinates, so the bounds checks compare against
    // w's own width and height.
    const QRect r(部分->mapTo(&w, QPoint(0, 0)), 部分->size());
    EXPECT_TRUE(部分->isVisible());
    EXPECT_GT(r.left(), 上一右边);
    EXPECT_GE(r.left(), 0);
    EXPECT_LE(r.right(), w.width() - 1);
    EXPECT_LE(r.bottom(), w.height() - 1);
    if (i < 3) { EXPECT_EQ(r.width(), 宽[i]); }
    上一右边 = r.right();
  }
  QLabel* 用户部分 = 状态条部分(w)[3];
  // contentsRect leaves out the frame, so this checks that the user text itself fits in full.
  EXPECT_GE(用户部分->contentsRect().width(), 用户部分->fontMetrics().horizontalAdvance("当前用户：admin"));
  EXPECT_GE(用户部分->width(), 170);
  EXPECT_EQ(w.状态条文本(0), "");
  EXPECT_EQ(w.状态条文本(1), "");
  EXPECT_EQ(w.状态条文本(2), "");
  EXPECT_EQ(w.状态条文本(3), "当前用户：admin");
  // After start-up, 时钟1 ticks once a second and is running. 时钟2 has a 100 ms interval.
  EXPECT_EQ(控件<QTimer>(w, "时钟1")->interval(), 1000);
  EXPECT_EQ(控件<QTimer>(w, "时钟2")->interval(), 100);
  EXPECT_TRUE(控件<QTimer>(w, "时钟1")->isActive());
  EXPECT_EQ(w.focusWidget(), 控件<QLineEdit>(w, "编辑框_挂号"));
  EXPECT_EQ(控件<QTreeWidget>(w, "超级列表框_数据显示")->columnCount(), 18);
  EXPECT_TRUE(bool(全局().刷新默认显示回调));
  for (QObject* c : std::initializer_list<QObject*>{
           控件<QAction>(w, "菜单_用户管理"), 控件<QAction>(w, "菜单_设置单位名称"), 控件<QAction>(w, "菜单_数据备份"),
           控件<QAction>(w, "菜单_数据恢复"), 控件<QPushButton>(w, "按钮_增加"), 控件<QPushButton>(w, "按钮_修改"),
           控件<QPushButton>(w, "按钮_删除"), 控件<QPushButton>(w, "按钮_打印五日报表"),
           控件<QAction>(w, "菜单_清空数据库")})
    EXPECT_TRUE(c->property("enabled").toBool()) << c->objectName().toStdString();
  EXPECT_EQ(全局().无打印权限, 0);
  // The tick, without waiting a second for it.
  控件<QTimer>(w, "时钟1")->setInterval(1);
  // The spy is attached after the interval is shortened. wait returns at the first timeout, and by
  // then part 0 shows the record count, which is zero on this empty database.
  QSignalSpy 跳(控件<QTimer>(w, "时钟1"), &QTimer::timeout);
  ASSERT_TRUE(跳.wait(2000));
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：0  条记录！");
}

// A user holding no rights, with two unit rows stored. The label shows the first unit inserted,
// only the commands tied to rights are disabled, and 无打印权限 becomes 1.
TEST_F(启动测试, 没有任何权限的用户) {
  {
    // The inner scope closes this writing connection before the window opens the same file.
    数据库连接 写;
    ASSERT_TRUE(写.打开数据库(库文件(), 数据库密码()));
    // The stored password is 密码散列 of "1", so 登陆为("clerk", "1") below matches it.
    ASSERT_TRUE(写.执行语句("insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],[增加],"
                            "[修改],[删除],[打印五日报表],[清空数据库]) values ('clerk','" + 密码散列("1") +
                            "','0','0','0','0','0','0','0','0','0')"));
    ASSERT_TRUE(写.执行语句("insert into [单位名称] ([单位名称]) values ('第一医院')"));
    ASSERT_TRUE(写.执行语句("insert into [单位名称] ([单位名称]) values ('第二医院')"));
  }
  窗口_主 w;
  w.show();
  登陆为("clerk", "1");
  ASSERT_TRUE(w.初始化主窗口());
  EXPECT_EQ(控件<QLabel>(w, "透明标签_显示用户单位名称")->text(), "第一医院");
  for (QObject* c : std::initializer_list<QObject*>{
           控件<QAction>(w, "菜单_用户管理"), 控件<QAction>(w, "菜单_设置单位名称"), 控件<QAction>(w, "菜单_数据备份"),
           控件<QAction>(w, "菜单_数据恢复"), 控件<QPushButton>(w, "按钮_增加"), 控件<QPushButton>(w, "按钮_修改"),
           控件<QPushButton>(w, "按钮_删除"), 控件<QPushButton>(w, "按钮_打印五日报表"),
           控件<QAction>(w, "菜单_清空数据库")})
    EXPECT_FALSE(c->property("enabled").toBool()) << c->objectName().toStdString();
  EXPECT_EQ(全局().无打印权限, 1);
  // Commands tied to no right stay enabled, whatever rights the user holds.
  for (QAction* a : {控件<QAction>(w, "菜单_设置系统默认显示方式"), 控件<QAction>(w, "菜单_退出"),
                     控件<QAction>(w, "菜单_关于"), 控件<QAction>(w, "菜单_QQ对话")})
    EXPECT_TRUE(a->isEnabled());
  EXPECT_TRUE(控件<QPushButton>(w, "按钮_查找")->isEnabled());  // the history query is open to everyone
  EXPECT_TRUE(控件<QPushButton>(w, "按钮_范围打印")->isEnabled());
  EXPECT_EQ(w.状态条文本(3), "当前用户：clerk");
}

// One user is stored per right, named after that right and holding only it. For each such user,
// exactly that right's command must be enabled and every other right-bound command disabled.
TEST_F(启动测试, 每个权限只开它自己的命令) {
  struct 权限命令 { QString 权限, 命令; };
  const 权限命令 表[] = {
      {"用户管理", "菜单_用户管理"}, {"设置单位名称", "菜单_设置单位名称"}, {"数据备份", "菜单_数据备份"},
      {"数据恢复", "菜单_数据恢复"}, {"增加", "按钮_增加"},                 {"修改", "按钮_修改"},
      {"删除", "按钮_删除"},         {"打印五日报表", "按钮_打印五日报表"}, {"清空数据库", "菜单_清空数据库"},
  };
  const QStringList 人人可用 = {"菜单_设置系统默认显示方式", "菜单_退出", "菜单_关于", "菜单_QQ对话",
                              "按钮_查找", "按钮_范围打印", "透明标签_显示用户单位名称"};
  打开数据库();
  for (const auto& 有 : 表) {
    // For 删除, the columns list every right and the values hold '1' only in the 删除 position, '0'
    // elsewhere. The password 'x' is never checked because no login takes place here.
    QString 列 = "[用户名],[密码]", 值 = "'" + 有.权限 + "','x'";
    for (const auto& 项 : 表) {
      列 += ",[" + 项.权限 + "]";
      值 += 项.权限 == 有.权限 ? ",'1'" : ",'0'";
    }
    ASSERT_TRUE(库.执行语句("insert into [用户信息] (" + 列 + ") values (" + 值 + ")"));
  }
  for (const auto& 有 : 表) {
    SCOPED_TRACE(有.权限.toStdString());
    // Each round resets the global state and points it at the fixture's connection, so 应用用户权限
    // reads this user's row without any login dialog.
    重置全局状态();
    全局().数据库连接 = &库;
    全局().当前用户名 = 有.权限;  // the user holding only this right
    窗口_主 w;
    w.应用用户权限();
    for (const auto& 项 : 表) {
      // Commands are looked up by object name. Both QAction and QPushButton are checked through
      // the shared "enabled" property.
      const QObject* 命令 = w.findChild<QObject*>(项.命令);
      ASSERT_NE(命令, nullptr) << 项.命令.toStdString();
      EXPECT_EQ(命令->property("enabled").toBool(), 项.权限 == 有.权限) << 项.命令.toStdString();
    }
    for (const QString& 名 : 人人可用) {
      const QObject* 命令 = w.findChild<QObject*>(名);
      ASSERT_NE(命令, nullptr) << 名.toStdString();
      EXPECT_TRUE(命令->property("enabled").toBool()) << 名.toStdString();
    }
    // Only the 打印五日报表 right clears 无打印权限.
    EXPECT_EQ(全局().无打印权限, 有.权限 == "打印五日报表" ? 0 : 1);
  }
}

// Four broken database files. Each must make 初始化主窗口 return false and record exactly the listed
// messages, each with style 0 and a null title. The window must stay hidden, and no modal window
// may ever open.
TEST_F(启动测试, 打不开数据库时不出登陆窗口而说出原因) {
  const QString 文件 = QDir::toNativeSeparators(库文件());
  const QString 不是本程序的 =
      "无法连接数据库\n\n" + 文件 + " 不是本程序的数据库文件（或数据库密码不对，或文件开头已损坏）。";
  struct 情形 { const char* 名; std::function<bool(const QString&)> 准备; QStringList 消息; };
  const 情形 表[] = {
      {"缺失", [](const QString& f) { return QFile::remove(f); },
       {"数据库文件可能丢失！请联系作者！", "无法连接数据库"}},
      {"不是数据库", [](const QString& f) { QFile::remove(f); return 写到文件(f, QByteArray(5000, 'z')); }, {不是本程序的}},
      {"空文件", [](const QString& f) { QFile::remove(f); return 写到文件(f, {}); }, {不是本程序的}},
      {"没有我们的表", [](const QString& f) { QFile::remove(f); return 建别的库(f, "create table [项目] ([名称] TEXT)"); },
       {不是本程序的}},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    QFile::remove(库文件());
    // Each case starts from a fresh copy, which 准备 then breaks. For "缺失", 准备 deletes the copy
    // again.
    ASSERT_TRUE(复制新数据库(库文件()));
    ASSERT_TRUE(c.准备(库文件()));
    bool 出现模态窗口 = false;
    QObject 守卫;
    // 守卫 is given to the handler as its context object and is destroyed at the end of each round.
    处理下一个模态窗口([&](QWidget* m) { 出现模态窗口 = true; m->hide(); }, &守卫);  // hide: closing would end the run with 0
    窗口_主 w;
    w.show();
    EXPECT_FALSE(w.初始化主窗口());
    EXPECT_EQ(消息.文本们(), c.消息);
    for (const auto& m : 消息.记录) {
      EXPECT_EQ(m.风格, 0);
      EXPECT_TRUE(m.标题.isNull());
    }
    EXPECT_FALSE(w.isVisible());
    // A short wait gives any queued modal window time to appear before 出现模态窗口 is checked.
    QTest::qWait(50);
    EXPECT_FALSE(出现模态窗口);
  }
}

// A damaged file header, tested with and without a backup in back. The message always opens with
// the same first line, and the 手工恢复步骤 text follows only when a backup exists. Copying that backup
// over the file, as the steps direct, lets admin log in again with the unit name intact.
TEST_F(启动测试, 文件开头坏了而back里有备份时说出手工恢复的步骤) {
  {
    数据库连接 写;
    ASSERT_TRUE(写.打开数据库(库文件(), 数据库密码()));
    ASSERT_TRUE(写.执行语句("insert into [单位名称] ([单位名称]) values ('城关卫生院')"));
  }
  const QByteArray 原件 = 读文件(库文件());
  // The overwrite below replaces the 200 bytes starting at offset 200, so the file must be longer
  // than 400 bytes.
  ASSERT_GT(原件.size(), 400);
  const QString 备份 = 目录() + "/back/2024-03-01_10-00-00.ml";
  const QString 文件 = QDir::toNativeSeparators(库文件());
  struct 情形 { const char* 名; QByteArray 内容; };
  QByteArray 改写 = 原件;
  改写.replace(200, 200, QByteArray(200, char(0x5a)));
  QByteArray 随机(原件.size(), 0);
  // Together the three cases cover a partial overwrite, all zeros and noise, each the same size as
  // the intact file.
  for (char& b : 随机) b = char(QRandomGenerator::global()->bounded(256));
  const 情形 表[] = {{"第200到400字节被改写", 改写}, {"全是零", QByteArray(原件.size(), 0)}, {"随机字节", 随机}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    for (bool 有备份 : {false, true}) {
      SCOPED_TRACE(有备份 ? "back holds a backup" : "no backup");
      // back is emptied each round, so 有备份 alone decides whether the steps appear.
      QDir(目录() + "/back").removeRecursively();
      if (有备份) {
        ASSERT_TRUE(QDir(目录()).mkpath("back"));
        ASSERT_TRUE(写到文件(备份, 原件));
      }
      ASSERT_TRUE(写到文件(库文件(), c.内容));
      // Resetting and re-initialising the global state keeps flags and messages from the previous
      // round from carrying over.
      重置全局状态();
      初始化全局状态();
      消息.记录.clear();
      {
        窗口_主 w;
        w.show();
        EXPECT_FALSE(w.初始化主窗口());
      }
      // The first line stays; the steps follow only where there is a backup to take.
      const QString 首行 = "无法连接数据库\n\n" + 文件 + " 不是本程序的数据库文件（或数据库密码不对，或文件开头已损坏）。";
      // Exactly one message is expected, with style 0 and an empty title.
      EXPECT_EQ(消息.记录, (QList<消息记录>{{有备份 ? 首行 + "\n" + 手工恢复步骤(文件) : 首行, 0, {}}}));
    }
    // The steps, taken by hand with the program closed, bring the book back.
    ASSERT_TRUE(QFile::remove(库文件()));
    ASSERT_TRUE(QFile::copy(备份, 库文件()));
    重置全局状态();
    初始化全局状态();
    消息.记录.clear();
    窗口_主 w;
    w.show();
    登陆为("admin", QString());
    ASSERT_TRUE(w.初始化主窗口());
    EXPECT_TRUE(消息.记录.isEmpty());
    EXPECT_EQ(全局().用户单位名称, "城关卫生院");
  }
}

// One page is damaged after eleven days are stored, first the date index and then the table
// itself. Start-up still succeeds, but the first query that reads the page reports one style-16
// message titled 错误. The list stays empty, and the count reads 数据读取失败！ instead of zero records.
TEST_F(启动测试, 坏页在第一次读它的查询时说出而不显示零条记录) {
  // Eleven days of one month, so that the table and its index have pages of their own.
  打开数据库();
  for (int d = 1; d <= 11; ++d)
    ASSERT_TRUE(存入一天(库, QStringLiteral("2024-03-%1").arg(d, 2, 10, QChar('0')), QStringList(17, "12.5")));
  库.关闭数据库();
  const QString 损坏 = "数据库文件 " + QDir::toNativeSeparators(库文件()) +
                       " 已损坏，其中的数据无法读出。\n请用最近一次的备份恢复数据（系统维护 → 数据恢复）。"
                       "\n恢复后，这个备份之后录入的数据需要重新录入。";
  // The intact file is set aside, so each page's case starts from the same undamaged copy.
  const QString 原件 = 库文件() + ".orig";
  ASSERT_TRUE(QFile::copy(库文件(), 原件));
  for (const char* 页 : {"项目数据_日期", "项目数据"}) {
    SCOPED_TRACE(页);
    重置全局状态();
    QFile::remove(库文件());
    ASSERT_TRUE(QFile::copy(原件, 库文件()));
    ASSERT_TRUE(损坏页(库文件(), 页));
    消息.记录.clear();
    窗口_主 w;
    w.show();
    登陆为("admin", QString());
    ASSERT_TRUE(w.初始化主窗口());
    EXPECT_EQ(消息.记录, (QList<消息记录>{{损坏, 16, "错误"}}));
    EXPECT_EQ(控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItemCount(), 0);
    w.显示记录总数();
    EXPECT_EQ(w.状态条文本(0), "数据读取失败！");
  }
}

// The same failure, arising while the program runs. The count first reads 3. After the table page
// is damaged, 刷新默认显示 reports one style-16 message containing 已损坏, and the count switches to the
// failure text instead of showing 0.
TEST_F(启动测试, 运行中读不出的表格不显示零条记录) {
  打开数据库();
  for (const char* d : {"2024-02-27", "2024-03-01", "2024-03-05"})
    ASSERT_TRUE(存入一天(库, d, QStringList(17, "3")));
  库.关闭数据库();
  窗口_主 w;
  w.show();
  登陆为("admin", QString());
  ASSERT_TRUE(w.初始化主窗口());
  w.显示记录总数();
  EXPECT_EQ(w.状态条文本(0), "当前显示总计：3  条记录！");
  // The page goes bad while the program runs.
  w.数据库().关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "项目数据"));
  ASSERT_TRUE(w.数据库().打开数据库(库文件(), 数据库密码()));
  消息.记录.clear();
  w.刷新默认显示();
  ASSERT_EQ(消息.记录.size(), 1);
  EXPECT_EQ(消息.记录[0].风格, 16);
  EXPECT_TRUE(消息.记录[0].文本.contains("已损坏"));
  w.显示记录总数();
  EXPECT_EQ(w.状态条文本(0), "数据读取失败！");
}

TEST_F(启动测试, 错误的数据库密码) {
  // The variable is unset straight after 初始化主窗口 and before any check, so later tests keep the
  // default database password.
  qputenv("TOLLVANE_DB_PASSWORD", "another");
  窗口_主 w;
  w.show();
  const bool 打开 = w.初始化主窗口();
  qunsetenv("TOLLVANE_DB_PASSWORD");
  EXPECT_FALSE(打开);
  EXPECT_EQ(消息.文本们(), QStringList{"无法连接数据库\n\n" + QDir::toNativeSeparators(库文件()) +
                                      " 不是本程序的数据库文件（或数据库密码不对，或文件开头已损坏）。"});
}

// Another copy of the program, in a process of its own, holding the folder's
// lock; it lets go and ends after 放开毫秒, or waits to be killed when that is
// negative. Its process id, or -1 when it could not take the lock.
pid_t 另一个副本持锁(int 放开毫秒 = -1) {
  // The pipe carries one byte from child to parent: 'y' when the child took the lock, 'n'
  // otherwise. The parent therefore returns only once the lock state is settled.
  int 管道[2];
  if (pipe(管道) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(管道[0]);
    const char 拿到 = 锁定程序目录(0) ? 'y' : 'n';
    if (write(管道[1], &拿到, 1) != 1) _exit(1);
    if (放开毫秒 >= 0) {
      // The child sleeps, releases the lock through the program's own code, then leaves with
      // _exit, which skips the exit handlers it inherited from the test process.
      usleep(useconds_t(放开毫秒) * 1000);
      释放程序目录锁();
      _exit(0);
    }
    // With a negative delay the child pauses for ever, so only a signal ends it, and the lock file
    // is left behind as after a crash.
    for (;;) pause();
  }
  close(管道[1]);
  char 拿到 = 'n';
  // A failed fork returns -1 and is never read from.
  const bool 读到 = pid > 0 && read(管道[0], &拿到, 1) == 1;
  close(管道[0]);
  if (读到 && 拿到 == 'y') return pid;
  // A child that did not get the lock is reaped here, so it does not linger.
  if (pid > 0) waitpid(pid, nullptr, 0);
  return -1;
}

void 杀掉(pid_t pid) {
  // SIGKILL gives the child no chance to run its release code. waitpid then reaps it, so no live
  // process holds the lock afterwards.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// While another process holds the lock, 确认独自运行 returns false with one style-48 message titled 提示.
// Neither the folder listing nor the database digest changes. Once the holder is killed, the next
// call succeeds without a message.
TEST_F(启动测试, 同一文件夹的第二个副本不启动也不写任何东西) {
  const pid_t 第一个 = 另一个副本持锁();
  ASSERT_GT(第一个, 0);
  const QStringList 之前 = QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
  const QByteArray 库之前 = 文件摘要(库文件());
  const bool 可以 = 确认独自运行();
  // The holder is killed straight after the call, before any check that could end the test early.
  杀掉(第一个);
  EXPECT_FALSE(可以);
  EXPECT_EQ(消息.记录, (QList<消息记录>{{"本程序已经在此文件夹中运行，不能再启动一个。", 48, "提示"}}));
  EXPECT_EQ(QDir(目录()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), 之前);
  EXPECT_EQ(文件摘要(库文件()), 库之前);
  // The first copy has gone: the next start goes on, quietly.
  消息.记录.clear();
  EXPECT_TRUE(确认独自运行());
  EXPECT_TRUE(消息.记录.isEmpty());
}

// A killed holder leaves .Tollvane.lock on disk, yet the lock can be taken again, and releasing it
// removes the file.
TEST_F(启动测试, 崩溃的副本不把诊所锁在外面) {
  const pid_t 第一个 = 另一个副本持锁();
  ASSERT_GT(第一个, 0);
  EXPECT_FALSE(锁定程序目录(0));
  杀掉(第一个);  // as a crash: nothing of its own runs
  EXPECT_TRUE(QFile::exists(目录() + "/.Tollvane.lock"));
  EXPECT_TRUE(锁定程序目录(0));
  释放程序目录锁();
  EXPECT_FALSE(QFile::exists(目录() + "/.Tollvane.lock"));
}

// The holder lets go after 300 ms. An immediate try fails, but 确认独自运行 waits, then succeeds with no
// message. waitpid reaps the child after it exits on its own.
TEST_F(启动测试, 旧副本还在结束时新副本等它放开) {
  const pid_t 旧 = 另一个副本持锁(300);
  ASSERT_GT(旧, 0);
  EXPECT_FALSE(锁定程序目录(0));
  EXPECT_TRUE(确认独自运行());
  EXPECT_TRUE(消息.记录.isEmpty());
  waitpid(旧, nullptr, 0);
}

// A window on which 初始化主窗口 has not run: menu texts and names, the three menus in the bar, the
// hidden 退出查询, the separator in 系统设置, the button positions, the unit label geometry, and both
// timers stopped.
TEST(主窗口, 菜单和按钮) {
  窗口_主 w;
  struct 项 { QAction* 动作; const char* 标题; const char* 名称; };
  const 项 表[] = {
      {控件<QAction>(w, "菜单_用户管理"), "用户管理(&U)", "菜单_用户管理"},
      {控件<QAction>(w, "菜单_设置单位名称"), "设置单位名称(&M)", "菜单_设置单位名称"},
      {控件<QAction>(w, "菜单_设置系统默认显示方式"), "设置系统默认显示方式", "菜单_设置系统默认显示方式"},
      {控件<QAction>(w, "菜单_退出"), "退出(&X)", "菜单_退出"},
      {控件<QAction>(w, "菜单_数据备份"), "数据备份(&D)", "菜单_数据备份"},
      {控件<QAction>(w, "菜单_数据恢复"), "数据恢复(&H)", "菜单_数据恢复"},
      {控件<QAction>(w, "菜单_清空数据库"), "清空数据库", "菜单_清空数据库"},
      {控件<QAction>(w, "菜单_退出查询"), "退出查询(&O)", "菜单_退出查询"},
      {控件<QAction>(w, "菜单_关于"), "关于(&A)", "菜单_关于"},
      {控件<QAction>(w, "菜单_QQ对话"), "QQ对话(&D)", "菜单_QQ对话"},
  };
  for (const auto& x : 表) {
    EXPECT_EQ(x.动作->text(), QString::fromUtf8(x.标题));
    EXPECT_EQ(x.动作->objectName(), QString::fromUtf8(x.名称));
    if (x.动作 != 控件<QAction>(w, "菜单_退出查询")) {
      EXPECT_TRUE(x.动作->isEnabled());
    }  // a hidden action reads as disabled
  }
  QStringList 栏;
  for (QAction* a : w.menuBar()->actions())栏 << a->text();
  EXPECT_EQ(栏, (QStringList{"系统设置(&G)", "系统维护(&S)", "帮助(&H)"}));  // "右键" is never in the bar
  EXPECT_EQ(控件<QMenu>(w, "菜单_右键")->title(), "右键");
  EXPECT_FALSE(控件<QAction>(w, "菜单_退出查询")->isVisible());
  // 系统设置 holds five actions, counting the separator at index 3.
  EXPECT_EQ(控件<QMenu>(w, "菜单_系统设置")->actions().size(), 5);  // with its separator
  EXPECT_TRUE(控件<QMenu>(w, "菜单_系统设置")->actions()[3]->isSeparator());
  struct 钮 { QPushButton* b; const char* 标题; int 左; };
  for (const 钮& b :
       {钮{控件<QPushButton>(w, "按钮_增加"), "增加", 8}, 钮{控件<QPushButton>(w, "按钮_修改"), "修改", 128},
        钮{控件<QPushButton>(w, "按钮_删除"), "删除", 248},
        钮{控件<QPushButton>(w, "按钮_打印五日报表"), "打印五日报表", 368}}) {
    EXPECT_EQ(b.b->text(), QString::fromUtf8(b.标题));
    // The buttons' left edges step by 120 from 8: 8, 128, 248, 368.
    EXPECT_EQ(b.b->x(), b.左);
  }
  EXPECT_EQ(控件<QLabel>(w, "透明标签_显示用户单位名称")->geometry(), QRect(728, 136, 293, 49));
  EXPECT_FALSE(控件<QTimer>(w, "时钟1")->isActive());
  EXPECT_FALSE(控件<QTimer>(w, "时钟2")->isActive());
}

TEST_F(启动测试, 屏幕太窄时主窗口左移而大小不变) {
  struct 情形 { QRect 屏幕; int 左; };
  // Every row fits left = max(screen left, min(160, screen right edge − 1034)). For example, 1100
  // − 1034 = 66 and 1194 − 1034 = 160, while a 1024 screen starting at x 100 gives 90, which is
  // raised to 100.
  const 情形 表[] = {
      {{0, 0, 1280, 1024}, 160}, {{0, 0, 1194, 900}, 160}, {{0, 0, 1100, 800}, 66},
      {{0, 0, 1024, 768}, 0},    {{0, 0, 800, 600}, 0},    {{100, 0, 1024, 768}, 100},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.屏幕.width());
    设置屏幕可用区域(c.屏幕);
    窗口_主 w;
    w.show();
    EXPECT_EQ(w.pos(), QPoint(c.左, 0));
    EXPECT_EQ(w.centralWidget()->size(), QSize(1028, 658));
  }
}

TEST_F(启动测试, 日历弹出用中文的月份和星期而存的文本不变) {
  QLocale::setDefault(QLocale::c());  // as before the start sets it
  // Starting from the C locale, 初始化应用程序 turns the calendar popup's month and weekday names into
  // Chinese.
  初始化应用程序(*qApp);
  窗口_主 w;
  w.show();
  QDateTimeEdit* 日期框 = 控件<QDateTimeEdit>(w, "日期框_现日期");
  // The click lands 8 px in from the right edge at mid-height, where the arrow that opens the
  // popup sits.
  QTest::mouseClick(日期框, Qt::LeftButton, {}, QPoint(日期框->width() - 8, 日期框->height() / 2));  // the arrow
  QCalendarWidget* 日历 = 日期框->calendarWidget();
  ASSERT_NE(日历, nullptr);
  ASSERT_TRUE(日历->isVisible());
  // These are Qt's own object names for the calendar's month button and its day grid.
  auto* 月 = 日历->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(月, nullptr);
  EXPECT_EQ(月->text(), "三月");
  auto* 表 = 日历->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(表, nullptr);
  QStringList 星期;
  for (int 列 = 0; 列 < 表->model()->columnCount(); ++列) 星期 << 表->model()->index(0, 列).data().toString();
  // Only the last seven columns are compared, leaving out any column before the weekday names.
  EXPECT_EQ(星期.mid(星期.size() - 7), (QStringList{"周日", "周一", "周二", "周三", "周四", "周五", "周六"}));
  QTest::keyClick(日历, Qt::Key_Escape);
  // What the program stores and shows as its own texts keeps its form.
  EXPECT_EQ(日期框->text(), "2024-03-10");
  EXPECT_EQ(日期存储文本(日期框->date()), "2024-03-10");
  // Cents become text with the trailing zero dropped: 123456750 gives 1234567.5, and 文本到分 turns
  // 1234.5 back into 123450.
  EXPECT_EQ(分到文本(123456750), "1234567.5");
  EXPECT_EQ(文本到分("1234.5"), 123450);
}

// Names range from short to over-long, in Chinese and Latin, one of them without spaces. Each must
// keep the label's fixed geometry and appear whole. A name of up to 12 characters stays on one
// line under 24 px high, and one of 13 to 17 characters wraps to more than 30 px.
TEST_F(启动测试, 长的单位名称换行缩小而不截断) {
  const QString 名们[] = {
      "第一医院",
      "湖北省黄冈市浠水县兰溪镇中心卫生院",
      "湖北省黄冈市浠水县兰溪镇中心卫生院附属第一联合门诊部暨社区卫生服务中心",
      "Xishui County Lanxi Town Central Health Centre",
      "LanxizhenzhongxinweishengyuanFushumenzhenbu",
  };
  for (const QString& 名 : 名们) {
    SCOPED_TRACE(名.toStdString());
    {
      数据库连接 写;
      ASSERT_TRUE(写.打开数据库(库文件(), 数据库密码()));
      ASSERT_TRUE(写.执行语句("delete * from [单位名称]"));
      // 引号内文本 prepares the name for use inside the quoted SQL literal.
      ASSERT_TRUE(写.执行语句("insert into [单位名称] ([单位名称]) values ('" + 引号内文本(名) + "')"));
    }
    窗口_主 w;
    w.show();
    登陆为("admin", QString());
    ASSERT_TRUE(w.初始化主窗口());
    QLabel* 行 = 控件<QLabel>(w, "透明标签_显示用户单位名称");
    EXPECT_EQ(行->text(), 名);
    EXPECT_EQ(行->geometry(), QRect(728, 136, 293, 49));
    // Cut text runs into the label's edges; whole text stays inside them.
    const QRect 墨 = 墨迹范围(行, [](QRgb c) { return qGray(c) < 110; });
    ASSERT_FALSE(墨.isEmpty());
    EXPECT_GT(墨.left(), 0);
    EXPECT_LT(墨.right(), 行->width() - 1);
    EXPECT_GT(墨.top(), 0);
    EXPECT_LT(墨.bottom(), 行->height() - 1);
    if (名.size() <= 12) {
      EXPECT_LT(墨.height(), 24);  // a short name keeps one line
    } else if (名.size() <= 17) {
      EXPECT_GT(墨.height(), 30);  // a longer one takes two
    }
    存截图(&w, QStringLiteral("unit-%1.png").arg(名.size()), QRect(600, 120, 428, 80));
    // The reset gives the next name's window a fresh global state.
    重置全局状态();
    初始化全局状态();
  }
}

using 启动死亡测试 = 启动测试;

// Two children. The 退出 action must end the process with 0 before _Exit(9) is reached. Esc in
// 编辑框_挂号 must end the event loop with the window hidden. Exit code 7 means the window never became
// active, 8 that it stayed visible, and 9 the three-second timeout.
TEST_F(启动死亡测试, 退出菜单和Esc结束程序) {
  EXPECT_EXIT(
      {
        初始化全局状态();
        全局().当前用户名 = "admin";
        窗口_主 w;
        w.show();
        控件<QAction>(w, "菜单_退出")->trigger();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        窗口_主 w;
        w.show();
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w)) std::_Exit(7);
        QTimer::singleShot(3000, [] { std::_Exit(9); });
        QTimer::singleShot(0, [&w] { QTest::keyClick(控件<QLineEdit>(w, "编辑框_挂号"), Qt::Key_Escape); });
        qApp->exec();
        std::_Exit(w.isVisible() ? 8 : 0);
      },
      ::testing::ExitedWithCode(0), "");
}

// With the folder and file read-only, 初始化主窗口 must fail with the write-permission message and open
// no login window. The child exits with 7 only when all three checks hold, 1 otherwise, and 5 when
// it cannot drop root.
TEST_F(启动死亡测试, 写不进的数据库时不出登陆窗口) {
  // Run as nobody when we are root, for whom permission bits do not count.
  ASSERT_TRUE(QFile::setPermissions(目录(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                 QFile::ReadOther | QFile::ExeOther));
  ASSERT_TRUE(QFile::setPermissions(库文件(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
  EXPECT_EXIT(
      {
        if (!降为普通用户()) std::_Exit(5);
        bool 出现模态窗口 = false;
        处理下一个模态窗口([&](QWidget* m) { 出现模态窗口 = true; m->close(); });
        窗口_主 w;
        w.show();
        const bool 打开 = w.初始化主窗口();
        QTest::qWait(50);
        // 7, not 0: closing the login window ends the program with 0.
        const QString 应有 = "无法连接数据库\n\n没有写入权限：数据库文件 " + QDir::toNativeSeparators(库文件()) +
                             " 或它所在的文件夹是只读的。";
        std::_Exit(!打开 && !出现模态窗口 && 消息.文本们() == QStringList{应有} ? 7 : 1);
      },
      ::testing::ExitedWithCode(7), "");
  // Write permission on the folder is given back to its owner once the child has ended.
  ASSERT_TRUE(QFile::setPermissions(目录(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

TEST_F(启动死亡测试, 重启时把锁交给新副本) {
  // The old copy holds the lock until its very end; the new one must get it
  // the moment it is started.
  struct 试锁的进程 : 进程端口 {
    // The restart's launch is caught here. It tries the lock as the new copy would and exits 7 on
    // success or 8 on failure. Exit code 5 means this copy never took the lock in the first place.
    bool 启动(const QString&) override {
      QLockFile 新副本的锁(目录 + "/.Tollvane.lock");
      新副本的锁.setStaleLockTime(0);
      std::_Exit(新副本的锁.tryLock(0) ? 7 : 8);
    }
    bool 打开地址(const QString&) override { return false; }
    QString 目录;
  };
  EXPECT_EXIT(
      {
        if (!锁定程序目录(0)) std::_Exit(5);
        试锁的进程 进程;
        进程.目录 = 目录();
        设置进程端口(&进程);
        重启程序();
      },
      ::testing::ExitedWithCode(7), "");
}

// A seven-character factory password stops the start with exit code 2. The variable is named on
// stderr, and one style-16 box titled 错误 shows the 出厂密码问题 text. The database file is unchanged
// afterwards, and no SkinH_EL.dll is written.
TEST_F(启动死亡测试, 出厂密码超过六个字符时不启动) {
  const QByteArray 之前 = [&] {
    QFile f(库文件());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }();
  char 名[] = "Tollvane";
  // argc is 1, and the second slot stays null.
  char* 参数[2] = {名};
  // Said on stderr, and in an error box for whoever started it from a desktop.
  EXPECT_EXIT(
      {
        qputenv("TOLLVANE_FACTORY_PASSWORD", "1234567");
        QTimer::singleShot(3000, [] { std::_Exit(9); });  // a login window would wait for ever
        消息.显示时 = [](const 消息记录& m) {
          // The box is echoed to stderr, so the parent can match it in the death-test pattern.
          std::fprintf(stderr, "box style=%d error-title=%d same-text=%d\n", m.风格, int(m.标题 == "错误"),
                       int(m.文本 == 出厂密码问题()));
        };
        std::_Exit(启动程序(1, 参数));
      },
      ::testing::ExitedWithCode(2), "TOLLVANE_FACTORY_PASSWORD[^\n]*\nbox style=16 error-title=1 same-text=1\n");
  QFile f(库文件());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), 之前);
  EXPECT_FALSE(QFile::exists(目录() + "/SkinH_EL.dll"));
}

// Pressing and releasing the login dialog's 标签2 must end the program with 0 before _Exit(9) is
// reached.
TEST_F(启动死亡测试, 登陆窗口取消结束程序) {
  EXPECT_EXIT(
      {
        窗口_主 w;
        w.show();
        处理下一个模态窗口([](QWidget* m) {
          auto* d = dynamic_cast<窗口_登陆*>(m);
          QTest::mousePress(d->标签2, Qt::LeftButton);
          QTest::mouseRelease(d->标签2, Qt::LeftButton);
        });
        w.初始化主窗口();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "");
}

// 初始化全局状态 creates 报表对象 with an empty inner 对象 and with 已登陆 and 按查询打印 at 0. 释放全局状态 clears the three
// strings and the object, and a second call leaves them that way.
TEST(全局状态, 释放只做一次且清空文字) {
  重置全局状态();
  初始化全局状态();
  ASSERT_TRUE(全局().报表对象);
  EXPECT_FALSE(全局().报表对象->对象);
  EXPECT_EQ(全局().已登陆, 0);
  EXPECT_EQ(全局().按查询打印, 0);
  全局().用户单位名称 = "a";
  全局().当前用户名 = "b";
  全局().上次查询语句 = "c";
  释放全局状态();
  EXPECT_TRUE(全局().用户单位名称.isEmpty());
  EXPECT_TRUE(全局().当前用户名.isEmpty());
  EXPECT_TRUE(全局().上次查询语句.isEmpty());
  EXPECT_FALSE(全局().报表对象);
  释放全局状态();  // a second run does nothing
  重置全局状态();
}

}  // namespace
