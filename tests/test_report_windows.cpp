// The settlement-mode notice and the report window.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "domain/结算方式.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/report.h"
#include "platform/system/设置.h"
#include "report/窗口_当前结算方式.h"
#include "report/窗口_报表打印.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "tools/新建数据库.h"
#include "测试支持.h"
#include "主窗口控件.h"

using namespace reportengine;

namespace {

// Deletes every open report window, so that counts and state start from zero in the next case or
// test.
void 关掉报表窗口() {
  for (窗口_报表打印* w : 报表窗口们()) delete w;
}

// Takes the texts of the first page's Box items. value(0) gives an empty page when none was
// generated, so the list is then empty.
QStringList 表头文本(const GeneratedReport& 报表) {
  QStringList r;
  for (const PageItem& it : 报表.pages.value(0).items)
    if (it.role == ItemRole::Box) r << it.text;
  return r;
}

// Takes the first text of each data row, which is its date.
QStringList 各行日期(const GeneratedReport& 报表) {
  QStringList r;
  for (const DataRow& row : 报表.rows) r << row.texts.value(0);
  return r;
}

class 五日报表测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
    ASSERT_TRUE(QFile::copy(模板源文件(), 目录() + "/report.grf"));
    全局().用户单位名称 = "青山镇卫生院";
    全局().当前用户名 = "王会计";
    // Today is 2024-03-10: 25号结算 2024-2-26..2024-3-25, the month 2024-3-1..2024-3-31.
    for (const char* 日 : {"2024-02-25", "2024-02-26", "2024-03-01", "2024-03-25", "2024-03-26", "2024-04-01"})
      ASSERT_TRUE(存入一天(库, 日, QStringList(17, "10.00")));
  }
  // Report windows are closed before the parent fixture tears down the folder and the database.
  void TearDown() override {
    关掉报表窗口();
    程序目录夹具::TearDown();
  }
};

}  // namespace

// The order of precedence is query, then the 25th, then month end, then the template's own query.
// For example, with 按查询 0 and both flags set, 2024-2-26..2024-3-25 keeps 02-26, 03-01 and 03-25.
TEST_F(五日报表测试, 语句按查询二十五号月末的次序选择) {
  const QString 查询语句 = 取日期范围语句("2024/2/25", "2024/2/26");
  struct 情形 {
    const char* 名;
    int 按查询;
    bool 按25, 按月末;
    QString 期望语句;  // empty: the template's own
    QStringList 期望日期;
  };
  const QList<情形> 情形们 = {
      {"query wins over both", 1, true, true, 查询语句, {"2024-02-25", "2024-02-26"}},
      {"25 wins over month", 0, true, true,
       "select * from [项目数据] where [日期]>=#2024-2-26# and [日期]<=#2024-3-25#order by [日期]",
       {"2024-02-26", "2024-03-01", "2024-03-25"}},
      {"month", 0, false, true,
       "select * from [项目数据] where [日期]>=#2024-3-1# and [日期]<=#2024-3-31#order by [日期]",
       {"2024-03-01", "2024-03-25", "2024-03-26"}},
      // The template's own query: the clock's calendar month.
      {"no flag keeps the template's", 0, false, false, "", {"2024-03-01", "2024-03-25", "2024-03-26"}},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    全局().按查询打印 = c.按查询;
    全局().上次查询语句 = 查询语句;
    全局().打印按25号结算 = c.按25;
    全局().打印按月末结算 = c.按月末;
    QString 语句;
    // The function reports true only when it chose a statement, and it leaves 语句 empty otherwise.
    EXPECT_EQ(选择五日报表语句(&语句), !c.期望语句.isEmpty());
    EXPECT_EQ(语句, c.期望语句);

    窗口_报表打印 窗口;
    // Building the window hands the statement to the report's recordset. With no statement, the
    // recordset keeps the template's query with its {month-first}/{month-last} placeholders.
    Recordset* 记录 = 全局().报表对象->对象->detailGrid()->recordset();
    EXPECT_EQ(记录->querySql(), c.期望语句.isEmpty() ? "select * from [项目数据] where [日期]>=#{month-first}# and "
                                                     "[日期]<=#{month-last}# order by [日期]"
                                                   : c.期望语句);
    const auto 结果 = 窗口.打印显示器1->generated();
    EXPECT_TRUE(结果->notice.isEmpty()) << 结果->notice.toStdString();
    EXPECT_EQ(各行日期(*结果), c.期望日期);
  }
}

// Under the title: the period the report covers, whichever of its days hold
// a row, none included; a template edited in the program folder with the
// same fields shows it too. The PDF's name follows.
TEST_F(五日报表测试, 表头印所查的期间而不论哪几天有行) {
  struct 情形 {
    const char* 名;
    int 按查询;
    QDate 查首, 查末;
    bool 按月末;
    QDate 今天;
    QByteArray 期间行写法;  // empty: the shipped template's
    QString 期间行;
    QStringList 日期;
    QString 文件名;
  };
  const QDate 三月十日(2024, 3, 10);
  const QList<情形> 情形们 = {
      {"25: rows on both ends", 0, {}, {}, false, 三月十日, {}, "2024-02-26 至 2024-03-25",
       {"2024-02-26", "2024-03-01", "2024-03-25"}, "五日报表_2024-02-26_2024-03-25.pdf"},
      {"month: no row on its last day", 0, {}, {}, true, 三月十日, {}, "2024-03-01 至 2024-03-31",
       {"2024-03-01", "2024-03-25", "2024-03-26"}, "五日报表_2024-03-01_2024-03-31.pdf"},
      {"month without a row", 0, {}, {}, true, QDate(2024, 6, 10), {}, "2024-06-01 至 2024-06-30", {},
       "五日报表_2024-06-01_2024-06-30.pdf"},
      {"query: rows inside", 1, QDate(2024, 2, 20), QDate(2024, 2, 27), false, 三月十日, {},
       "2024-02-20 至 2024-02-27", {"2024-02-25", "2024-02-26"}, "五日报表_2024-02-20_2024-02-27.pdf"},
      {"query without a row", 1, QDate(2024, 5, 1), QDate(2024, 5, 5), false, 三月十日, {},
       "2024-05-01 至 2024-05-05", {}, "五日报表_2024-05-01_2024-05-05.pdf"},
      {"an edited template", 0, {}, {}, true, 三月十日, "期间：{first:日期}～{last:日期}",
       "期间：2024-03-01～2024-03-31", {"2024-03-01", "2024-03-25", "2024-03-26"},
       "五日报表_2024-03-01_2024-03-31.pdf"},
  };
  const QByteArray 原模板 = 读文件(模板源文件());
  // The shipped template must contain the period line, or the replace below would silently do
  // nothing.
  ASSERT_TRUE(原模板.contains("text = {first:日期} 至 {last:日期}\n"));
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    QByteArray 模板 = 原模板;
    if (!c.期间行写法.isEmpty()) 模板.replace("{first:日期} 至 {last:日期}\n", c.期间行写法 + "\n");
    QFile::remove(目录() + "/report.grf");
    ASSERT_TRUE(写到文件(目录() + "/report.grf", 模板));
    // Today is set per case. The June case has no stored rows, yet it still gets 06-01 至 06-30.
    置今天(c.今天.year(), c.今天.month(), c.今天.day());
    全局().按查询打印 = c.按查询;
    // The query case supplies both the statement and its first and last days. The title uses the
    // days, even when no row falls on them.
    全局().上次查询语句 = 取日期范围语句(日期查询文本(c.查首), 日期查询文本(c.查末));
    全局().上次查询首日 = c.查首;
    全局().上次查询末日 = c.查末;
    // Exactly one settlement flag is set in each case.
    全局().打印按25号结算 = !c.按月末;
    全局().打印按月末结算 = c.按月末;
    窗口_报表打印 窗口;
    const auto 结果 = 窗口.打印显示器1->generated();
    EXPECT_TRUE(结果->notice.isEmpty()) << 结果->notice.toStdString();
    EXPECT_EQ(各行日期(*结果), c.日期);
    // Entry 1 is the period line, since the first Box is the title.
    EXPECT_EQ(表头文本(*结果).value(1), c.期间行);
    EXPECT_EQ(结果->pdfName, c.文件名);
  }
}

// The string is compared byte for byte. In the C++ literal, "\\\\" is two backslashes between the
// folder and ml.mdb, and the password appears twice.
TEST_F(五日报表测试, 连接串逐字节并指向程序目录下的数据库) {
  const QString 密码 = 数据库密码();
  const QString 期望 =
      "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=" + 密码 +
      ";User ID=Admin;Data Source=/opt/ledger\\\\ml.mdb;Mode=Share Deny None;Extended Properties=;"
      "Jet OLEDB:System database=;Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=" + 密码 +
      ";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;Jet OLEDB:Global Partial Bulk Ops=2;"
      "Jet OLEDB:Global Bulk Transactions=1;Jet OLEDB:New Database Password=;Jet OLEDB:Create System Database=False;"
      "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
      "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False";
  EXPECT_EQ(五日报表连接串("/opt/ledger"), 期望);
  const ConnectionSettings 设置 = parseConnectionString(五日报表连接串("/opt/ledger"));
  // Parsing gives back the data source, which 本地路径 maps to the file under the given folder.
  EXPECT_EQ(本地路径(设置.dataSource), QDir::fromNativeSeparators("/opt/ledger/ml.mdb"));
  EXPECT_EQ(设置.password, 密码);

  // The window hands the program folder's string to the record set, which opens that file.
  窗口_报表打印 窗口;
  // The string built for the program folder reaches the recordset, which then reads the fixture's
  // rows.
  EXPECT_EQ(全局().报表对象->对象->detailGrid()->recordset()->connectionString(), 五日报表连接串(目录()));
  EXPECT_EQ(窗口.打印显示器1->generated()->rows.size(), 3);
}

TEST_F(五日报表测试, 程序目录和密码里的分号与引号不截断连接串) {
  struct 情形 {
    const char* 名;
    QString 子目录, 密码;
  };
  const QList<情形> 情形们 = {
      {"semicolon in the folder", "诊所;二楼", ""},
      {"quotes in the folder", "王\"大夫\"的'账'", ""},
      {"all three in both", "a;b\"c'd", "p;w\"d'x"},
      {"blanks at the ends of the password", "账本", " kt.=~.46 "},
  };
  // The environment value is saved so it can be restored after each case, whether it was unset or
  // set.
  const QByteArray 原密码 = qgetenv("TOLLVANE_DB_PASSWORD");
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    // Only the cases that give a password set it, before the new file is made and opened.
    if (!c.密码.isEmpty()) qputenv("TOLLVANE_DB_PASSWORD", c.密码.toUtf8());
    const QString 程序目录 = 目录() + "/" + c.子目录;
    ASSERT_TRUE(QDir().mkpath(程序目录));
    QString 错误;
    ASSERT_TRUE(新建数据库文件(程序目录 + "/ml.mdb", &错误)) << 错误.toStdString();
    {
      数据库连接 库2;
      ASSERT_TRUE(库2.打开数据库(程序目录 + "/ml.mdb", 数据库密码()));
      ASSERT_TRUE(存入一天(库2, "2024-03-05", QStringList(17, "1.5")));
    }
    ASSERT_TRUE(QFile::copy(模板源文件(), 程序目录 + "/report.grf"));
    // Points the program at the subfolder, so the window reads that folder's template and file.
    设置程序目录(程序目录);

    const ConnectionSettings 设置 = parseConnectionString(五日报表连接串(程序目录));
    // The data source comes back whole, with the separator still attached.
    EXPECT_EQ(设置.dataSource, 程序目录 + "\\\\ml.mdb");
    EXPECT_EQ(设置.password, 数据库密码());
    // Month-end settlement for March covers the single stored day, 03-05.
    全局().打印按月末结算 = true;
    窗口_报表打印 窗口;
    const auto 结果 = 窗口.打印显示器1->generated();
    EXPECT_EQ(结果->notice, "");
    EXPECT_EQ(各行日期(*结果), QStringList({"2024-03-05"}));
    if (原密码.isNull()) qunsetenv("TOLLVANE_DB_PASSWORD");
    else qputenv("TOLLVANE_DB_PASSWORD", 原密码);
  }
}

TEST_F(五日报表测试, 窗口在左上角与屏幕同宽高720且查看器窄10像素) {
  全局().打印按月末结算 = true;
  窗口_报表打印 窗口;
  窗口.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&窗口));
  EXPECT_EQ(窗口.windowTitle(), "报表打印");
  EXPECT_EQ(窗口.pos(), QPoint(0, 0));
  EXPECT_EQ(窗口.width(), 窗口.screen()->geometry().width());
  EXPECT_EQ(窗口.height(), 720);
  // The viewer is 10 pixels narrower than the window and 672 pixels high.
  EXPECT_EQ(窗口.打印显示器1->geometry(), QRect(0, 0, 窗口.width() - 10, 672));
  存截图(&窗口, "report-window.png");
}

// The second window takes the same report object. Its title and user are filled from the globals
// current at each generation: an empty unit name leaves just "五日报表".
TEST_F(五日报表测试, 再次打开用同一报表对象并由首个事件重填两个框) {
  全局().打印按25号结算 = true;
  std::shared_ptr<Report> 第一次对象;
  {
    窗口_报表打印 窗口;
    第一次对象 = 全局().报表对象->对象;
    EXPECT_EQ(表头文本(*窗口.打印显示器1->generated()),
              QStringList({"青山镇卫生院五日报表", "2024-02-26 至 2024-03-25", "制表：", "王会计"}));
  }
  全局().用户单位名称 = "";
  全局().当前用户名 = "李四";
  窗口_报表打印 第二个;
  EXPECT_EQ(全局().报表对象->对象, 第一次对象);
  EXPECT_EQ(表头文本(*第二个.打印显示器1->generated()), QStringList({"五日报表", "2024-02-26 至 2024-03-25", "制表：", "李四"}));
  // The first event runs at every generation, with the values of that moment.
  全局().当前用户名 = "张三";
  // start generates the report again, and the first event picks up the new user.
  第二个.打印显示器1->start();
  EXPECT_EQ(表头文本(*第二个.打印显示器1->generated()).value(3), "张三");
}

// Whatever is wrong with the template, the window opens with one page. templateUsable is false
// exactly when a notice is given.
TEST_F(五日报表测试, 模板有缺陷时窗口照样打开) {
  struct 情形 {
    const char* 名;
    QByteArray 模板;  // null: no report.grf
    QString 说明开头;
    QStringList 表头;
  };
  const QByteArray 网格 = "[grid]\nsql = select * from [项目数据]\n[column]\nfield = 日期\n";
  const QList<情形> 情形们 = {
      {"missing", QByteArray(), "报表模板无法使用：找不到模板文件", {}},
      {"empty", QByteArray(""), "报表模板无法使用：", {}},
      {"not ours", QByteArray("<?xml version=\"1.0\"?><Report/>"), "报表模板无法使用：", {}},
      {"no grid", QByteArray("TOLLVANE-REPORT 1\n[memo]\nname = 单位\n"), "报表模板无法使用：", {}},
      {"no boxes", "TOLLVANE-REPORT 1\n" + 网格, "", {}},
      {"单位 is a static text", "TOLLVANE-REPORT 1\n[text]\nname = 单位\ntext = 固定\n" + 网格, "", {"固定"}},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    QFile::remove(目录() + "/report.grf");
    // QByteArray("") is not null, so the "empty" case writes an empty file, while the missing case
    // writes none.
    if (!c.模板.isNull()) { ASSERT_TRUE(写到文件(目录() + "/report.grf", c.模板)); }
    窗口_报表打印 窗口;
    const auto 结果 = 窗口.打印显示器1->generated();
    ASSERT_TRUE(结果);
    if (c.说明开头.isEmpty()) {
      EXPECT_EQ(结果->notice, "");
    } else {
      EXPECT_TRUE(结果->notice.startsWith(c.说明开头)) << 结果->notice.toStdString();
    }
    EXPECT_EQ(结果->templateUsable, c.说明开头.isEmpty());
    if (结果->templateUsable) { EXPECT_EQ(表头文本(*结果), c.表头); }
    EXPECT_EQ(窗口.打印显示器1->pageCount(), 1);
  }
}

TEST_F(五日报表测试, 提示窗按两个键显示结算方式并由打开传给报表) {
  struct 情形 {
    const char* 名;
    QString 键1, 键2;  // null: no 1021.ini
    bool 选25, 选月末;
    int 期望行数;
  };
  const QList<情形> 情形们 = {
      {"25", "1", "0", true, false, 3},
      {"month", "0", "1", false, true, 3},
      {"both", "1", "1", true, true, 3},
      {"neither", "0", "0", false, false, 3},
      {"01 and true", "01", "true", false, false, 3},
      {"no file", QString(), QString(), false, false, 3},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    QFile::remove(目录() + "/1021.ini");
    if (!c.键1.isNull()) 写配置(c.键1, c.键2);
    全局().打印按25号结算 = !c.选25;  // the opposite, so that 打开 must write them
    全局().打印按月末结算 = !c.选月末;

    auto* 提示 = new 窗口_当前结算方式;
    QPointer<窗口_当前结算方式> 看着(提示);
    // Pressing the open button closes the notice, and deleting on close plus the flush of deferred
    // deletes lets the QPointer prove it was freed.
    提示->setAttribute(Qt::WA_DeleteOnClose);
    提示->show();
    EXPECT_EQ(提示->windowTitle(), "提示：");
    EXPECT_EQ(提示->单选框_25号结算->isChecked(), c.选25);
    EXPECT_EQ(提示->单选框_月末结算->isChecked(), c.选月末);
    EXPECT_FALSE(提示->单选框_25号结算->isEnabled());
    EXPECT_FALSE(提示->单选框_月末结算->isEnabled());
    if (QString(c.名) == "25") 存截图(提示, "notice.png");

    QTest::mouseClick(提示->按钮_打开当前结算方式, Qt::LeftButton);
    // deleteLater only runs from an event loop, so the pending deletes are flushed by hand.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(看着.isNull());
    EXPECT_EQ(全局().打印按25号结算, c.选25);
    EXPECT_EQ(全局().打印按月末结算, c.选月末);
    const auto 窗口们 = 报表窗口们();
    ASSERT_EQ(窗口们.size(), 1);
    EXPECT_TRUE(窗口们[0]->isVisible());
    EXPECT_FALSE(窗口们[0]->isModal());
    EXPECT_EQ(窗口们[0]->打印显示器1->generated()->rows.size(), c.期望行数);
    关掉报表窗口();
  }
}

TEST_F(五日报表测试, 只用键盘从主窗口经提示窗打开报表) {
  写配置("0", "1");
  窗口_主 主窗口;
  主窗口.show();
  bool 见到提示 = false;
  QWidget* 提示焦点 = nullptr;
  // The timer fires inside the notice's modal loop. Any other modal window is closed so the test
  // cannot hang.
  QTimer::singleShot(0, [&] {
    auto* 提示 = dynamic_cast<窗口_当前结算方式*>(QApplication::activeModalWidget());
    见到提示 = 提示 != nullptr;
    if (!提示) {
      if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
      return;
    }
    // The notice opens with the focus on its only button; Enter presses it.
    EXPECT_TRUE(QTest::qWaitForWindowActive(提示));
    提示焦点 = 提示->focusWidget();
    QTest::keyClick(提示->按钮_打开当前结算方式, Qt::Key_Return);
  });
  控件<QPushButton>(主窗口, "按钮_打印五日报表")->setFocus();
  QTest::keyClick(控件<QPushButton>(主窗口, "按钮_打印五日报表"), Qt::Key_Return);
  EXPECT_TRUE(见到提示);
  EXPECT_EQ(提示焦点 ? 提示焦点->objectName() : QString(), "按钮_打开当前结算方式");
  // Once Enter has opened the report, no modal window is left.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  ASSERT_EQ(报表窗口们().size(), 1);
  EXPECT_EQ(全局().报表对象->对象->detailGrid()->recordset()->querySql(), 取月末结算语句());
  EXPECT_TRUE(全局().打印按月末结算);
}

// The flags are set opposite to the keys "1" and "0", so any write to them would show.
TEST_F(五日报表测试, 按键Esc关掉提示窗不开报表也不改标志) {
  写配置("1", "0");
  全局().打印按25号结算 = false;
  全局().打印按月末结算 = true;
  窗口_当前结算方式 提示;
  提示.show();
  QTest::keyClick(&提示, Qt::Key_Escape);
  EXPECT_FALSE(提示.isVisible());
  EXPECT_TRUE(报表窗口们().isEmpty());
  EXPECT_FALSE(全局().打印按25号结算);
  EXPECT_TRUE(全局().打印按月末结算);
}

TEST_F(五日报表测试, 主窗口的按钮打开模态提示而报表窗口不挡主窗口) {
  写配置("0", "1");
  窗口_主 主窗口;
  主窗口.show();
  bool 见到模态提示 = false;
  QTimer::singleShot(0, [&] {
    auto* 提示 = dynamic_cast<窗口_当前结算方式*>(QApplication::activeModalWidget());
    见到模态提示 = 提示 != nullptr;
    if (提示) QTest::mouseClick(提示->按钮_打开当前结算方式, Qt::LeftButton);
    else if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
  });
  按钮_打印五日报表_单击(&主窗口);
  EXPECT_TRUE(见到模态提示);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const auto 窗口们 = 报表窗口们();
  ASSERT_EQ(窗口们.size(), 1);
  // The report window is the main window's child, yet it is not modal, so the main window stays
  // enabled.
  EXPECT_EQ(窗口们[0]->parentWidget(), &主窗口);
  EXPECT_EQ(全局().报表对象->对象->detailGrid()->recordset()->querySql(), 取月末结算语句());
  EXPECT_TRUE(主窗口.isEnabled());
  // Esc closes the report window and frees it.
  QPointer<窗口_报表打印> 看着(窗口们[0]);
  QTest::keyClick(窗口们[0], Qt::Key_Escape);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(看着.isNull());
  // The one report object outlives its windows until the exit routine.
  ASSERT_TRUE(全局().报表对象->对象);
  // Releasing the global state is what drops the shared report object.
  释放全局状态();
  EXPECT_FALSE(全局().报表对象 && 全局().报表对象->对象);
}

// The steps share one window and one file, and each step depends on the one before it. Step three
// adds .pdf to 月报, finds the existing file, is told No and reopens the dialog at 月报.pdf. That
// dialog has no name left, so it is cancelled and "old" stays.
TEST_F(五日报表测试, 另存为PDF从程序目录开始按报表期间命名并在替换前询问) {
  全局().打印按25号结算 = true;
  窗口_报表打印 窗口;
  const QString 导出 = 目录() + "/导出";
  ASSERT_TRUE(QDir().mkpath(导出));
  const QString 名 = "五日报表_2024-02-26_2024-03-25.pdf";
  const QString 月报 = 导出 + "/月报.pdf";
  auto 是PDF = [&] { return 读文件(月报).startsWith("%PDF"); };
  struct 步 {
    const char* 名;
    std::function<void()> 先做;
    // When the queue runs empty, the next dialog is treated as cancelled.
    QStringList 选的名字;  // one per dialog; none left: cancelled
    QList<int> 回答;
    QStringList 初始路径;
    bool 问了;
    QByteArray 文件开头;  // of 月报.pdf afterwards; null: no file
  };
  const QList<步> 步们 = {
      {"the program folder first, the name from the period", [] {}, {导出 + "/月报"}, {}, {目录() + "/" + 名},
       false, "%PDF"},
      {"then the folder used last", [] {}, {}, {}, {导出 + "/" + 名}, false, "%PDF"},
      {"the suffix added lands on an existing file: asked, No, back to the dialog",
       [&] { ASSERT_TRUE(写到文件(月报, "old")); }, {导出 + "/月报"}, {按钮_否}, {导出 + "/" + 名, 月报}, true, "old"},
      {"Yes replaces it", [] {}, {月报}, {按钮_是}, {导出 + "/" + 名}, true, "%PDF"},
      {"the last folder is gone: the program folder again", [&] { ASSERT_TRUE(QDir(导出).removeRecursively()); }, {},
       {}, {目录() + "/" + 名}, false, QByteArray()},
  };
  for (const 步& b : 步们) {
    SCOPED_TRACE(b.名);
    b.先做();
    消息.记录.clear();
    for (int a : b.回答) 消息.回答.enqueue(a);
    文件对话框.保存初始路径.clear();
    for (const QString& n : b.选的名字) 文件对话框.保存名.enqueue(n);
    窗口.打印显示器1->savePdfAction()->trigger();
    EXPECT_EQ(文件对话框.保存初始路径, b.初始路径);
    EXPECT_EQ(文件对话框.保存标题, "另存为 PDF");
    EXPECT_EQ(文件对话框.保存过滤器, "PDF 文件|*.pdf");
    ASSERT_EQ(消息.记录.size(), b.问了 ? 1 : 0);
    if (b.问了) {
      EXPECT_EQ(消息.记录[0].风格, 36);
      EXPECT_TRUE(消息.记录[0].文本.contains(QDir::toNativeSeparators(月报))) << 消息.记录[0].文本.toStdString();
    }
    if (b.文件开头.isNull()) {
      EXPECT_FALSE(QFileInfo::exists(月报));
    } else {
      EXPECT_TRUE(读文件(月报).startsWith(b.文件开头));
    }
    // Every queued name must have been used by a dialog.
    EXPECT_TRUE(文件对话框.保存名.isEmpty());
  }
  EXPECT_TRUE(是PDF() || !QFileInfo::exists(月报));
}

// Saved over an existing PDF on a disk that fills up (a file-size limit here):
// the old file stays byte for byte, no other file is left, and the failure shows.
TEST_F(五日报表测试, 另存PDF写不下时旧文件原样且报错) {
  全局().打印按25号结算 = true;
  窗口_报表打印 窗口;
  const QString 导出 = 目录() + "/导出";
  ASSERT_TRUE(QDir().mkpath(导出));
  const QString 旧 = 导出 + "/月报.pdf";
  // The old file is 20 bytes times 30, or 600 bytes, under the 2048-byte limit set below.
  const QByteArray 旧内容 = QByteArray("%PDF-1.4 last month\n").repeated(30);
  ASSERT_TRUE(写到文件(旧, 旧内容));
  文件对话框.保存名.enqueue(旧);
  消息.回答.enqueue(按钮_是);
  {
    // The size limit lasts only for this block.
    文件大小上限 限(2048);
    窗口.打印显示器1->savePdfAction()->trigger();
  }
  EXPECT_EQ(读文件(旧), 旧内容);
  // Nothing but the old file remains, so no partial or temporary file is left behind.
  EXPECT_EQ(QDir(导出).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{"月报.pdf"});
  // The first box asks about replacing the file; the second reports that it could not be written.
  ASSERT_EQ(消息.记录.size(), 2);
  EXPECT_EQ(消息.记录[1].文本, "无法写入文件 " + 旧);
  EXPECT_EQ(消息.记录[1].风格, 16);
}

TEST_F(五日报表测试, 标准键打印和另存而Esc从任何控件都关窗口) {
  全局().打印按25号结算 = true;
  auto 焦点们 = QList<std::pair<const char*, std::function<QWidget*(窗口_报表打印*)>>>{
      {"page box", [](窗口_报表打印* w) -> QWidget* { return w->打印显示器1->pageBox(); }},
      {"zoom box", [](窗口_报表打印* w) -> QWidget* { return w->打印显示器1->zoomBox()->lineEdit(); }},
      {"the window", [](窗口_报表打印* w) -> QWidget* { return w; }},
  };
  for (const auto& [名, 焦点] : 焦点们) {
    SCOPED_TRACE(名);
    auto* 窗口 = new 窗口_报表打印;
    QPointer<窗口_报表打印> 看着(窗口);
    窗口->setAttribute(Qt::WA_DeleteOnClose);
    窗口->show();
    窗口->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(窗口));
    QWidget* 控件 = 焦点(窗口);
    控件->setFocus();

    文件对话框.保存初始路径.clear();
    QTest::keyClick(控件, Qt::Key_S, Qt::ControlModifier);
    // No name is queued, so the save dialog opens once and is cancelled.
    EXPECT_EQ(文件对话框.保存初始路径.size(), 1);

    // Ctrl+P opens Qt's print dialog, in Chinese.
    QString 标题;
    QStringList 按钮;
    // The timer runs inside the print dialog's own loop, so it can read the dialog and then reject
    // it.
    QTimer::singleShot(0, [&] {
      auto* 对话框 = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!对话框) {
        if (QApplication::activeModalWidget()) QApplication::activeModalWidget()->close();
        return;
      }
      标题 = 对话框->windowTitle();
      for (QAbstractButton* b : 对话框->findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty()) 按钮 << b->text();
      对话框->reject();
    });
    QTest::keyClick(控件, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(标题, "打印");
    EXPECT_TRUE(按钮.contains("打印(&P)") || 按钮.contains("打印")) << 按钮.join('|').toStdString();
    EXPECT_TRUE(按钮.contains("取消")) << 按钮.join('|').toStdString();
    EXPECT_FALSE(按钮.contains("Cancel"));

    // The print dialog may have taken the focus, so the focus is put back before Esc is pressed.
    if (QApplication::focusWidget() != 控件) 控件->setFocus();
    QTest::keyClick(控件, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(看着.isNull());
    // Deleting a null pointer does nothing, so this frees the window only if Esc left it open.
    delete 看着.data();
  }
}
