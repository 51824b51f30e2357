// The user-management window: listing, adding, changing and deleting accounts.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"
#include "users/窗口_用户管理.h"
#include "users/窗口_登陆.h"
#include "测试支持.h"
#include "界面操作.h"
#include "主窗口控件.h"

namespace {

// The text shown when an edit or delete would leave no account with the 用户管理 right. The tests pair
// it with style 48 and the title 警告.
const QString 最后管理员提示 = "至少要保留一个拥有“用户管理”权限的用户，否则将无人能够管理用户！";

// One [用户信息] row as stored: id, name, stored password text, and one flag per entry of 用户权限 in that
// order.
struct 用户行 {
  qint32 编号 = 0;
  QString 用户名, 密码;
  QVector<bool> 权限;
};

class 用户管理测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
  }

  // Reads all accounts in table order. The rights vector follows 用户权限's column order, which the
  // tests compare with the window's boxes.
  QList<用户行> 读用户() {
    QList<用户行> 行们;
    记录集 集 = 库.执行查询("select * from [用户信息]");
    集.移到首记录();
    while (!集.已到末尾()) {
      用户行 r;
      r.编号 = 读取编号字段(集);
      r.用户名 = 读取文本字段(集, "用户名");
      r.密码 = 读取文本字段(集, "密码");
      for (const 权限定义& 权 : 用户权限) r.权限 << 读取是否字段(集, QString::fromUtf8(权.列));
      行们 << r;
      集.移到下一条();
    }
    集.关闭记录集();
    return 行们;
  }
  // Returns the first account with exactly that name. A missing name records a failure and returns
  // an empty row, so the test keeps going.
  用户行 读用户(const QString& 名) {
    for (const auto& r : 读用户())
      if (r.用户名 == 名) return r;
    ADD_FAILURE() << "no user " << 名.toStdString();
    return {};
  }
  // 九权 holds one character per right column in the listed order; for example, "100000000" gives
  // only 用户管理. The password column gets 密码散列's output, not the typed text.
  void 加用户(const QString& 名, const QString& 密码, const QString& 九权) {
    QStringList 权;
    for (QChar c : 九权) 权 << QString(c);
    ASSERT_TRUE(库.执行语句("insert into [用户信息] ([用户名],[密码],[用户管理],[设置单位名称],[数据备份],[数据恢复],"
                           "[增加],[修改],[删除],[打印五日报表],[清空数据库]) values ('" + 引号内文本(名) + "','" +
                           密码散列(密码) + "','" + 权.join("','") + "')"));
  }

  // Clears first, so the box ends up holding exactly 文本 whatever an earlier step left in it.
  static void 输入(QLineEdit* 框, const QString& 文本) {
    框->clear();
    键入(框, 文本);
  }
  // Clicks the centre of the row's rectangle on the viewport, so the selection goes through the
  // mouse path a user takes.
  static void 选行(窗口_用户管理& w, int 行) {
    auto* 表 = w.超级列表框_显示用户;
    QTest::mouseClick(表->viewport(), Qt::LeftButton, {}, 表->visualItemRect(表->topLevelItem(行)).center());
  }
  static QVector<bool> 勾选(const 窗口_用户管理& w) {
    QVector<bool> r;
    for (QCheckBox* b : w.权限框) r << b->isChecked();
    return r;
  }
  // Clicks the check boxes whose state differs from 想要 (the rights group must be in view).
  static void 点成(窗口_用户管理& w, const QVector<bool>& 想要) {
    // Since a click toggles a box, clicking only the mismatched ones leaves all nine at the wanted
    // state after one pass. Nine boxes are assumed.
    for (int i = 0; i < 9; ++i)
      if (w.权限框[i]->isChecked() != 想要[i]) QTest::mouseClick(w.权限框[i], Qt::LeftButton);
  }
};

// The window is modal, so the checks run from a zero-delay timer inside its event loop. Escape
// closes it so trigger returns, and 看过 proves the callback ran.
TEST_F(用户管理测试, 菜单打开窗口并列出账户而不显示密码) {
  加用户("bob", "x", "000000000");
  窗口_主 主;
  bool 看过 = false;
  QTimer::singleShot(0, [&] {
    auto* w = dynamic_cast<窗口_用户管理*>(QApplication::activeModalWidget());
    ASSERT_NE(w, nullptr);
    看过 = true;
    EXPECT_EQ(w->windowTitle(), "用户管理");
    // The window starts at the folded height of 200; 373 is the unfolded height used throughout.
    EXPECT_EQ(w->窗口高度(), 200);
    auto* 表 = w->超级列表框_显示用户;
    EXPECT_EQ(表->headerItem()->text(0), "用户名");
    EXPECT_EQ(表->headerItem()->text(1), "密码");
    ASSERT_EQ(表->topLevelItemCount(), 2);
    EXPECT_EQ(表->topLevelItem(0)->text(0), "admin");
    EXPECT_EQ(表->topLevelItem(1)->text(0), "bob");
    // Both rows show 密码掩码 in the password column, never the stored text.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(表->topLevelItem(i)->text(1), 密码掩码);
    // 行编号 maps a list row to its account id, checked here against bob's stored id.
    EXPECT_EQ(w->行编号(1), 读用户("bob").编号);
    // With accounts listed the columns are 73 wide; with none they stay at 50, as a later test
    // checks.
    EXPECT_EQ(表->columnWidth(0), 73);
    EXPECT_EQ(表->columnWidth(1), 73);
    EXPECT_EQ(w->选中行(), -1);
    for (QLineEdit* e : {w->编辑框_用户名, w->编辑框_密码, w->编辑框_确认密码}) EXPECT_EQ(e->text(), "");
    // A password being typed is not shown either.
    EXPECT_EQ(w->编辑框_用户名->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(w->编辑框_密码->echoMode(), QLineEdit::Password);
    EXPECT_EQ(w->编辑框_确认密码->echoMode(), QLineEdit::Password);
    EXPECT_EQ(勾选(*w), QVector<bool>(9, false));
    QStringList 标签;
    for (QLabel* l : w->权限标签) 标签 << l->text();
    EXPECT_EQ(标签, (QStringList{"用户管理", "设置单位名称", "数据备份", "数据恢复", "增加", "修改", "删除",
                                 "打印五日报表", "清空数据库"}));
    // Three rows of three, in that order.
    for (int i = 0; i < 9; ++i) {
      // Each box shares the y of the first box in its row of three. Within a row x increases, and
      // each row lies below the one before; for example, box 4 sits right of box 3 and below box
      // 1.
      EXPECT_EQ(w->权限框[i]->y(), w->权限框[(i / 3) * 3]->y());
      if (i % 3) { EXPECT_GT(w->权限框[i]->x(), w->权限框[i - 1]->x()); }
      if (i >= 3) { EXPECT_GT(w->权限框[i]->y(), w->权限框[i - 3]->y()); }
    }
    QTest::keyClick(w, Qt::Key_Escape);
  });
  控件<QAction>(主, "菜单_用户管理")->trigger();
  EXPECT_TRUE(看过);
}

// The named box members and the 权限框 vector must be the same pointers, in 用户权限 order, each named
// "选择框_" plus its column.
TEST_F(用户管理测试, 每个权限的勾选框成员就是那个权限的框) {
  窗口_用户管理 w;
  const QVector<QCheckBox*> 成员{w.选择框_用户管理, w.选择框_设置单位名称, w.选择框_数据备份,
                                w.选择框_数据恢复, w.选择框_增加,         w.选择框_修改,
                                w.选择框_删除,     w.选择框_打印五日报表, w.选择框_清空数据库};
  ASSERT_EQ(w.权限框, 成员);
  for (int i = 0; i < 成员.size(); ++i) {
    ASSERT_NE(成员[i], nullptr);
    EXPECT_EQ(成员[i]->objectName(), "选择框_" + QString::fromUtf8(用户权限[std::size_t(i)].列));
  }
}

// With every account deleted, the list is empty and both columns stay at 50.
TEST_F(用户管理测试, 没有账户时列表为空列宽不变) {
  ASSERT_TRUE(库.执行语句("delete * from [用户信息]"));
  窗口_用户管理 w;
  EXPECT_EQ(w.超级列表框_显示用户->topLevelItemCount(), 0);
  EXPECT_EQ(w.超级列表框_显示用户->columnWidth(0), 50);
  EXPECT_EQ(w.超级列表框_显示用户->columnWidth(1), 50);
}

// Each case must trip only the first failing guard, checked in the order name, password,
// confirmation, match, uniqueness. For example, "admin" with "abc"/"abd" reports the mismatch, not
// the duplicate. The o'neil case checks that a name with a quote is still found as a duplicate.
TEST_F(用户管理测试, 增加用户的五道关卡按顺序) {
  struct 情形 { QString 名, 密码, 确认, 消息; };
  const 情形 表[] = {
      {"", "", "", "请输入您的用户名"},
      {"", "a", "b", "请输入您的用户名"},
      {"张三", "", "", "请输入您的密码"},
      {"张三", "", "x", "请输入您的密码"},
      {"张三", "abc", "", "请输入确认密码"},
      {"张三", "abc", "ABC", "您两次输入的密码不一样哦！"},
      {"admin", "abc", "abd", "您两次输入的密码不一样哦！"},
      {"admin", "abc", "abc", "此用户名已经存在，不可以重复！"},
      {"o'neil", "abc", "abc", "此用户名已经存在，不可以重复！"},
  };
  加用户("o'neil", "x", "111111111");
  for (const auto& c : 表) {
    SCOPED_TRACE((c.名 + "/" + c.密码 + "/" + c.确认).toStdString());
    消息.记录.clear();
    窗口_用户管理 w;
    w.show();
    输入(w.编辑框_用户名, c.名);
    输入(w.编辑框_密码, c.密码);
    输入(w.编辑框_确认密码, c.确认);
    // The first press only unfolds the rights; the guards come with the second.
    QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
    EXPECT_TRUE(消息.记录.isEmpty());
    EXPECT_EQ(w.窗口高度(), 373);
    QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{c.消息, 0, {}}}));
    // No case adds an account: only admin and o'neil remain, and the name and confirmation boxes
    // keep what was typed.
    EXPECT_EQ(读用户().size(), 2);
    EXPECT_EQ(w.编辑框_用户名->text(), c.名);
    EXPECT_EQ(w.编辑框_确认密码->text(), c.确认);
  }
}

// The rights group is unfolded before the press, so the first press of 设为用户 adds the account
// directly.
TEST_F(用户管理测试, 增加用户存入散列和勾选的权限) {
  窗口_用户管理 w;
  w.show();
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  const QVector<bool> 权限 = {true, false, true, false, true, false, true, false, true};
  点成(w, 权限);
  // Quotes and blanks go in as typed.
  输入(w.编辑框_用户名, "O'Neil 医生");
  输入(w.编辑框_密码, "p'w 1");
  输入(w.编辑框_确认密码, "p'w 1");
  QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
  EXPECT_EQ(消息.记录, (QList<消息记录>{{"添加用户成功", 0, {}}}));

  const 用户行 r = 读用户("O'Neil 医生");
  EXPECT_EQ(r.权限, 权限);
  // The stored text starts with "$argon2" and never contains the typed password; 密码相符 accepts only
  // the password that was set.
  EXPECT_TRUE(r.密码.startsWith("$argon2"));
  EXPECT_FALSE(r.密码.contains("p'w 1"));
  EXPECT_TRUE(密码相符(r.密码, "p'w 1"));
  EXPECT_FALSE(密码相符(r.密码, "p'w 2"));

  // The list is rebuilt, the boxes emptied, the window back at 200; the rights stay ticked.
  ASSERT_EQ(w.超级列表框_显示用户->topLevelItemCount(), 2);
  EXPECT_EQ(w.超级列表框_显示用户->topLevelItem(1)->text(0), "O'Neil 医生");
  EXPECT_EQ(w.超级列表框_显示用户->topLevelItem(1)->text(1), 密码掩码);
  EXPECT_EQ(w.行编号(1), r.编号);
  EXPECT_EQ(w.选中行(), -1);
  for (QLineEdit* e : {w.编辑框_用户名, w.编辑框_密码, w.编辑框_确认密码}) EXPECT_EQ(e->text(), "");
  EXPECT_EQ(w.窗口高度(), 200);
  // After the add the window folds back to 200, but the ticked rights stay as set.
  EXPECT_EQ(勾选(w), 权限);
}

// Selecting admin ticks every box while the boxes are folded out of sight. The first press of 设为用户
// must unfold them instead of adding an account whose rights were never seen.
TEST_F(用户管理测试, 权限折起时增加先展开权限而不增加) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  选行(w, 0);  // admin: every right ticked, out of view
  ASSERT_EQ(勾选(w), QVector<bool>(9, true));
  ASSERT_EQ(w.窗口高度(), 200);
  输入(w.编辑框_用户名, "新人");
  输入(w.编辑框_密码, "pw");
  输入(w.编辑框_确认密码, "pw");
  QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
  EXPECT_EQ(w.窗口高度(), 373);
  EXPECT_TRUE(w.分组框1->geometry().bottom() < w.height());
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(读用户().size(), 2);
  EXPECT_EQ(w.编辑框_用户名->text(), "新人");
  // Seen, and two dangerous rights taken away; the next press adds.
  const QVector<bool> 权限 = {false, true, true, true, true, true, true, true, false};
  点成(w, 权限);
  QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
  ASSERT_EQ(消息.文本们(), QStringList{"添加用户成功"});
  EXPECT_EQ(读用户("新人").权限, 权限);
  EXPECT_EQ(w.窗口高度(), 200);
}

TEST_F(用户管理测试, 回车按下有焦点的按钮而文本框里的回车不增加) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  // Enter in a text box presses nothing: the window has three of them.
  输入(w.编辑框_用户名, "carol");
  输入(w.编辑框_密码, "pw");
  输入(w.编辑框_确认密码, "pw");
  // Enter in any of the three line edits must press nothing: no box, no unfold and no new account.
  for (QLineEdit* e : {w.编辑框_用户名, w.编辑框_密码, w.编辑框_确认密码}) QTest::keyClick(e, Qt::Key_Return);
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(w.窗口高度(), 200);
  EXPECT_EQ(读用户().size(), 2);

  struct 键 { Qt::Key 码; Qt::KeyboardModifiers 修饰; };
  // Return and keypad Enter each press the focused button. 更多权限 toggles between 200 and 373, and
  // the others, with nothing selected, give the select-first prompt.
  for (const 键 k : {键{Qt::Key_Return, Qt::NoModifier}, 键{Qt::Key_Enter, Qt::KeypadModifier}}) {
    SCOPED_TRACE(int(k.码));
    // Reset to folded, so the first press in each pass unfolds.
    w.置窗口高度(200);
    w.按钮_更多权限->setFocus();
    QTest::keyClick(w.按钮_更多权限, k.码, k.修饰);
    EXPECT_EQ(w.窗口高度(), 373);
    QTest::keyClick(w.按钮_更多权限, k.码, k.修饰);
    EXPECT_EQ(w.窗口高度(), 200);
    消息.记录.clear();
    for (QPushButton* b : {w.按钮_执行修改, w.按钮_执行删除}) {
      b->setFocus();
      QTest::keyClick(b, k.码, k.修饰);
    }
    EXPECT_EQ(消息.文本们(), (QStringList{"请先选择一个用户信息", "请先选择一个用户信息"}));
  }
  // 设为用户 by Enter: the first press unfolds, the second adds.
  消息.记录.clear();
  w.置窗口高度(200);
  w.按钮_设为用户->setFocus();
  QTest::keyClick(w.按钮_设为用户, Qt::Key_Return);
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(w.窗口高度(), 373);
  QTest::keyClick(w.按钮_设为用户, Qt::Key_Return);
  EXPECT_EQ(消息.文本们(), QStringList{"添加用户成功"});
  // carol was added with the boxes untouched, so she gets no rights.
  EXPECT_EQ(读用户("carol").权限, QVector<bool>(9, false));
  // Selected and pressed by Enter, 执行删除 deletes.
  消息.记录.clear();
  // Row 1 is bob; deleting him leaves admin and carol.
  选行(w, 1);
  w.按钮_执行删除->setFocus();
  QTest::keyClick(w.按钮_执行删除, Qt::Key_Return);
  EXPECT_EQ(消息.文本们(), QStringList{"删除用户成功"});
  EXPECT_EQ(读用户().size(), 2);
}

// A held key presses a button once, however Qt flags its repeats: with the
// rights folded, 设为用户 only unfolds them (the rights are seen before any
// add), and 执行修改 or 执行删除 answer once.
TEST_F(用户管理测试, 按住的键只按一次按钮) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  for (Qt::Key 键 : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
    SCOPED_TRACE(int(键));
    消息.记录.clear();
    w.置窗口高度(200);
    // Each key starts from the folded height with admin selected, so every right is ticked and out
    // of view before the hold.
    选行(w, 0);  // admin: every right ticked, out of view
    输入(w.编辑框_用户名, "新人");
    输入(w.编辑框_密码, "pw");
    输入(w.编辑框_确认密码, "pw");
    w.按钮_设为用户->setFocus();
    // The held key must count as a single press: the window unfolds once and no account is added.
    按住键(键);
    EXPECT_TRUE(消息.记录.isEmpty());
    EXPECT_EQ(w.窗口高度(), 373);
    EXPECT_EQ(读用户().size(), 2);
    // With nothing selected, 执行修改 and 执行删除 stop at their first check, so exactly one message
    // proves exactly one press.
    w.超级列表框_显示用户->clearSelection();
    ASSERT_EQ(w.选中行(), -1);
    for (QPushButton* b : {w.按钮_执行修改, w.按钮_执行删除}) {
      SCOPED_TRACE(b->objectName().toStdString());
      消息.记录.clear();
      b->setFocus();
      按住键(键);
      EXPECT_EQ(消息.文本们(), QStringList{"请先选择一个用户信息"});
    }
  }
}

// Selecting a row empties both password boxes, discarding what was typed; only the name and the
// rights are loaded.
TEST_F(用户管理测试, 选中用户载入名称和权限但不载入密码) {
  加用户("bob", "secret", "010101010");
  窗口_用户管理 w;
  w.show();
  输入(w.编辑框_密码, "留着的");
  输入(w.编辑框_确认密码, "留着的");
  选行(w, 1);
  EXPECT_EQ(w.选中行(), 1);
  EXPECT_EQ(w.编辑框_用户名->text(), "bob");
  EXPECT_EQ(w.编辑框_密码->text(), "");
  EXPECT_EQ(w.编辑框_确认密码->text(), "");
  // bob's "010101010" loads as alternating ticks, starting unticked.
  EXPECT_EQ(勾选(w), (QVector<bool>{false, true, false, true, false, true, false, true, false}));
  选行(w, 0);
  EXPECT_EQ(w.编辑框_用户名->text(), "admin");
  EXPECT_EQ(勾选(w), QVector<bool>(9, true));
}

TEST_F(用户管理测试, 修改用户空密码保留原密码否则存新散列) {
  加用户("bob", "old", "000000000");
  struct 情形 { QString 新名, 新密码; QVector<bool> 权限; };
  const 情形 表[] = {
      {"b'ob", "", {true, true, false, false, true, true, false, false, true}},
      {"bob 2", "n'ew", {false, false, false, false, false, false, false, false, true}},
  };
  QString 现名 = "bob";
  for (const auto& c : 表) {
    SCOPED_TRACE(c.新名.toStdString());
    消息.记录.clear();
    const 用户行 前 = 读用户(现名);
    窗口_用户管理 w;
    w.show();
    QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
    选行(w, 1);
    输入(w.编辑框_用户名, c.新名);
    // In the empty-password case the password box stays empty and the confirmation gets other
    // text, which must be ignored.
    if (!c.新密码.isEmpty()) 输入(w.编辑框_密码, c.新密码);
    // The confirmation counts only when a new password is typed.
    输入(w.编辑框_确认密码, c.新密码.isEmpty() ? "ignored" : c.新密码);
    点成(w, c.权限);
    QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{"用户信息修改成功", 0, {}}}));

    const 用户行 后 = 读用户(c.新名);
    // The id is unchanged, so the edit updated the existing row rather than replacing it.
    EXPECT_EQ(后.编号, 前.编号);
    EXPECT_EQ(后.权限, c.权限);
    if (c.新密码.isEmpty()) {
      EXPECT_EQ(后.密码, 前.密码);
    } else {
      EXPECT_TRUE(后.密码.startsWith("$argon2"));
      EXPECT_TRUE(密码相符(后.密码, c.新密码));
    }
    EXPECT_EQ(读用户().size(), 2);
    EXPECT_EQ(w.超级列表框_显示用户->topLevelItem(1)->text(0), c.新名);
    EXPECT_EQ(w.窗口高度(), 200);
    for (QLineEdit* e : {w.编辑框_用户名, w.编辑框_密码, w.编辑框_确认密码}) EXPECT_EQ(e->text(), "");
    // The rebuilt list has no selection.
    消息.记录.clear();
    // The rebuilt list has no selection, so a second press gets the select-first prompt.
    QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    EXPECT_EQ(消息.文本们(), QStringList{"请先选择一个用户信息"});
    // The next case starts from the renamed account.
    现名 = c.新名;
  }
}

TEST_F(用户管理测试, 修改成别的账户已有的名字被拒绝) {
  加用户("bob", "x", "000000000");
  加用户("o'neil", "x", "000000000");
  struct 情形 { QString 新名; bool 可以; };
  // Renaming to another account's name is refused, with the form and the selection kept. Renaming
  // bob to bob, or to a new name, is allowed.
  const 情形 表[] = {{"admin", false}, {"o'neil", false}, {"bob", true}, {"bobby", true}};
  QString 现名 = "bob";
  for (const auto& c : 表) {
    SCOPED_TRACE(c.新名.toStdString());
    消息.记录.clear();
    窗口_用户管理 w;
    w.show();
    选行(w, 1);
    ASSERT_EQ(w.编辑框_用户名->text(), 现名);
    输入(w.编辑框_用户名, c.新名);
    QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    QStringList 名们;
    for (const auto& r : 读用户()) 名们 << r.用户名;
    if (c.可以) {
      EXPECT_EQ(消息.文本们(), QStringList{"用户信息修改成功"});
      现名 = c.新名;
    } else {
      ASSERT_EQ(消息.文本们(), QStringList{"此用户名已经存在，不可以重复！"});
      EXPECT_EQ(消息.记录[0].风格, 0);
      EXPECT_EQ(w.编辑框_用户名->text(), c.新名);
      EXPECT_EQ(w.选中行(), 1);
    }
    // Renames keep the row order: admin, the current name, then o'neil.
    EXPECT_EQ(名们, (QStringList{"admin", 现名, "o'neil"}));
  }
}

// The password boxes are masked: a typo in a new password, or an emptied name,
// would leave an account that nobody can log into.
TEST_F(用户管理测试, 修改不会留下登不进的账户) {
  加用户("bob", "old", "100000000");
  struct 情形 { QString 名, 密码, 确认, 消息; };
  // A typed password must match its confirmation exactly, with case counting. An empty name is
  // refused even when the passwords match.
  const 情形 表[] = {
      {"", "", "", "请输入您的用户名"},
      {"", "abc", "abc", "请输入您的用户名"},
      {"bob", "abc", "abd", "您两次输入的密码不一样哦！"},
      {"bob", "abc", "", "您两次输入的密码不一样哦！"},
      {"bob", "abc", "ABC", "您两次输入的密码不一样哦！"},
      {"bobby", "new", "new", "用户信息修改成功"},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE((c.名 + "/" + c.密码 + "/" + c.确认).toStdString());
    消息.记录.clear();
    // Row 1 is always bob's account; only the last case renames it to bobby.
    const 用户行 前 = 读用户()[1];
    窗口_用户管理 w;
    w.show();
    选行(w, 1);
    输入(w.编辑框_用户名, c.名);
    输入(w.编辑框_密码, c.密码);
    输入(w.编辑框_确认密码, c.确认);
    QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    ASSERT_EQ(消息.文本们(), QStringList{c.消息});
    EXPECT_EQ(消息.记录[0].风格, 0);
    const 用户行 后 = 读用户()[1];
    if (c.消息 == "用户信息修改成功") {
      EXPECT_EQ(后.用户名, c.名);
      EXPECT_TRUE(密码相符(后.密码, c.密码));
      continue;
    }
    // A refused edit must leave both the stored name and the stored hash unchanged.
    EXPECT_EQ(后.用户名, 前.用户名);
    EXPECT_EQ(后.密码, 前.密码);
    EXPECT_EQ(w.编辑框_用户名->text(), c.名);  // the form is kept
    EXPECT_EQ(w.选中行(), 1);
  }
}

// Both password boxes cut input at six characters. The stored "123456" must then log in when seven
// digits are typed into the login window, so that window must cut input the same way.
TEST_F(用户管理测试, 密码框和登陆框一样最多六个字符) {
  窗口_用户管理 w;
  w.show();
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  for (QLineEdit* 框 : {w.编辑框_密码, w.编辑框_确认密码}) {
    输入(框, "1234567");
    EXPECT_EQ(框->text(), "123456") << 框->objectName().toStdString();
  }
  输入(w.编辑框_用户名, "dora");
  QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
  ASSERT_EQ(消息.文本们(), QStringList{"添加用户成功"});
  // What was stored can be typed into the login window.
  窗口_登陆 登陆;
  登陆.组合框_用户名->setEditText("dora");
  键入(登陆.编辑框_密码, "1234567");
  QTest::mousePress(登陆.标签_登陆, Qt::LeftButton);
  QTest::mouseRelease(登陆.标签_登陆, Qt::LeftButton);
  // A successful login adds no box, so only the earlier add message remains.
  EXPECT_EQ(消息.文本们(), QStringList{"添加用户成功"});
  EXPECT_EQ(全局().已登陆, 1);
}

TEST_F(用户管理测试, 没有选中行时修改和删除都不写) {
  // Member pointers let one loop press each button on a fresh window.
  for (auto 按钮 : {&窗口_用户管理::按钮_执行修改, &窗口_用户管理::按钮_执行删除}) {
    消息.记录.clear();
    窗口_用户管理 w;
    w.show();
    输入(w.编辑框_用户名, "nobody");
    QTest::mouseClick(w.*按钮, Qt::LeftButton);
    EXPECT_EQ(消息.记录, (QList<消息记录>{{"请先选择一个用户信息", 0, {}}}));
    ASSERT_EQ(读用户().size(), 1);
    EXPECT_EQ(读用户()[0].用户名, "admin");
    EXPECT_EQ(w.编辑框_用户名->text(), "nobody");
  }
}

TEST_F(用户管理测试, 删除用户但总留下一个能管理用户的账户) {
  加用户("bob", "x", "011111111");  // every right but 用户管理
  加用户("carol", "x", "100000000");
  窗口_用户管理 w;
  w.show();
  // Rows: admin, bob, carol; admin and carol manage users.
  struct 步 { QString 名; QString 消息; QStringList 剩下; };
  // bob can be deleted because others hold 用户管理, and admin can go because carol still does. carol,
  // the last holder, is refused.
  const 步 表[] = {
      {"bob", "删除用户成功", {"admin", "carol"}},
      {"admin", "删除用户成功", {"carol"}},
      {"carol", 最后管理员提示, {"carol"}},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名.toStdString());
    消息.记录.clear();
    const auto 项们 = w.超级列表框_显示用户->findItems(c.名, Qt::MatchExactly);
    ASSERT_EQ(项们.size(), 1);
    选行(w, w.超级列表框_显示用户->indexOfTopLevelItem(项们[0]));
    QTest::mouseClick(w.按钮_执行删除, Qt::LeftButton);
    ASSERT_EQ(消息.文本们(), QStringList{c.消息});
    // A refusal uses style 48 with the title 警告; a success uses style 0 with no title.
    EXPECT_EQ(消息.记录[0].风格, c.消息 == 最后管理员提示 ? 48 : 0);
    if (c.消息 == 最后管理员提示) {
      EXPECT_EQ(消息.记录[0].标题, "警告");
    } else {
      EXPECT_TRUE(消息.记录[0].标题.isNull());
    }
    QStringList 名们;
    for (const auto& r : 读用户()) 名们 << r.用户名;
    EXPECT_EQ(名们, c.剩下);
    EXPECT_EQ(w.超级列表框_显示用户->topLevelItemCount(), 名们.size());
  }
}

TEST_F(用户管理测试, 不能拿走最后一个账户的用户管理权) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  struct 步 { int 行; bool 用户管理; QString 消息; };
  const 步 表[] = {
      {0, false, 最后管理员提示},        // admin is the only one
      {1, true, "用户信息修改成功"},     // bob gets it
      {0, false, "用户信息修改成功"},    // now admin may give it up
      {1, false, 最后管理员提示},        // and bob may not
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(std::to_string(c.行) + (c.用户管理 ? " on" : " off"));
    消息.记录.clear();
    // Unfolds only when needed, because pressing 更多权限 at 373 would fold the group.
    if (w.窗口高度() != 373) QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
    选行(w, c.行);
    const auto 之前 = 读用户();
    if (w.选择框_用户管理->isChecked() != c.用户管理) QTest::mouseClick(w.选择框_用户管理, Qt::LeftButton);
    QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    ASSERT_EQ(消息.文本们(), QStringList{c.消息});
    const auto 之后 = 读用户();
    if (c.消息 == 最后管理员提示) {
      EXPECT_EQ(消息.记录[0].风格, 48);
      EXPECT_EQ(消息.记录[0].标题, "警告");
      // A refused edit leaves the stored rights as they were, while the box stays unticked in the
      // window.
      EXPECT_EQ(之后[c.行].权限, 之前[c.行].权限);
      EXPECT_FALSE(w.选择框_用户管理->isChecked());  // the window keeps what was set
    } else {
      EXPECT_EQ(之后[c.行].权限[0], c.用户管理);
    }
  }
}

// Another manager anywhere in the list counts, not only the last row read:
// bob, between admin and carol, keeps 用户管理 when admin gives it up or goes.
TEST_F(用户管理测试, 别的任何一行有用户管理权就可以拿走或删除这一个的) {
  struct 情形 { const char* 名; bool 删除; QString 消息; QStringList 有用户管理的; };
  const 情形 表[] = {
      {"take admin's right", false, "用户信息修改成功", {"bob"}},
      {"delete admin", true, "删除用户成功", {"bob"}},
  };
  for (const auto& c : 表) {
    SCOPED_TRACE(c.名);
    ASSERT_TRUE(库.执行语句("delete * from [用户信息]"));
    // bob sits between admin and carol, so the remaining holder of 用户管理 is neither the first nor
    // the last row.
    加用户("admin", "x", "111111111");
    加用户("bob", "x", "100000000");
    加用户("carol", "x", "011111111");
    消息.记录.clear();
    窗口_用户管理 w;
    w.show();
    QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
    ASSERT_EQ(w.超级列表框_显示用户->topLevelItem(0)->text(0), "admin");
    ASSERT_EQ(w.超级列表框_显示用户->topLevelItem(2)->text(0), "carol");
    选行(w, 0);
    if (c.删除) {
      QTest::mouseClick(w.按钮_执行删除, Qt::LeftButton);
    } else {
      QTest::mouseClick(w.选择框_用户管理, Qt::LeftButton);
      QTest::mouseClick(w.按钮_执行修改, Qt::LeftButton);
    }
    EXPECT_EQ(消息.文本们(), QStringList{c.消息});
    QStringList 有的;
    for (const auto& r : 读用户())
      if (r.权限.value(0)) 有的 << r.用户名;
    EXPECT_EQ(有的, c.有用户管理的);
  }
}

TEST_F(用户管理测试, 更多权限在两种高度之间切换) {
  窗口_用户管理 w;
  w.show();
  auto 分组可见 = [&] { return w.分组框1->geometry().bottom() < w.height(); };
  auto 分组藏着 = [&] { return w.分组框1->geometry().top() >= w.height(); };
  EXPECT_EQ(w.窗口高度(), 200);
  EXPECT_TRUE(分组藏着());
  // The buttons are in view at the short height.
  EXPECT_LT(w.按钮_设为用户->geometry().bottom(), w.height());
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  EXPECT_EQ(w.窗口高度(), 373);
  EXPECT_TRUE(分组可见());
  EXPECT_EQ(w.分组框1->title(), "权限设置");
  EXPECT_EQ(w.分组框1->size(), QSize(312, 160));
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  EXPECT_EQ(w.窗口高度(), 200);
  EXPECT_TRUE(分组藏着());
  // Any other height goes to 373.
  w.置窗口高度(250);
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  EXPECT_EQ(w.窗口高度(), 373);
}

// However many rights there are, each box and its name lie wholly inside the
// group, apart from one another, and the unfolded window shows the whole group.
TEST_F(用户管理测试, 每个权限都整个显示在展开的权限分组里) {
  窗口_用户管理 w;
  w.show();
  选行(w, 0);  // admin: every box ticked
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  // The box and label vectors are sized from 用户权限, so this layout check follows the number of
  // rights.
  ASSERT_EQ(w.权限框.size(), int(用户权限.size()));
  ASSERT_EQ(w.权限标签.size(), int(用户权限.size()));
  const QRect 分组内 = w.分组框1->rect();
  QList<QRect> 占用;
  for (int i = 0; i < w.权限框.size(); ++i) {
    SCOPED_TRACE(用户权限[std::size_t(i)].列);
    for (QWidget* 件 : {static_cast<QWidget*>(w.权限框[i]), static_cast<QWidget*>(w.权限标签[i])}) {
      EXPECT_EQ(件->parentWidget(), w.分组框1);
      EXPECT_TRUE(分组内.contains(件->geometry())) << 件->objectName().toStdString();
      // Each box and label is compared with every earlier one, so no two overlap.
      for (const QRect& 别的 : 占用) EXPECT_FALSE(别的.intersects(件->geometry())) << 件->objectName().toStdString();
      占用 << 件->geometry();
    }
    EXPECT_TRUE(w.权限框[i]->isVisibleTo(&w));
  }
  EXPECT_TRUE(w.rect().contains(w.分组框1->geometry()));
  存截图(&w, "user-admin-unfolded.png");
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  存截图(&w, "user-admin-folded.png");
}

TEST_F(用户管理测试, 折起的权限既不进Tab也不接键) {
  窗口_用户管理 w;
  w.show();
  w.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  auto 是权限框 = [&](QWidget* f) { return f && w.分组框1->isAncestorOf(f); };
  // Walks the Tab chain from "更多权限" and round again; a Space after the
  // first Tab lands where that Tab went.
  auto 走一圈 = [&](int 高度) {
    SCOPED_TRACE(高度);
    w.置窗口高度(高度);
    // Unticking everything first means any tick after the walk came from the Space.
    for (QCheckBox* b : w.权限框) b->setChecked(false);
    w.按钮_更多权限->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* 第一站 = QApplication::focusWidget();
    // The Space lands wherever the first Tab went. Folded, that must not be a rights box, so
    // nothing gets ticked.
    QTest::keyClick(第一站, Qt::Key_Space);
    QList<QWidget*> 到过{第一站};
    // Twenty more Tabs record every stop, to check that no rights box is reached.
    for (int i = 0; i < 20; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      到过 << QApplication::focusWidget();
    }
    return std::make_pair(到过, 勾选(w));
  };

  const auto [折起时到过, 折起时勾选] = 走一圈(200);
  for (QWidget* f : 折起时到过) EXPECT_FALSE(是权限框(f)) << f->objectName().toStdString();
  EXPECT_EQ(折起时勾选, QVector<bool>(9, false));

  // Unfolded, the rights are in the chain again, right after "更多权限".
  const auto [展开时到过, 展开时勾选] = 走一圈(373);
  EXPECT_EQ(展开时到过.first(), w.选择框_用户管理);
  for (QCheckBox* b : w.权限框) EXPECT_TRUE(展开时到过.contains(b)) << b->objectName().toStdString();
  // Unfolded, the first Tab reaches 选择框_用户管理, so the Space ticks only that box.
  EXPECT_EQ(展开时勾选, (QVector<bool>{true, false, false, false, false, false, false, false, false}));
  // Folded again by its button: out of the chain again.
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  ASSERT_EQ(w.窗口高度(), 200);
  const auto [再折起时到过, 再折起时勾选] = 走一圈(200);
  for (QWidget* f : 再折起时到过) EXPECT_FALSE(是权限框(f)) << f->objectName().toStdString();
  EXPECT_EQ(再折起时勾选, QVector<bool>(9, false));
}

// The database is closed after the selection and typing, so every button's statement fails.
TEST_F(用户管理测试, 语句失败时只报失败) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  选行(w, 1);
  输入(w.编辑框_用户名, "carol");
  输入(w.编辑框_密码, "pw");
  输入(w.编辑框_确认密码, "pw");
  QTest::mouseClick(w.按钮_更多权限, Qt::LeftButton);
  库.关闭数据库();  // every statement now fails
  struct 情形 { QPushButton* 按钮; QString 消息; int 风格; };
  // On failure, add uses style 64, edit and delete use style 0, and none has a title.
  const 情形 表[] = {
      {w.按钮_设为用户, "添加用户失败", 64},
      {w.按钮_执行修改, "用户信息修改失败", 0},
      {w.按钮_执行删除, "删除用户失败", 0},
  };
  for (const auto& c : 表) {
    消息.记录.clear();
    QTest::mouseClick(c.按钮, Qt::LeftButton);
    ASSERT_EQ(消息.文本们(), QStringList{c.消息});
    EXPECT_EQ(消息.记录[0].风格, c.风格);
    EXPECT_TRUE(消息.记录[0].标题.isNull());
    // Nothing rebuilt or emptied.
    EXPECT_EQ(w.超级列表框_显示用户->topLevelItemCount(), 2);
    EXPECT_EQ(w.选中行(), 1);
    EXPECT_EQ(w.编辑框_用户名->text(), "carol");
    EXPECT_EQ(w.编辑框_密码->text(), "pw");
  }
  // Reopened with the same file and password, to show that nothing was written.
  ASSERT_TRUE(库.打开数据库(库文件(), 数据库密码()));
  EXPECT_EQ(读用户().size(), 2);
  EXPECT_EQ(读用户()[1].用户名, "bob");
}

TEST_F(用户管理测试, 所选账户已不在时修改和删除都报失败) {
  加用户("bob", "x", "000000000");
  窗口_用户管理 w;
  w.show();
  选行(w, 1);
  输入(w.编辑框_用户名, "carol");
  // The row is deleted behind the window, so the list still has bob selected but the edit and
  // delete must report failure.
  ASSERT_TRUE(库.执行语句("delete * from [用户信息] where [用户名]='bob'"));  // gone under the list
  struct 情形 { QPushButton* 按钮; QString 消息; };
  for (const 情形& c : {情形{w.按钮_执行修改, "用户信息修改失败"}, 情形{w.按钮_执行删除, "删除用户失败"}}) {
    SCOPED_TRACE(c.消息.toStdString());
    消息.记录.clear();
    QTest::mouseClick(c.按钮, Qt::LeftButton);
    EXPECT_EQ(消息.文本们(), QStringList{c.消息});
    EXPECT_EQ(w.超级列表框_显示用户->topLevelItemCount(), 2);
    EXPECT_EQ(w.编辑框_用户名->text(), "carol");
    ASSERT_EQ(读用户().size(), 1);
    EXPECT_EQ(读用户()[0].用户名, "admin");
  }
}

TEST_F(用户管理测试, 不带权限的新用户登陆后受控命令全部禁用) {
  {
    窗口_用户管理 w;
    w.show();
    输入(w.编辑框_用户名, "小李");
    输入(w.编辑框_密码, "12'3");
    输入(w.编辑框_确认密码, "12'3");
    QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
    // The first press unfolds the group and shows all nine boxes clear; the second press adds.
    EXPECT_EQ(勾选(w), QVector<bool>(9, false));  // in view now, all clear
    QTest::mouseClick(w.按钮_设为用户, Qt::LeftButton);
    ASSERT_EQ(消息.文本们(), QStringList{"添加用户成功"});
  }
  EXPECT_EQ(读用户("小李").权限, QVector<bool>(9, false));

  窗口_登陆 登陆;
  登陆.组合框_用户名->setEditText("小李");
  键入(登陆.编辑框_密码, "12'3");
  QTest::mousePress(登陆.标签_登陆, Qt::LeftButton);
  QTest::mouseRelease(登陆.标签_登陆, Qt::LeftButton);
  ASSERT_EQ(全局().已登陆, 1);
  ASSERT_EQ(全局().当前用户名, "小李");

  窗口_主 主;
  // After logging in as a user with no rights, each of the nine controls tied to a right must be
  // disabled.
  主.应用用户权限();
  // Checks the "enabled" property, so QAction and QPushButton can share one loop.
  for (QObject* c : std::initializer_list<QObject*>{
           控件<QAction>(主, "菜单_用户管理"), 控件<QAction>(主, "菜单_设置单位名称"),
           控件<QAction>(主, "菜单_数据备份"), 控件<QAction>(主, "菜单_数据恢复"), 控件<QPushButton>(主, "按钮_增加"),
           控件<QPushButton>(主, "按钮_修改"), 控件<QPushButton>(主, "按钮_删除"),
           控件<QPushButton>(主, "按钮_打印五日报表"), 控件<QAction>(主, "菜单_清空数据库")})
    EXPECT_FALSE(c->property("enabled").toBool()) << c->objectName().toStdString();
  // 无打印权限 must be 1 for a user without the print right.
  EXPECT_EQ(全局().无打印权限, 1);
  // A command not tied to any right stays enabled.
  EXPECT_TRUE(控件<QAction>(主, "菜单_设置系统默认显示方式")->isEnabled());
}

}  // namespace
