// The unit-name window: entered once, refused afterwards, then a restart.

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <optional>

#include "maintenance/单位名称.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "测试支持.h"
#include "界面操作.h"
#include "主窗口控件.h"

namespace {

// Reports the restart on stderr, where the death test can see it.
class 报告进程 : public 进程端口 {
 public:
  // Prints the path to stderr and reports success without launching anything, so the death test's
  // regex can match "started:" followed by the path.
  bool 启动(const QString& 路径) override {
    std::fprintf(stderr, "started:%s\n", 路径.toUtf8().constData());
    return true;
  }
  bool 打开地址(const QString&) override { return true; }
};

// Each test opens the database after the program-directory setup, so it can read and write the
// [单位名称] table directly.
class 单位名称测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
  }
  // Reads each row's 单位名称 in table order. Empty rows come back as empty strings, which the test
  // with a leading empty row relies on.
  QStringList 已存名称() {
    QStringList r;
    记录集 集 = 库.执行查询("select * from [单位名称]");
    集.移到首记录();
    while (!集.已到末尾()) {
      r << 读取文本字段(集, "单位名称");
      集.移到下一条();
    }
    集.关闭记录集();
    return r;
  }
  // Goes through 引号内文本 so that names with quotes, such as "O'Brien's 诊所", still form a valid
  // statement. A failed ASSERT returns only from this helper, not from the calling test.
  void 存入名称(const QString& 名) {
    ASSERT_TRUE(库.执行语句("insert into [单位名称] ([单位名称]) values ('" + 引号内文本(名) + "')"));
  }
};

TEST_F(单位名称测试, 窗口显示已存名称Esc关闭不写) {
  // Runs once with no stored name and once with one. The box must show the stored name, and typing
  // "x" then pressing Escape must close the window without adding a row.
  for (const QString 名 : {"", "城关卫生院"}) {
    SCOPED_TRACE(名.toStdString());
    if (!名.isEmpty()) 存入名称(名);
    窗口_设置单位名称 w;
    w.show();
    EXPECT_EQ(w.windowTitle(), "设置单位名称");
    EXPECT_EQ(w.透明标签1->text(), "请在下方输入您的单位名称：");
    EXPECT_EQ(w.透明标签2->text(), "注意：单位名称您只能设置一次，设置完成之后，是不可以更改\n\n的。请仔细填写！");
    EXPECT_EQ(w.按钮_设置->text(), "设 置");
    EXPECT_EQ(w.编辑框_单位名称->font().pixelSize(), 16);
    EXPECT_EQ(w.编辑框_单位名称->text(), 名);
    键入(w.编辑框_单位名称, "x");
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(已存名称(), 名.isEmpty() ? QStringList{} : QStringList{名});
  }
  EXPECT_TRUE(消息.记录.isEmpty());
}

// The ways "设 置" is pressed: a click, or Enter or Space while it has the focus.
enum 按法 { 单击, 按钮回车, 按钮小键盘回车, 按钮空格 };

// A click goes straight to the button. The key paths first give the button focus, because Enter
// and Space only press the focused button.
void 按设置(窗口_设置单位名称& w, 按法 怎么) {
  if (怎么 == 单击) {
    QTest::mouseClick(w.按钮_设置, Qt::LeftButton);
    return;
  }
  w.按钮_设置->setFocus();
  if (怎么 == 按钮回车) QTest::keyClick(w.按钮_设置, Qt::Key_Return);
  else if (怎么 == 按钮小键盘回车) QTest::keyClick(w.按钮_设置, Qt::Key_Enter, Qt::KeypadModifier);
  else QTest::keyClick(w.按钮_设置, Qt::Key_Space);
}

// Whether or not a new name is typed, each press must give the style-48 warning, leave the window
// open, keep the one stored row and start no process.
TEST_F(单位名称测试, 已有名称时拒绝再次设置) {
  存入名称("城关卫生院");
  struct 情形 { QString 输入; 按法 怎么; };
  const 情形 表[] = {{"", 单击}, {"别的医院", 单击}, {"", 按钮回车}, {"别的医院", 按钮小键盘回车}, {"", 按钮空格}};
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.输入.toStdString() + " " + std::to_string(c.怎么));
    const QString& 输入 = c.输入;
    消息.记录.clear();
    窗口_设置单位名称 w;
    w.show();
    if (!输入.isEmpty()) {  // else the box still shows the stored name
      w.编辑框_单位名称->clear();
      键入(w.编辑框_单位名称, 输入);
    }
    按设置(w, c.怎么);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{"由于您之前已经设置了您的单位名称，不可以再次设置！", 48, "警告"}}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(已存名称(), QStringList{"城关卫生院"});
    EXPECT_TRUE(进程.启动过.isEmpty());
  }
}

// Blank, spaces-only and tab-only names all count as empty: a style-0 prompt, no row written and
// no restart.
TEST_F(单位名称测试, 空的名称不存也不重启) {
  for (const QString 空 : {"", "   ", "\t"}) {
    SCOPED_TRACE(空.toStdString());
    for (按法 怎么 : {单击, 按钮回车}) {
      消息.记录.clear();
      窗口_设置单位名称 w;
      w.show();
      w.编辑框_单位名称->setText(空);
      按设置(w, 怎么);
      EXPECT_EQ(消息.记录, (QList<消息记录>{{"请输入您的单位名称！", 0, {}}}));
      EXPECT_TRUE(w.isVisible());
      EXPECT_TRUE(已存名称().isEmpty());
      EXPECT_TRUE(进程.启动过.isEmpty());
    }
  }
}

// A book that an older save left with an empty name in its first row.
TEST_F(单位名称测试, 空名称之后的名称照样显示且不能再设) {
  // Each pass rebuilds the table as [空, 青山镇卫生院, ""]. The first non-blank name must then show on
  // the main window and in 全局, and it must block a second set.
  for (const QString 空 : {"", "  "}) {
    SCOPED_TRACE(空.toStdString());
    写配置("1", "0");
    ASSERT_TRUE(库.执行语句("delete * from [单位名称]"));
    存入名称(空);
    存入名称("青山镇卫生院");
    存入名称("");
    // Closing the database and resetting then reinitialising global state makes 初始化主窗口 read the
    // rows afresh. The database is reopened after the main window's scope ends, to check the rows
    // were left untouched.
    库.关闭数据库();
    重置全局状态();
    初始化全局状态();
    消息.记录.clear();
    {
      窗口_主 主;
      主.show();
      登陆为("admin", QString());
      ASSERT_TRUE(主.初始化主窗口());
      EXPECT_EQ(控件<QLabel>(主, "透明标签_显示用户单位名称")->text(), "青山镇卫生院");
      EXPECT_EQ(全局().用户单位名称, "青山镇卫生院");  // the report's title
      窗口_设置单位名称 w;
      w.show();
      EXPECT_EQ(w.编辑框_单位名称->text(), "青山镇卫生院");
      w.编辑框_单位名称->setText("别的医院");
      QTest::mouseClick(w.按钮_设置, Qt::LeftButton);
      EXPECT_EQ(消息.记录, (QList<消息记录>{{"由于您之前已经设置了您的单位名称，不可以再次设置！", 48, "警告"}}));
    }
    EXPECT_TRUE(进程.启动过.isEmpty());
    打开数据库();
    EXPECT_EQ(已存名称(), (QStringList{空, "青山镇卫生院", ""}));
  }
}

// Closing the database after typing makes the insert fail. Expected: a style-0 failure box, the
// window still open and no restart.
TEST_F(单位名称测试, 插入失败时提示且不重启) {
  窗口_设置单位名称 w;
  w.show();
  键入(w.编辑框_单位名称, "城关卫生院");
  库.关闭数据库();
  QTest::mouseClick(w.按钮_设置, Qt::LeftButton);
  EXPECT_EQ(消息.记录, (QList<消息记录>{{"设置单位名称失败！", 0, {}}}));
  EXPECT_TRUE(w.isVisible());
  EXPECT_TRUE(进程.启动过.isEmpty());
}

using 单位名称死亡测试 = 单位名称测试;

// Each case runs in a child process because a successful save restarts. Stderr must show the row
// count (2 when an empty row came first), the last row equal to the input, the name read back the
// way the next start reads it, and then the restart line.
TEST_F(单位名称死亡测试, 第一次保存存入所输名称然后重启) {
  struct 情形 { QString 已有; bool 有空行; QString 输入; 按法 怎么 = 单击; };
  const 情形 表[] = {
      {"", false, "城关卫生院"},
      {"", false, "城关卫生院", 按钮回车},  // the focused button takes Enter and Space as a click
      {"", false, "城关卫生院", 按钮空格},
      {"", false, "O'Brien's 诊所"},
      {"", false, QString(500, QChar(0x533B))},  // 500 × 医
      {"", true, "城关卫生院"},                   // an empty row left by an older save counts as no name
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.输入.left(20).toStdString());
    EXPECT_EXIT(
        {
          if (c.有空行) 存入名称("");
          报告进程 报告;
          设置进程端口(&报告);
          消息.显示时 = [&](const 消息记录& m) {
            // Every other box is ignored. Only the completion box triggers the check, and the
            // regex expects its line before the "started:" line.
            if (m.文本 != "设置单位名称完毕！本程序将要关闭，设置将在重启后生效！") return;
            const QStringList 名 = 已存名称();
            记录集 集 = 库.执行查询("select * from [单位名称]");
            const bool 读到 = 读取已存单位名称(集) == c.输入;  // what the next start shows
            集.关闭记录集();
            std::fprintf(stderr, "style=%d notitle=%d rows=%d last=%d shown=%d\n", m.风格, int(m.标题.isNull()),
                         int(名.size()), int(!名.isEmpty() && 名.last() == c.输入), int(读到));
          };
          窗口_设置单位名称 w;
          w.show();
          键入(w.编辑框_单位名称, c.输入);
          按设置(w, c.怎么);
          std::_Exit(9);  // not reached: the save restarts
        },
        ::testing::ExitedWithCode(0),
        QStringLiteral("style=0 notitle=1 rows=%1 last=1 shown=1\nstarted:.*Tollvane").arg(c.有空行 ? 2 : 1).toStdString());
  }
}

TEST_F(单位名称死亡测试, 名称框里的回车不保存) {
  // The name can be stored only once: a stray Enter while typing must not
  // store half of it. A save would restart, ending the child with 0.
  for (const QString 已有 : {"", "城关卫生院"}) {
    SCOPED_TRACE(已有.toStdString());
    // Exit code 7 means no box appeared, nothing started, the window is still open with focus in
    // the box, the box holds the whole typed name and the table is unchanged. Exit code 5 means
    // the window never became active.
    EXPECT_EXIT(
        {
          if (!已有.isEmpty()) 存入名称(已有);
          窗口_设置单位名称 w;
          w.show();
          w.activateWindow();
          if (!QTest::qWaitForWindowActive(&w)) std::_Exit(5);
          w.编辑框_单位名称->setFocus();
          w.编辑框_单位名称->clear();
          键入(w.编辑框_单位名称, "城关");
          QTest::keyClick(w.编辑框_单位名称, Qt::Key_Return);
          QTest::keyClick(w.编辑框_单位名称, Qt::Key_Enter, Qt::KeypadModifier);
          键入(w.编辑框_单位名称, "卫生院");
          std::fprintf(stderr, "boxes=[%s]\n", 消息.文本们().join("|").toUtf8().constData());
          const bool 好 = 消息.记录.isEmpty() && 进程.启动过.isEmpty() && w.isVisible() &&
                          w.编辑框_单位名称->hasFocus() && w.编辑框_单位名称->text() == "城关卫生院" &&
                          已存名称() == (已有.isEmpty() ? QStringList{} : QStringList{已有});
          std::_Exit(好 ? 7 : 8);
        },
        ::testing::ExitedWithCode(7), "boxes=\\[\\]");
  }
}

// A left click on the line opens the window only while the line shows the prompt text. A right
// click, or any other text, opens nothing. The menu action always opens it.
TEST_F(单位名称测试, 单位名称行只在提示时打开窗口而菜单总能打开) {
  enum 方式 { 左键, 右键, 菜单 };
  struct 情形 { QString 行文本; 方式 怎么; bool 打开; };
  const 情形 表[] = {
      {"请先设置用户单位名称！", 左键, true},
      {"请先设置用户单位名称！", 右键, false},
      {"城关卫生院", 左键, false},
      {"", 左键, false},
      {"城关卫生院", 菜单, true},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.行文本.toStdString());
    窗口_主 主;
    主.show();
    控件<QLabel>(主, "透明标签_显示用户单位名称")->setText(c.行文本);
    QString 打开的;
    // A zero-delay timer runs inside the modal window's event loop. It records which widget is
    // modal and closes it, so the trigger or click can return.
    QTimer::singleShot(0, [&] {
      if (QWidget* m = QApplication::activeModalWidget()) {
        打开的 = m->objectName();
        m->close();
      }
    });
    if (c.怎么 == 菜单) 控件<QAction>(主, "菜单_设置单位名称")->trigger();
    else
      QTest::mouseClick(控件<QLabel>(主, "透明标签_显示用户单位名称"),
                        c.怎么 == 左键 ? Qt::LeftButton : Qt::RightButton);
    // When nothing modal opened, this wait lets the queued callback run, and 打开的 stays empty.
    QTest::qWait(30);
    EXPECT_EQ(打开的, c.打开 ? "窗口_设置单位名称" : "");
  }
  EXPECT_TRUE(消息.记录.isEmpty());
}

// The window must open only when both the press and the release fall on the line.
TEST_F(单位名称测试, 单位名称行按下后移开再放开不打开窗口) {
  窗口_主 主;
  主.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&主));
  QLabel* 行 = 控件<QLabel>(主, "透明标签_显示用户单位名称");
  行->setText("请先设置用户单位名称！");
  QWidget* 表格 = 控件<QWidget>(主, "超级列表框_数据显示");
  QWindow* 窗 = 主.windowHandle();
  ASSERT_NE(窗, nullptr);
  // Converted to window coordinates because the press and release are sent to the QWindow, which
  // lets the release land on another widget.
  const QPoint 行中心 = 行->mapTo(&主, 行->rect().center());
  // Where the release lands, in the window, after a press on the line's
  // middle (none: a release that comes to the line with no press of its own).
  struct 情形 { const char* 名; std::optional<QPoint> 放开; bool 打开; };
  const 情形 表[] = {
      {"放开在表格上", 表格->mapTo(&主, 表格->rect().center()), false},
      {"放开在行的上方", 行->mapTo(&主, QPoint(行->width() / 2, -3)), false},
      {"没有按下的放开", std::nullopt, false},
      {"放开在行上别处", 行->mapTo(&主, QPoint(3, 3)), true},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    QString 打开的;
    QObject 守卫;
    处理下一个模态窗口([&](QWidget* m) { 打开的 = m->objectName(); m->close(); }, &守卫);
    if (c.放开) {
      QTest::mousePress(窗, Qt::LeftButton, {}, 行中心);
      QTest::mouseRelease(窗, Qt::LeftButton, {}, *c.放开);
    } else {
      // A release sent straight to the line with no press before it must not count as a click.
      QTest::mouseRelease(行, Qt::LeftButton);
    }
    QTest::qWait(50);
    EXPECT_EQ(打开的, c.打开 ? "窗口_设置单位名称" : "");
  }
  EXPECT_TRUE(消息.记录.isEmpty());
}

}  // namespace
