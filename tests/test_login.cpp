// The login window.

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include "app/全局状态.h"
#include "widgets/窗口外形.h"
#include "platform/system/密码.h"
#include "users/窗口_登陆.h"
#include "测试支持.h"

namespace {

class 登陆测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
  }
  void 加用户(const QString& 名, const QString& 存储密码) {
    ASSERT_TRUE(库.执行语句("insert into [用户信息] ([用户名],[密码]) values ('" + 引号内文本(名) + "','" +
                           引号内文本(存储密码) + "')"));
  }
  void 点登陆(窗口_登陆& w) {
    QTest::mousePress(w.标签_登陆, Qt::LeftButton);
    QTest::mouseRelease(w.标签_登陆, Qt::LeftButton);
  }
  // Typed as a person does: into the focused name box of the active window.
  void 打开为活动窗口(窗口_登陆& w) {
    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.组合框_用户名->setFocus();
  }
  void 输入(窗口_登陆& w, const QString& 名, const QString& 密码) {
    w.组合框_用户名->setEditText(名);
    w.编辑框_密码->setText(密码);
  }
};

// A read of the accounts that fails has already been reported: the name is
// not called unknown after it, and nobody is let in.
TEST_F(登陆测试, 读不出用户表时不说用户名不对) {
  加用户("bob", 密码散列("123"));
  库.关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "用户信息"));
  打开数据库();
  窗口_登陆 w;
  w.show();
  ASSERT_FALSE(消息.记录.isEmpty());  // the list of names could not be read
  const 消息记录 损坏框 = 消息.记录.first();
  EXPECT_EQ(损坏框.风格, 16);
  消息.记录.clear();
  输入(w, "bob", "123");
  点登陆(w);
  EXPECT_EQ(消息.记录, QList<消息记录>{损坏框});
  EXPECT_TRUE(全局().当前用户名.isEmpty());
  EXPECT_TRUE(w.isVisible());
}

TEST_F(登陆测试, 列出用户名并按名填入出厂密码) {
  加用户("bob", 密码散列("123"));
  窗口_登陆 w;
  ASSERT_EQ(w.组合框_用户名->count(), 2);
  EXPECT_EQ(w.组合框_用户名->itemText(0), "admin");
  EXPECT_EQ(w.组合框_用户名->itemText(1), "bob");
  EXPECT_EQ(w.组合框_用户名->currentText(), "");
  EXPECT_EQ(w.windowTitle(), "登陆");
  EXPECT_EQ(外形尺寸(&w), QSize(362, 231));
  EXPECT_EQ(w.编辑框_密码->echoMode(), QLineEdit::Password);
  EXPECT_EQ(w.编辑框_密码->maxLength(), 6);

  w.组合框_用户名->setCurrentIndex(0);
  emit w.组合框_用户名->activated(0);
  EXPECT_EQ(w.编辑框_密码->text(), "503174");
  // Every other name empties the box; typing walks through "admi" to "admin".
  struct 情形 { QString 名; QString 期望; };
  const 情形 表[] = {{"Admin", ""}, {" admin", ""}, {"admin ", ""}, {"bob", ""}, {"admin", "503174"}};
  for (const auto& c : 表) {
    w.编辑框_密码->setText("xx");
    w.组合框_用户名->setEditText(c.名);
    EXPECT_EQ(w.编辑框_密码->text(), c.期望) << c.名.toStdString();
  }
  w.组合框_用户名->setEditText("");
  w.组合框_用户名->setFocus();
  QTest::keyClicks(w.组合框_用户名, "admin");
  EXPECT_EQ(w.编辑框_密码->text(), "503174");
  QTest::keyClick(w.组合框_用户名, Qt::Key_Backspace);
  EXPECT_EQ(w.编辑框_密码->text(), "");
}

TEST_F(登陆测试, 用户名按键入的样子取用不被补全) {
  加用户("lily", 密码散列("1"));
  加用户("li", 密码散列("2"));
  for (const QString 名 : {"a", "adm", "ADM", "l", "li", "lil"}) {
    SCOPED_TRACE(名.toStdString());
    窗口_登陆 w;
    打开为活动窗口(w);
    QTest::keyClicks(w.组合框_用户名, 名);
    EXPECT_EQ(w.组合框_用户名->currentText(), 名);
  }
  // "li" is the start of "lily", and logs in as itself.
  窗口_登陆 w;
  打开为活动窗口(w);
  QTest::keyClicks(w.组合框_用户名, "li");
  QTest::keyClicks(w.编辑框_密码, "2");
  点登陆(w);
  EXPECT_TRUE(消息.记录.isEmpty()) << 消息.文本们().join("|").toStdString();
  EXPECT_EQ(全局().已登陆, 1);
  EXPECT_EQ(全局().当前用户名, "li");
}

TEST_F(登陆测试, 用户名框里的回车什么都不做) {
  加用户("bob", 密码散列("123"));
  struct 情形 { QString 名, 密码; };
  const 情形 表[] = {{"bob", "abc"}, {"admin", "x"}, {"ADMIN", "y"}, {"nobody", "z"}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名.toStdString());
    窗口_登陆 w;
    打开为活动窗口(w);
    QTest::keyClicks(w.组合框_用户名, c.名);
    w.编辑框_密码->setText(c.密码);
    for (Qt::Key 键 : {Qt::Key_Return, Qt::Key_Enter}) QTest::keyClick(w.组合框_用户名, 键);
    EXPECT_EQ(w.组合框_用户名->currentText(), c.名);
    EXPECT_EQ(w.编辑框_密码->text(), c.密码);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(消息.记录.isEmpty());
    EXPECT_EQ(全局().已登陆, 0);
  }
}

TEST_F(登陆测试, 窗口居中于屏幕而不是主窗口) {
  QWidget 主;
  主.setGeometry(160, 0, 1028, 700);
  主.show();
  窗口_登陆 w(&主);
  w.show();
  const QRect 屏 = 屏幕可用区域();
  // Sizes are outer sizes, frame included.
  EXPECT_EQ(外形尺寸(&w), QSize(362, 231));
  const QRect 外形(w.frameGeometry().topLeft(), 外形尺寸(&w));
  EXPECT_LE((外形.center() - 屏.center()).manhattanLength(), 1)
      << 外形.center().x() << "," << 外形.center().y() << " vs " << 屏.center().x() << "," << 屏.center().y();
}

TEST_F(登陆测试, 管理员改了密码或不存在就不填入) {
  ASSERT_TRUE(库.执行语句("update [用户信息] set [密码]='" + 密码散列("654321") + "' where [用户名]='admin'"));
  {
    窗口_登陆 w;
    w.组合框_用户名->setEditText("admin");
    EXPECT_EQ(w.编辑框_密码->text(), "");
  }
  ASSERT_TRUE(库.执行语句("delete * from [用户信息]"));
  窗口_登陆 w;
  EXPECT_EQ(w.组合框_用户名->count(), 0);
  w.组合框_用户名->setEditText("admin");
  EXPECT_EQ(w.编辑框_密码->text(), "");
  w.编辑框_密码->setText("503174");
  点登陆(w);
  ASSERT_EQ(消息.记录.size(), 1);
  EXPECT_EQ(消息.记录[0].文本, "此用户名不是本系统的用户,请重新输入……");
}

TEST_F(登陆测试, 验证登陆的提示按顺序) {
  加用户("bob", 密码散列("Abc"));
  加用户("plain", "abc123");  // a file made by other means: compared as plain text
  加用户("long", 密码散列("1234567"));
  struct 情形 { QString 名, 密码, 消息; int 风格; };
  const 情形 表[] = {
      {"", "", "请输入您的用户名！", 0},
      {"", "503174", "请输入您的用户名！", 0},
      {"admin", "", "请输入您的密码！", 0},
      {"nobody", "1", "此用户名不是本系统的用户,请重新输入……", 48},
      {"x' or '1'='1", "1", "此用户名不是本系统的用户,请重新输入……", 48},
      {"admin", "503175", "您输入的密码有误，请重新输入……", 48},
      {"bob", "abc", "您输入的密码有误，请重新输入……", 48},
      {"plain", "abc12", "您输入的密码有误，请重新输入……", 48},
      {"long", "1234567", "您输入的密码有误，请重新输入……", 48},  // only six characters go in
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名.toStdString() + "/" + c.密码.toStdString());
    消息.记录.clear();
    窗口_登陆 w;
    w.show();
    输入(w, c.名, c.密码);
    点登陆(w);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{c.消息, c.风格, {}}}));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(全局().已登陆, 0);
    EXPECT_EQ(w.组合框_用户名->currentText(), c.名);  // boxes keep what was typed
  }
}

TEST_F(登陆测试, 成功登陆记下键入的名字) {
  加用户("o'brien", 密码散列("q'1"));
  加用户("plain", "abc123");
  for (const auto& [名, 密码] : {std::pair<QString, QString>{"o'brien", "q'1"}, {"plain", "abc123"}, {"admin", "503174"}}) {
    重置全局状态();
    全局().数据库连接 = &库;
    窗口_登陆 w;
    w.show();
    输入(w, 名, 密码);
    点登陆(w);
    EXPECT_TRUE(消息.记录.isEmpty()) << 消息.文本们().join("|").toStdString();
    EXPECT_EQ(全局().已登陆, 1);
    EXPECT_EQ(全局().当前用户名, 名);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
  }
}

TEST_F(登陆测试, 按下的外观和Esc) {
  窗口_登陆 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  QTest::mousePress(w.标签_登陆, Qt::LeftButton);
  EXPECT_EQ(w.标签_登陆->首色, QColor(255, 0, 0));
  EXPECT_EQ(w.标签_登陆->末色, QColor(255, 0, 0));
  EXPECT_EQ(w.标签_登陆->中色, QColor(255, 255, 0));
  QColor 提示时颜色;
  消息.显示时 = [&](const 消息记录&) { 提示时颜色 = w.标签_登陆->首色; };
  QTest::mouseRelease(w.标签_登陆, Qt::LeftButton);
  EXPECT_EQ(提示时颜色, QColor(0, 128, 0));  // back to rest before the box shows
  QTest::mousePress(w.标签2, Qt::LeftButton);
  EXPECT_EQ(w.标签2->首色, QColor(255, 0, 0));
  QTest::keyClick(&w, Qt::Key_Escape);
  EXPECT_TRUE(w.isVisible());
}

// Where a pressed label's release lands when the pointer has moved off it:
// the label still gets the release (the press grabbed the mouse), at a point
// outside itself.
QList<QPoint> 移开后的点(QWidget* 标签) {
  const QRect r = 标签->rect();
  return {QPoint(-10, r.center().y()), QPoint(r.width() + 30, r.center().y()), QPoint(r.center().x(), -5),
          QPoint(r.center().x(), r.height())};
}

TEST_F(登陆测试, 登陆只在按下它又在它上面放开时验证) {
  窗口_登陆 w;
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (const QPoint& 点 : 移开后的点(w.标签_登陆)) {
    SCOPED_TRACE(QString("%1,%2").arg(点.x()).arg(点.y()).toStdString());
    QTest::mousePress(w.标签_登陆, Qt::LeftButton);
    QTest::mouseRelease(w.标签_登陆, Qt::LeftButton, {}, 点);
    EXPECT_TRUE(消息.记录.isEmpty()) << 消息.文本们().join("|").toStdString();
    EXPECT_EQ(w.标签_登陆->首色, QColor(0, 128, 0));  // back at rest
    EXPECT_EQ(w.标签_登陆->末色, QColor(0, 128, 0));
  }
  // Through the window as a pointer goes: pressed on "登陆", released over "取消".
  QWindow* 窗 = w.windowHandle();
  ASSERT_NE(窗, nullptr);
  auto 中心 = [&](QWidget* 控件) { return 控件->mapTo(&w, 控件->rect().center()); };
  QTest::mousePress(窗, Qt::LeftButton, {}, 中心(w.标签_登陆));
  QTest::mouseRelease(窗, Qt::LeftButton, {}, 中心(w.标签2));
  EXPECT_TRUE(消息.记录.isEmpty()) << 消息.文本们().join("|").toStdString();
  EXPECT_TRUE(w.isVisible());
  // A release with no press of its own does nothing either.
  QTest::mouseRelease(w.标签_登陆, Qt::LeftButton);
  EXPECT_TRUE(消息.记录.isEmpty());
  // Released over the label that was pressed: the check runs.
  QTest::mousePress(窗, Qt::LeftButton, {}, 中心(w.标签_登陆));
  QTest::mouseRelease(窗, Qt::LeftButton, {}, 中心(w.标签_登陆) + QPoint(20, 5));
  EXPECT_EQ(消息.文本们(), QStringList{"请输入您的用户名！"});
}

TEST_F(登陆测试, 关掉窗口时用户名框不再触动它) {
  加用户("bob", 密码散列("123"));
  auto* w = new 窗口_登陆;
  打开为活动窗口(*w);
  QTest::keyClicks(w->组合框_用户名, "bob");  // a listed name, typed: the box has not picked it yet
  w->编辑框_密码->setText("123");
  QSignalSpy 密码改动(w->编辑框_密码, &QLineEdit::textChanged);
  delete w;
  EXPECT_EQ(密码改动.count(), 0);
}

using 登陆死亡测试 = 登陆测试;

TEST_F(登陆死亡测试, 取消和关闭都结束程序) {
  EXPECT_EXIT(
      {
        窗口_登陆 w;
        w.show();
        QTest::mousePress(w.标签2, Qt::LeftButton);
        QTest::mouseRelease(w.标签2, Qt::LeftButton);
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        窗口_登陆 w;
        w.show();
        w.close();
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(登陆死亡测试, 取消按下后移开再放开不结束程序) {
  // 7, not 0: the program's own end exits with 0.
  EXPECT_EXIT(
      {
        窗口_登陆 w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) std::_Exit(5);
        for (const QPoint& 点 : 移开后的点(w.标签2)) {
          QTest::mousePress(w.标签2, Qt::LeftButton);
          QTest::mouseRelease(w.标签2, Qt::LeftButton, {}, 点);
        }
        QWindow* 窗 = w.windowHandle();
        QTest::mousePress(窗, Qt::LeftButton, {}, w.标签2->mapTo(&w, w.标签2->rect().center()));
        QTest::mouseRelease(窗, Qt::LeftButton, {}, w.组合框_用户名->mapTo(&w, QPoint(5, 5)));
        std::_Exit(w.isVisible() && w.标签2->首色 == QColor(0, 128, 0) ? 7 : 8);
      },
      ::testing::ExitedWithCode(7), "");
  // Pressed and released over it, through the window: the program ends.
  EXPECT_EXIT(
      {
        窗口_登陆 w;
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) std::_Exit(5);
        const QPoint 中心 = w.标签2->mapTo(&w, w.标签2->rect().center());
        QTest::mousePress(w.windowHandle(), Qt::LeftButton, {}, 中心);
        QTest::mouseRelease(w.windowHandle(), Qt::LeftButton, {}, 中心 + QPoint(-20, 8));
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
