// A book that another program holds: a write it keeps out says so under its
// own failure text, and the totals on screen still follow the figures.

#include <sqlite3.h>

#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "app/全局状态.h"
#include "ledger_helpers.h"
#include "maintenance/单位名称.h"
#include "maintenance/数据库维护.h"
#include "platform/system/设置.h"
#include "users/窗口_用户管理.h"
#include "故障文件系统.h"
#include "测试支持.h"
#include "界面操作.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

class 占用测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    写配置("1", "0");
    置今天(2024, 3, 10);
    打开数据库();
    // The shorter wait of a reopen: every case here waits it out.
    库.关闭数据库();
    ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
    ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
    ASSERT_TRUE(存入一天(库, "2024-03-07", QStringList(17, "2")));
    ASSERT_TRUE(库.执行语句("insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],"
                           "[增加],[修改],[删除],[打印五日报表],[清空数据库]) "
                           "values ('bob','x','1','1','1','1','1','1','1','1','1')"));
    ASSERT_TRUE(别的程序.打开数据库(库文件(), 数据库密码()));
  }
  void TearDown() override {
    放开();
    别的程序.关闭数据库();
    程序目录夹具::TearDown();
  }

  // Another program takes the book: "begin immediate" lets reads through and
  // keeps writes out, "begin exclusive" keeps both out.
  void 占住(const char* 占法) {
    占着 = 别的程序.执行语句(占法);
    ASSERT_TRUE(占着);
  }
  void 放开() {
    if (占着) 占着 = !别的程序.执行语句("rollback");
  }
  QString 本地库名() const { return QDir::toNativeSeparators(库文件()); }
  // A main window on the fixture's book, its grid filled.
  static void 备好(窗口_主& w) {
    w.show();
    w.设置数据列表表头();
    w.刷新默认显示();
  }

  数据库连接 别的程序;
  bool 占着 = false;
};

TEST_F(占用测试, 别的程序占着文件时写不进的固定文本下说明原因) {
  备份数据库();
  const QStringList 备份们 = QDir(目录() + "/back").entryList(QDir::Files);
  ASSERT_EQ(备份们.size(), 1);
  const QString 备份 = 目录() + "/back/" + 备份们[0];
  const QString 原因 = "\n\n数据库文件 " + 本地库名() + " 正被其他程序使用。";
  const char* 读写都不让 = "begin exclusive";
  const char* 只让读 = "begin immediate";

  // Each case readies its window, calls 占住 and presses the command.
  struct 情形 {
    const char* 名;
    const char* 占法;
    消息记录 最后的框;
    std::function<void(const std::function<void()>& 占住)> 做;
  };
  const 情形 表[] = {
      {"增加", 只让读, {"Sorry! 你的数据无法增加！" + 原因, 16, "失败"},
       [&](const std::function<void()>& 占住) {
         窗口_主 w;
         备好(w);
         控件<QDateTimeEdit>(w, "日期框_现日期")->setDateTime(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
         控件<QLineEdit>(w, "编辑框_挂号")->setText("9");
         占住();
         点击(控件<QPushButton>(w, "按钮_增加"));
       }},
      {"修改", 只让读, {"Sorry! 修改失败！" + 原因, 16, "失败"},
       [&](const std::function<void()>& 占住) {
         窗口_主 w;
         备好(w);
         点选网格行(w, 0);
         占住();
         点击(控件<QPushButton>(w, "按钮_修改"));
       }},
      {"删除", 只让读, {"Sorry! 删除失败" + 原因, 16, "失败"},
       [&](const std::function<void()>& 占住) {
         窗口_主 w;
         备好(w);
         点选网格行(w, 0);
         占住();
         点击(控件<QPushButton>(w, "按钮_删除"));
       }},
      {"添加用户", 只让读, {"添加用户失败" + 原因, 64, QString()},
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
         键入(w.编辑框_用户名, "carol");
         键入(w.编辑框_密码, "pw");
         键入(w.编辑框_确认密码, "pw");
         占住();
         QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
       }},
      {"修改用户", 只让读, {"用户信息修改失败" + 原因, 0, QString()},
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         auto* 表 = w.超级列表框_显示用户;
         QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, 表->visualItemRect(表->topLevelItem(1)).center());
         占住();
         QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
       }},
      {"删除用户", 只让读, {"删除用户失败" + 原因, 0, QString()},
       [&](const std::function<void()>& 占住) {
         窗口_用户管理 w;
         w.show();
         auto* 表 = w.超级列表框_显示用户;
         QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, 表->visualItemRect(表->topLevelItem(1)).center());
         占住();
         QTest::mouseClick(w.按钮_执行删除, Qt::LeftButton);
       }},
      {"设置单位名称", 只让读, {"设置单位名称失败！" + 原因, 0, QString()},
       [&](const std::function<void()>& 占住) {
         窗口_设置单位名称 w;
         w.show();
         键入(w.编辑框_单位名称, "城关卫生院");
         占住();
         QTest::mouseClick(w.按钮_设置, Qt::LeftButton);
       }},
      {"清空数据库", 只让读, {"清空数据库失败！请自查原因……" + 原因, 64, "失败！"},
       [&](const std::function<void()>& 占住) {
         占住();
         清空项目数据();
       }},
      {"数据备份", 读写都不让, {"备份失败！" + 原因, 64, "Sorry!"},
       [&](const std::function<void()>& 占住) {
         置今天(2024, 3, 10, 11);  // a name of its own beside the first backup
         占住();
         备份数据库();
       }},
      {"数据恢复: the book cannot be kept aside", 读写都不让, {"temp" + 原因, 16, "错误"},
       [&](const std::function<void()>& 占住) {
         文件对话框.下一个文件 = 备份;
         窗口_主 w;
         占住();
         恢复数据库();
       }},
      {"数据恢复: taken once the book is kept aside", 只让读, {"back" + 原因, 16, "错误"},
       [&](const std::function<void()>& 占住) {
         文件对话框.下一个文件 = 备份;
         窗口_主 w;
         // The book kept in temp is written out in full: then the other
         // program takes the book, before the chosen content goes in.
         const QString 暂存 = 目录() + "/temp/ml.mdb";
         bool 已占 = false;
         注入故障 时机([&](文件操作 操作, const QString& 文件, long long) {
           if (操作 == 文件操作::同步 && 文件 == 暂存 && !已占) {
             已占 = true;
             占住();
           }
           return SQLITE_OK;
         });
         恢复数据库();
         EXPECT_TRUE(已占);
       }},
      {"数据恢复: taken as the loaded book is checked", 读写都不让, {"back" + 原因, 16, "错误"},
       [&](const std::function<void()>& 占住) {
         文件对话框.下一个文件 = 备份;
         窗口_主 w;
         // The chosen content is in (the book synced): the other program
         // takes the book at the next read, the check's.
         bool 已写 = false, 已占 = false;
         注入故障 时机([&](文件操作 操作, const QString& 文件, long long) {
           if (文件 != 库文件()) return SQLITE_OK;
           if (操作 == 文件操作::同步) 已写 = true;
           if (操作 == 文件操作::加锁 && 已写 && !已占) {
             已占 = true;
             占住();
           }
           return SQLITE_OK;
         });
         恢复数据库();
         EXPECT_TRUE(已占);
       }},
  };
  const QList<QStringList> 各行 = 库中各行(库);
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    消息.记录.clear();
    QByteArray 之前;
    c.做([&] {
      之前 = 文件摘要(库文件());
      占住(c.占法);
    });
    放开();
    ASSERT_FALSE(消息.记录.isEmpty());
    EXPECT_EQ(消息.记录.last(), c.最后的框);
    // Nothing reached the book after the other program took it, and the
    // failure is no damage: the book reads whole.
    EXPECT_EQ(文件摘要(库文件()), 之前);
    EXPECT_TRUE(库.检查完好());
    EXPECT_EQ(库中各行(库), 各行);
  }
  EXPECT_EQ(QDir(目录() + "/back").entryList(QDir::Files), 备份们);
}

TEST_F(占用测试, 别的程序占着文件时合计仍跟着屏幕上的数) {
  const QString 读不出 =
      "数据库文件 " + 本地库名() + " 正被其他程序使用，数据没有读出来。\n请关闭其他正在使用它的程序后再试。";
  struct 情形 {
    const char* 按钮;
    bool 选行;  // a stored day loaded (its stored totals on screen), or a new day
  };
  const 情形 表[] = {{"按钮_修改", true}, {"按钮_增加", false}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.按钮);
    消息.记录.clear();
    窗口_主 w;
    备好(w);
    if (c.选行) {
      点选网格行(w, 0);
      ASSERT_EQ(四个合计(w)[0], "1");
    } else {
      控件<QDateTimeEdit>(w, "日期框_现日期")->setDateTime(QDateTime(QDate(2024, 3, 9), QTime(9, 0)));
    }
    QLineEdit* 挂号 = 控件<QLineEdit>(w, "编辑框_挂号");
    挂号->setFocus(Qt::OtherFocusReason);
    挂号->selectAll();
    键入(挂号, "888");
    占住("begin exclusive");
    点击(控件<QPushButton>(w, c.按钮));
    放开();
    EXPECT_EQ(消息.记录, (QList<消息记录>{{读不出, 16, "错误"}}));
    // What the form's own recompute makes of the figures on screen.
    const QStringList 当时 = 四个合计(w);
    QTest::keyClick(挂号, Qt::Key_Return);
    EXPECT_EQ(四个合计(w), 当时);
    EXPECT_EQ(当时[0], c.选行 ? "896" : "888");
  }
}

// A book held for a moment at start-up is waited for from the first read on,
// as every later read and write of the program's connection waits.
TEST_F(占用测试, 启动时别的程序占一会儿就等它) {
  占住("begin exclusive");
  int 次 = 0;
  注入故障 放开时机([&](文件操作 操作, const QString& 文件, long long 级) {
    if (操作 == 文件操作::加锁 && 级 == SQLITE_LOCK_SHARED && 文件 == 库文件() && 占着 && ++次 == 3) 放开();
    return SQLITE_OK;
  });
  窗口_主 w;
  w.show();
  登陆为("admin", QString());
  EXPECT_TRUE(w.初始化主窗口());
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_FALSE(占着);
  EXPECT_EQ(全局().当前用户名, "admin");
}

using 占用死亡测试 = 占用测试;

// The rights of the user just logged in, unread because another program took
// the book: its box, then no command opened on a guess; never a stop that
// calls the book damaged.
TEST_F(占用死亡测试, 权限读不出时一个命令也不开) {
  const QString 读不出 =
      "数据库文件 " + 本地库名() + " 正被其他程序使用，数据没有读出来。\n请关闭其他正在使用它的程序后再试。";
  const auto 读权限 = [&] {
    全局().当前用户名 = "admin";
    窗口_主 w;
    占住("begin exclusive");
    w.应用用户权限();
    放开();
    bool 都关着 = true;
    for (const char* 名 : {"菜单_用户管理", "菜单_设置单位名称", "菜单_数据备份", "菜单_数据恢复", "按钮_增加",
                           "按钮_修改", "按钮_删除", "按钮_打印五日报表", "菜单_清空数据库"})
      都关着 = 都关着 && !w.findChild<QObject*>(名)->property("enabled").toBool();
    return 消息.记录 == QList<消息记录>{{读不出, 16, "错误"}} && 都关着 && 全局().无打印权限 == 1;
  };
  EXPECT_EXIT(std::_Exit(读权限() ? 7 : 8), ::testing::ExitedWithCode(7), "");
}

}  // namespace
