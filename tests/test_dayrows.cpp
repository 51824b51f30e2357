// Adding, modifying and deleting a day, and loading a stored day back into
// the form.

#include "ledger_helpers.h"
#include "maintenance/默认显示方式.h"
#include "app/全局状态.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

// Each stored row as "编号 日期 挂号", in 编号 order.
QStringList 编号日期挂号(数据库连接& 库) {
  QStringList r;
  // Ordering by 编号 rather than by date lets the tests tell stored rows apart by identity, so a
  // modify or delete can be traced to the exact row it touched whatever position that row has in
  // the grid.
  记录集 集 = 库.执行查询("select * from [项目数据] order by [编号]");
  集.移到首记录();
  while (!集.已到末尾()) {
    // Each entry is the number, the date text and the 挂号 text joined by single spaces, e.g. "3
    // 2024-03-05 5".
    r << QString::number(读取编号字段(集)) + " " + 字段转文本(集.读取字段("日期")) + " " + 读取文本字段(集, "挂号");
    集.移到下一条();
  }
  // The record set is closed after the loop; the tests call this helper repeatedly on the same
  // connection.
  集.关闭记录集();
  return r;
}

// The last two of the four totals show this text in an emptied form, while the first two are blank
// (see 期望表单已清空).
const QString 等待 = QStringLiteral("等待计算……");

// Each test drives the main window w, the connection 库 and the message recorder 消息, which this
// class uses but does not declare.
class 日行测试 : public 主窗口夹具 {
 protected:
  void SetUp() override {
    主窗口夹具::SetUp();  // today is 10 March 2024, 10:00
    // The settings are written first and the grid refreshed after, so every test starts from the
    // same listed period.
    写配置("1", "0");
    w->刷新默认显示();
  }
  // The time of day defaults to midnight; tests pass other times to show the time part plays no
  // role in which day is meant.
  void 置日期(int 年, int 月, int 日, QTime 时刻 = QTime(0, 0)) {
    控件<QDateTimeEdit>(*w, "日期框_现日期")->setDateTime(QDateTime(QDate(年, 月, 日), 时刻));
  }
  // A QDateTimeEdit hands focus to an inner child widget, so a focus on any descendant counts too;
  // no focus at all gives false.
  bool 焦点在日期框() const {
    QWidget* f = w->focusWidget();
    return f &&
           (f == 控件<QDateTimeEdit>(*w, "日期框_现日期") || 控件<QDateTimeEdit>(*w, "日期框_现日期")->isAncestorOf(f));
  }
  void 期望表单已清空() {
    // 10 March 2024 10:00 is the fixture's "now", so an emptied form puts the date back to it.
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->dateTime(), QDateTime(QDate(2024, 3, 10), QTime(10, 0)));
    for (QLineEdit* e : 录入框(*w)) EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
    EXPECT_EQ(四个合计(*w), (QStringList{"", "", 等待, 等待}));
  }
  void 期望一条消息(const QString& 文本, int 风格, const QString& 标题) {
    // The whole recorded list is compared, so a second message fails the check as surely as a
    // wrong first one.
    EXPECT_EQ(消息.记录, (QList<消息记录>{{文本, 风格, 标题}}));
  }
  // Makes the next statement on 项目数据 fail or find nothing to change.
  void 弄坏数据库(int 方式) {
    // 方式 0 renames the table so statements on 项目数据 fail (callers rename it back), 1 closes the
    // connection (callers reopen it), and anything else empties the table so an update or delete
    // finds no row while the grid still lists it.
    if (方式 == 0) {
      ASSERT_TRUE(库.执行语句("alter table [项目数据] rename to [旧项目数据]"));
    } else if (方式 == 1) {
      库.关闭数据库();
    } else {
      ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));  // gone under the grid, as after a restore
    }
  }
};

// Indexed by the 方式 value passed to 弄坏数据库, for SCOPED_TRACE.
const char* const 弄坏方式名[] = {"table renamed", "connection closed", "row gone"};

TEST_F(日行测试, 逐框录入后按键增加这一天) {
  置日期(2024, 3, 5, QTime(16, 20));
  // Thirteen entries, one per input box, typed and confirmed with Enter box by box; the third is
  // left empty.
  逐框录入(*w, {"12.50", "20.5", "", "3", "4", "5", "6", "7", "8", "42", "5", "1.25", "2"});
  // At the end of the Enter walk the add button asks for confirmation and holds the focus.
  ASSERT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
  ASSERT_EQ(w->focusWidget(), 控件<QPushButton>(*w, "按钮_增加"));

  QString 消息时标题;
  int 消息时行数 = -1;
  // The hook runs while the message is up, so it records the button text and grid size at that
  // moment rather than afterwards.
  消息.显示时 = [&](const 消息记录&) {
    消息时标题 = 控件<QPushButton>(*w, "按钮_增加")->text();
    消息时行数 = 控件<列表框>(*w, "超级列表框_数据显示")->topLevelItemCount();
  };
  QTest::keyClick(控件<QPushButton>(*w, "按钮_增加"), Qt::Key_Return);
  期望一条消息("Ok! 您的数据已经增加到了数据库中！", 64, "成功");
  EXPECT_EQ(消息时标题, "增加");
  EXPECT_EQ(消息时行数, 0);  // the refresh follows the message
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "增加");
  期望表单已清空();
  // The Enter walk starts again: no stray key on the button can add an empty day.
  EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_挂号"));

  // The 11th value 66 is 12.50+20.5+0+3+4+5+6+7+8 with the empty box as 0; 6.25 is 5+1.25; 72.25
  // is 66+6.25; 74.25 adds the 2; the 42 enters no total.
  const QStringList 行{"2024-03-05", "12.50", "20.5", "", "3", "4", "5", "6", "7", "8", "66",
                       "42",         "5",     "1.25", "6.25", "72.25", "2", "74.25"};
  ASSERT_EQ(网格日期(*w).size(), 1);
  EXPECT_EQ(网格行(*w, 0), 行);
  EXPECT_EQ(库中各行(库), QList<QStringList>{行});
  // A successful add leaves this global flag at 0.
  EXPECT_EQ(全局().增加后不提示, 0);
}

TEST_F(日行测试, 已存的一天不论时刻都不能再增加) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  struct 情形 { QTime 时刻; bool 用键; Qt::Key 键; };
  // Three times of day cover the whole day for a click; the key cases show each accepted key is
  // refused the same way.
  const 情形 表[] = {{QTime(0, 0), false, Qt::Key_unknown},     {QTime(12, 34), false, Qt::Key_unknown},
                     {QTime(23, 59, 59), false, Qt::Key_unknown}, {QTime(9, 0), true, Qt::Key_Return},
                     {QTime(9, 0), true, Qt::Key_Enter},          {QTime(9, 0), true, Qt::Key_Space}};
  for (const auto& c : 表) {
    SCOPED_TRACE(c.时刻.toString().toStdString() + (c.用键 ? " key" : " click"));
    消息.记录.clear();
    置日期(2024, 3, 5, c.时刻);
    // Typing then pressing Enter on 防疫收入 puts the add button into its confirm state, as asserted
    // next.
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("9");
    控件<QLineEdit>(*w, "编辑框_防疫收入")->setFocus();
    QTest::keyClick(控件<QLineEdit>(*w, "编辑框_防疫收入"), Qt::Key_Return);
    ASSERT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
    // Setting the grand total to "x" shows whether the refusal recomputes anything: it must still
    // read "x" afterwards.
    控件<QLabel>(*w, "透明标签_各项收入总合计")->setText("x");
    if (c.用键) QTest::keyClick(控件<QPushButton>(*w, "按钮_增加"), c.键);
    else 点击(控件<QPushButton>(*w, "按钮_增加"));
    期望一条消息("不可以重复增加日期相同的数据。", 48, "警告");
    EXPECT_TRUE(焦点在日期框());
    // After a key the button goes back to "增加"; after a click it stays in its confirm state.
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), c.用键 ? "增加" : "确认增加？");
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "x");  // no recompute
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "9");
    EXPECT_EQ(库中各行(库).size(), 1);
  }
}

TEST_F(日行测试, 按钮上只有回车和空格增加) {
  struct 情形 { Qt::Key 键; bool 增加; };
  // Only Return, Enter and Space should add; modifiers, letters, Tab and function keys must do
  // nothing.
  const 情形 表[] = {{Qt::Key_Tab, false},   {Qt::Key_Shift, false}, {Qt::Key_Alt, false}, {Qt::Key_Control, false},
                     {Qt::Key_A, false},     {Qt::Key_F5, false},    {Qt::Key_Return, true}, {Qt::Key_Enter, true},
                     {Qt::Key_Space, true}};
  // Each case moves to a fresh day, so a key that does add is never refused as a duplicate of an
  // earlier case.
  int 日 = 1;
  for (const auto& c : 表) {
    SCOPED_TRACE(QKeySequence(c.键).toString().toStdString());
    消息.记录.clear();
    const int 之前 = 库中各行(库).size();
    置日期(2024, 3, 日++);
    控件<QPushButton>(*w, "按钮_增加")->setFocus(Qt::OtherFocusReason);
    // The confirm state is forced directly instead of being reached through the Enter walk.
    控件<QPushButton>(*w, "按钮_增加")->setText("确认增加？");
    QTest::keyClick(控件<QPushButton>(*w, "按钮_增加"), c.键);
    if (c.增加) {
      期望一条消息("Ok! 您的数据已经增加到了数据库中！", 64, "成功");
      EXPECT_EQ(库中各行(库).size(), 之前 + 1);
      EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_挂号"));
    } else {
      // On failure the recorded texts are printed, joined by " / ".
      EXPECT_TRUE(消息.记录.isEmpty()) << 消息.文本们().join(" / ").toStdString();
      EXPECT_EQ(库中各行(库).size(), 之前);
      EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
    }
  }
}

// A key held down repeats its press: each repeat walks the emptied form on,
// and one that lands on the button must not store a second, empty day.
TEST_F(日行测试, 按住的键只增加一次) {
  for (Qt::Key 键 : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(QKeySequence(键).toString().toStdString());
    // The table is emptied for each key so the single-row checks below start from zero rows.
    ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));
    消息.记录.clear();
    置日期(2024, 3, 5);
    逐框录入(*w, {"12", "", "", "", "", "", "", "", "", "", "", "", ""});
    ASSERT_EQ(w->focusWidget(), 控件<QPushButton>(*w, "按钮_增加"));
    // The event text matches the key: a space for Space and a carriage return for Return and
    // Enter.
    const QString 文本 = 键 == Qt::Key_Space ? " " : "\r";
    // Timestamps start at 1000 and step 33 ms; fifty steps span about 1.65 s.
    quint64 时刻 = 1000;
    QKeyEvent 按下(QEvent::KeyPress, 键, Qt::NoModifier, 文本);
    按下.setTimestamp(时刻);
    QApplication::sendEvent(控件<QPushButton>(*w, "按钮_增加"), &按下);
    // The first real press has already stored the day.
    ASSERT_EQ(库中各行(库).size(), 1);
    // The repeats go wherever the focus is, about 1.5 s of them, each as X11
    // sends it: a release and a press at one time. Qt flags some of them as
    // repeats and misses others.
    for (int i = 0; i < 50; ++i) {
      时刻 += 33;
      // Even-numbered repeats carry the autorepeat flag and odd ones do not, so both kinds are
      // tried.
      const bool 有标记 = i % 2 == 0;
      QWidget* 焦点 = w->focusWidget();
      ASSERT_NE(焦点, nullptr);
      QKeyEvent 重放开(QEvent::KeyRelease, 键, Qt::NoModifier, 文本, 有标记);
      重放开.setTimestamp(时刻);
      QApplication::sendEvent(焦点, &重放开);
      // The focus is read again before the press, in case the release moved it.
      焦点 = w->focusWidget();
      QKeyEvent 重复(QEvent::KeyPress, 键, Qt::NoModifier, 文本, 有标记);
      重复.setTimestamp(时刻);
      QApplication::sendEvent(焦点, &重复);
    }
    // The final release carries no text and comes 20 ms after the last repeat.
    QKeyEvent 放开(QEvent::KeyRelease, 键, Qt::NoModifier);
    放开.setTimestamp(时刻 + 20);
    QApplication::sendEvent(w->focusWidget(), &放开);
    期望一条消息("Ok! 您的数据已经增加到了数据库中！", 64, "成功");
    const auto 各行 = 库中各行(库);
    ASSERT_EQ(各行.size(), 1);
    // The one stored row is the typed day with 12 in the first box.
    EXPECT_EQ(各行[0].mid(0, 2), (QStringList{"2024-03-05", "12"}));
  }
  // A repeat that reaches the waiting button on its own presses nothing either.
  消息.记录.clear();
  置日期(2024, 3, 6);
  控件<QPushButton>(*w, "按钮_增加")->setFocus(Qt::OtherFocusReason);
  控件<QPushButton>(*w, "按钮_增加")->setText("确认增加？");
  // The last argument marks the press as an autorepeat.
  QKeyEvent 重复(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(控件<QPushButton>(*w, "按钮_增加"), &重复);
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_EQ(库中各行(库).size(), 1);
}

TEST_F(日行测试, 空框的一天存为空文本并照样读回) {
  置日期(2024, 3, 6);
  点击(控件<QPushButton>(*w, "按钮_增加"));
  期望一条消息("Ok! 您的数据已经增加到了数据库中！", 64, "成功");
  // Empty boxes are stored as empty texts, while the computed total columns hold "0".
  const QStringList 行{"2024-03-06", "", "", "", "", "", "", "", "", "", "0", "", "", "", "0", "0", "", "0"};
  EXPECT_EQ(库中各行(库), QList<QStringList>{行});
  ASSERT_EQ(网格日期(*w), QStringList{"2024-03-06"});

  点选网格行(*w, 0);
  // Loading the row sets the time to midnight, whatever time the date field held.
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->dateTime(), QDateTime(QDate(2024, 3, 6), QTime(0, 0)));
  EXPECT_EQ(表单十七项(*w), 行.mid(1));

  // A day outside the period on display is stored but not listed.
  消息.记录.clear();
  // Today is 10 March 2024, so a day in April falls outside the listed period.
  置日期(2024, 4, 10);
  点击(控件<QPushButton>(*w, "按钮_增加"));
  期望一条消息("Ok! 您的数据已经增加到了数据库中！", 64, "成功");
  EXPECT_EQ(库中各行(库).size(), 2);
  EXPECT_EQ(网格日期(*w), QStringList{"2024-03-06"});
}

TEST_F(日行测试, 增加失败时提示并保留表单) {
  // Only the rename and the closed connection apply here; an emptied table would not make an
  // insert fail.
  for (int 方式 : {0, 1}) {
    SCOPED_TRACE(弄坏方式名[方式]);
    if (方式 == 1) 打开数据库();
    // Each round stores a different day, so the second round does not clash with the first.
    ASSERT_TRUE(存入一天(库, 方式 == 0 ? "2024-03-01" : "2024-03-02", QStringList(17, "1")));
    w->刷新默认显示();
    const QStringList 原网格 = 网格日期(*w);
    消息.记录.clear();
    置日期(2024, 3, 7);
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("10");
    控件<QLineEdit>(*w, "编辑框_中药")->setText("2.5");
    控件<QLineEdit>(*w, "编辑框_防疫收入")->setFocus();
    QTest::keyClick(控件<QLineEdit>(*w, "编辑框_防疫收入"), Qt::Key_Return);
    控件<QLineEdit>(*w, "编辑框_B超")->setText("1");  // typed after the last recompute
    弄坏数据库(方式);
    点击(控件<QPushButton>(*w, "按钮_增加"));
    期望一条消息("Sorry! 你的数据无法增加！", 16, "失败");
    // The failed add still recomputed from the screen: 11 is 挂号 10 plus B超 1 typed afterwards, 2.5
    // is 中药, and 13.5 is their sum.
    EXPECT_EQ(四个合计(*w), (QStringList{"11", "2.5", "13.5", "13.5"}));
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "10");
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->date(), QDate(2024, 3, 7));
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "增加");
    EXPECT_EQ(网格日期(*w), 原网格);
    // The table gets its name back so the next round, and teardown, find 项目数据.
    if (方式 == 0) { ASSERT_TRUE(库.执行语句("alter table [旧项目数据] rename to [项目数据]")); }
  }
}

TEST_F(日行测试, 未选行时修改和删除只提示) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  w->刷新默认显示();
  // -1 stands for no selected row.
  ASSERT_EQ(w->选中行(), -1);
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("5");
  控件<QLabel>(*w, "透明标签_各项收入总合计")->setText("x");
  struct 情形 { QPushButton* 按钮; const char* 文本; Qt::Key 键; };  // Key_unknown: a click
  for (const 情形& c : {情形{控件<QPushButton>(*w, "按钮_修改"), "请您选择一条要进行修改的数据！", Qt::Key_unknown},
                        情形{控件<QPushButton>(*w, "按钮_删除"), "请您选择一条要进行删除的数据！", Qt::Key_unknown},
                        情形{控件<QPushButton>(*w, "按钮_修改"), "请您选择一条要进行修改的数据！", Qt::Key_Return},
                        情形{控件<QPushButton>(*w, "按钮_删除"), "请您选择一条要进行删除的数据！", Qt::Key_Enter}}) {
    SCOPED_TRACE(c.文本 + std::to_string(c.键));
    消息.记录.clear();
    if (c.键 == Qt::Key_unknown) {
      点击(c.按钮);
    } else {  // Enter on the focused button presses it
      c.按钮->setFocus();
      // The keypad Enter key arrives with KeypadModifier, so Key_Enter is sent with it.
      QTest::keyClick(c.按钮, c.键, c.键 == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    期望一条消息(c.文本, 64, "提示");
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "x");
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "5");
    // The stored row is unchanged: its date and seventeen "1"s.
    EXPECT_EQ(库中各行(库), QList<QStringList>{QStringList{"2024-03-05"} + QStringList(17, "1")});
  }
}

TEST_F(日行测试, 选中一行把存储的文本原样载入) {
  // The stored texts include a non-number, empty fields, "3.0" and totals that do not match the
  // figures, to show nothing is normalised on load.
  const QStringList 存的{"12.50", "0", "abc", "", "1", "1", "1", "1", "1", "999", "42", "3.0", "", "88", "1000", "2",
                         "1002"};
  ASSERT_TRUE(存入一天(库, "2024-03-05", 存的));
  ASSERT_TRUE(存入一天(库, "2024-03-08", QStringList(17, "8")));
  w->刷新默认显示();
  // The confirm state is set beforehand to show that loading a row leaves the button text alone.
  控件<QPushButton>(*w, "按钮_增加")->setText("确认增加？");
  // A different date and time are set first so the load visibly overwrites both.
  置日期(2024, 1, 1, QTime(13, 0));

  点选网格行(*w, 0);
  EXPECT_EQ(w->选中行(), 0);
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->dateTime(), QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
  EXPECT_EQ(表单十七项(*w), 存的);  // totals as stored, not recomputed
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
  EXPECT_TRUE(消息.记录.isEmpty());

  // The keyboard moves the current row too.
  QTest::keyClick(控件<列表框>(*w, "超级列表框_数据显示"), Qt::Key_Down);
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->date(), QDate(2024, 3, 8));
  EXPECT_EQ(表单十七项(*w), QStringList(17, "8"));

  // No selected row: the form keeps what it shows.
  控件<列表框>(*w, "超级列表框_数据显示")->clearSelection();
  // Clearing both selection and current item leaves the grid with no row to load.
  控件<列表框>(*w, "超级列表框_数据显示")->setCurrentItem(nullptr);
  EXPECT_EQ(表单十七项(*w), QStringList(17, "8"));

  // A text that is no number sums as 0, silently.
  点选网格行(*w, 0);
  控件<QLineEdit>(*w, "编辑框_挂号")->setFocus();
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_挂号"), Qt::Key_Return);
  // 17.5 is 12.50+0+"abc" as 0+"" as 0+five 1s; 3 is "3.0" plus the empty box; 20.5 is their sum;
  // 22.5 adds the stored 2; "42" enters none.
  EXPECT_EQ(四个合计(*w), (QStringList{"17.5", "3", "20.5", "22.5"}));
  EXPECT_TRUE(消息.记录.isEmpty());

  // The loaded day is stored: adding it again is refused.
  点击(控件<QPushButton>(*w, "按钮_增加"));
  期望一条消息("不可以重复增加日期相同的数据。", 48, "警告");
  EXPECT_EQ(库中各行(库).size(), 2);
}

TEST_F(日行测试, 修改把整个表单写回所选行) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  ASSERT_TRUE(存入一天(库, "2024-03-07", QStringList(17, "7")));
  w->刷新默认显示();
  点选网格行(*w, 0);
  const QStringList 十三项{"1", "2", "3", "4", "5", "6", "7", "8", "9.5", "30", "11", "12", "13"};
  for (int i = 0; i < 13; ++i) {
    // Selecting all first makes the typed keys replace the loaded "1" rather than append to it.
    录入框(*w)[i]->selectAll();
    录入框(*w)[i]->setFocus();
    QTest::keyClicks(录入框(*w)[i], 十三项[i]);
  }
  // The totals are left stale on purpose: modify recomputes them.
  置日期(2024, 3, 6, QTime(18, 0));
  点击(控件<QPushButton>(*w, "按钮_修改"));
  期望一条消息("Ok! 您的数据已经修改成功！", 64, "成功");
  // 45.5 is 1+2+…+8 plus 9.5; 23 is 11+12; 68.5 is 45.5+23; 81.5 adds 13; the 30 is stored but
  // enters no total.
  const QStringList 改后{"2024-03-06", "1", "2", "3", "4", "5", "6", "7", "8", "9.5", "45.5",
                         "30",         "11", "12", "23", "68.5", "13", "81.5"};
  EXPECT_EQ(库中各行(库), (QList<QStringList>{改后, QStringList{"2024-03-07"} + QStringList(17, "7")}));
  期望表单已清空();
  EXPECT_EQ(网格日期(*w), (QStringList{"2024-03-06", "2024-03-07"}));
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "增加");
}

// A book as use leaves it: days added out of date order, one deleted. The
// grid lists 1, 5 and 9 March at positions 0, 1, 2; their 编号 are 4, 3, 1.
class 打乱的账本 : public 日行测试 {
 protected:
  void 重建() {
    ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));
    // Removing the table's sqlite_sequence entry makes the autoincrement numbers start at 1 again,
    // so the four inserts get 编号 1 to 4 in insert order.
    ASSERT_TRUE(库.执行语句("delete * from [sqlite_sequence] where [name]='项目数据'"));  // numbers from 1 again
    for (const char* 日 : {"2024-03-09", "2024-03-02", "2024-03-05", "2024-03-01"})
      ASSERT_TRUE(存入一天(库, 日, QStringList(17, QString(日).right(1))));
    // Deleting 2 March (编号 2) leaves a gap in the numbers.
    ASSERT_TRUE(库.执行语句("delete * from [项目数据] where [日期]=#2024-3-2#"));
    w->刷新默认显示();
    ASSERT_EQ(网格日期(*w), (QStringList{"2024-03-01", "2024-03-05", "2024-03-09"}));
    ASSERT_EQ((QList<qint32>{w->行编号(0), w->行编号(1), w->行编号(2)}), (QList<qint32>{4, 3, 1}));
    消息.记录.clear();
  }
  QStringList 各行() { return 编号日期挂号(库); }
};

TEST_F(打乱的账本, 载入修改删除都落在所选的行) {
  const QStringList 原 = {"1 2024-03-09 9", "3 2024-03-05 5", "4 2024-03-01 1"};
  struct 情形 { int 行; const char* 日期; const char* 编号; };
  const 情形 表[] = {{0, "2024-03-01", "4"}, {1, "2024-03-05", "3"}, {2, "2024-03-09", "1"}};
  for (const 情形& c : 表) {
    SCOPED_TRACE("grid row " + std::to_string(c.行) + ", " + c.日期);
    // The book is rebuilt before the modify and again before the delete, so neither step sees the
    // other's change.
    ASSERT_NO_FATAL_FAILURE(重建());
    ASSERT_EQ(各行(), 原);
    点选网格行(*w, c.行);
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->date(), QDate::fromString(c.日期, Qt::ISODate));
    EXPECT_EQ(表单十七项(*w), QStringList(17, QString(c.日期).right(1)));

    // Modify: that row alone takes the form, its day kept.
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("70");
    点击(控件<QPushButton>(*w, "按钮_修改"));
    期望一条消息("Ok! 您的数据已经修改成功！", 64, "成功");
    QStringList 期望 = 原;
    for (QString& 行 : 期望)
      if (行.startsWith(QString(c.编号) + " ")) 行 = QString(c.编号) + " " + c.日期 + " 70";
    EXPECT_EQ(各行(), 期望);

    // Delete: that row alone goes.
    ASSERT_NO_FATAL_FAILURE(重建());
    点选网格行(*w, c.行);
    点击(控件<QPushButton>(*w, "按钮_删除"));
    期望一条消息("Ok! 删除成功", 64, "成功");
    期望 = 原;
    期望.removeIf([&](const QString& 行) { return 行.startsWith(QString(c.编号) + " "); });
    EXPECT_EQ(各行(), 期望);
  }
}

TEST_F(日行测试, 修改不能把一行移到别的行已有的日子) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  ASSERT_TRUE(存入一天(库, "2024-03-07", QStringList(17, "7")));
  const auto 原库 = 库中各行(库);
  w->刷新默认显示();
  struct 情形 { QDate 日; QTime 时刻; bool 可以; };
  const 情形 表[] = {{QDate(2024, 3, 7), QTime(0, 0), false},
                     {QDate(2024, 3, 7), QTime(18, 0), false},
                     {QDate(2024, 3, 5), QTime(9, 0), true}};  // its own day stays its own
  for (const auto& c : 表) {
    SCOPED_TRACE(c.日.toString().toStdString() + " " + c.时刻.toString().toStdString());
    消息.记录.clear();
    // Grid row 0 is 5 March, the row whose day each case tries to change.
    点选网格行(*w, 0);
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("20");
    // "x" shows whether the refused modify recomputed the totals; it does, as the check below
    // expects.
    控件<QLabel>(*w, "透明标签_各项收入总合计")->setText("x");
    控件<QDateTimeEdit>(*w, "日期框_现日期")->setDateTime(QDateTime(c.日, c.时刻));
    点击(控件<QPushButton>(*w, "按钮_修改"));
    if (c.可以) {
      期望一条消息("Ok! 您的数据已经修改成功！", 64, "成功");
      EXPECT_EQ(库中各行(库).value(0).mid(0, 2), (QStringList{"2024-03-05", "20"}));
      continue;
    }
    期望一条消息("不可以把日期修改为已有数据的日期。", 48, "警告");
    EXPECT_TRUE(焦点在日期框());
    EXPECT_EQ(库中各行(库), 原库);
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "20");
    // The totals follow the figures on screen: 20 and eleven 1s.
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "31");
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->dateTime(), QDateTime(c.日, c.时刻));
    // The refusal keeps the grid selection on the same row.
    EXPECT_EQ(w->选中行(), 0);
    EXPECT_EQ(网格日期(*w), (QStringList{"2024-03-05", "2024-03-07"}));
  }
}

TEST_F(日行测试, 同一天两行的旧文件里保留日子的修改照样可以) {
  // Written before one row per day was enforced: two rows for 5 March.
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "2")));
  ASSERT_TRUE(存入一天(库, "2024-03-07", QStringList(17, "7")));
  w->刷新默认显示();
  // Both 5 March rows are listed, so grid positions 0 and 1 hold the twins.
  ASSERT_EQ(网格日期(*w), (QStringList{"2024-03-05", "2024-03-05", "2024-03-07"}));
  struct 情形 { int 行; QDate 日; bool 可以; };
  const 情形 表[] = {
      {0, QDate(2024, 3, 5), true},   // either twin keeps its day
      {1, QDate(2024, 3, 5), true},
      {1, QDate(2024, 3, 7), false},  // but moves onto neither taken day
      {2, QDate(2024, 3, 5), false},
      {1, QDate(2024, 3, 6), true},   // nor is a free day refused
  };
  auto 各行 = [&] { return 编号日期挂号(库); };
  for (int i = 0; i < int(std::size(表)); ++i) {
    const 情形& c = 表[i];
    SCOPED_TRACE(std::to_string(c.行) + " " + c.日.toString(Qt::ISODate).toStdString());
    消息.记录.clear();
    const QStringList 之前 = 各行();
    点选网格行(*w, c.行);
    // The 编号 is taken from the grid position before the modify, to find the stored row that must
    // change.
    const QString 编号 = QString::number(w->行编号(c.行));
    // A different 挂号 per case makes each case's change distinguishable from the earlier ones.
    const QString 挂号 = QString::number(50 + i);
    控件<QLineEdit>(*w, "编辑框_挂号")->setText(挂号);
    控件<QDateTimeEdit>(*w, "日期框_现日期")->setDateTime(QDateTime(c.日, QTime(9, 30)));
    点击(控件<QPushButton>(*w, "按钮_修改"));
    if (!c.可以) {
      期望一条消息("不可以把日期修改为已有数据的日期。", 48, "警告");
      EXPECT_EQ(各行(), 之前);
      continue;
    }
    期望一条消息("Ok! 您的数据已经修改成功！", 64, "成功");
    // Only the selected row changed: its day as asked, its amount as typed.
    QStringList 期望 = 之前;
    for (QString& 行 : 期望)
      if (行.startsWith(编号 + " ")) 行 = 编号 + " " + c.日.toString(Qt::ISODate) + " " + 挂号;
    EXPECT_EQ(各行(), 期望);
  }
}

TEST_F(日行测试, 修改失败时提示并保留表单) {
  for (int 方式 : {0, 1, 2}) {
    SCOPED_TRACE(弄坏方式名[方式]);
    if (方式 == 1) 打开数据库();
    // The table is emptied each round, so exactly one row exists whatever the previous round left.
    ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));
    ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
    w->刷新默认显示();
    消息.记录.clear();
    点选网格行(*w, 0);
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("20");
    弄坏数据库(方式);
    点击(控件<QPushButton>(*w, "按钮_修改"));
    期望一条消息("Sorry! 修改失败！", 16, "失败");
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "20");
    // The failed modify recomputed from the form: 28 is 挂号 20 plus the eight other 1s of its
    // group, 2 is the next group's two 1s, 30 their sum, and 31 adds the last 1.
    EXPECT_EQ(四个合计(*w), (QStringList{"28", "2", "30", "31"}));
    EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->date(), QDate(2024, 3, 5));
    // The grid still shows the old 挂号 "1".
    EXPECT_EQ(网格行(*w, 0).value(1), "1");
    EXPECT_EQ(w->选中行(), 0);
    // The damage is undone before the stored rows are read back.
    if (方式 == 0) {
      ASSERT_TRUE(库.执行语句("alter table [旧项目数据] rename to [项目数据]"));
    } else if (方式 == 1) {
      打开数据库();
    }
    if (方式 == 2) {
      EXPECT_TRUE(库中各行(库).isEmpty());  // nothing written anywhere
    } else {
      EXPECT_EQ(库中各行(库).value(0).value(1), "1");
    }
  }
}

TEST_F(日行测试, 删除不问就删所选行) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "5")));
  ASSERT_TRUE(存入一天(库, "2024-03-06", QStringList(17, "6")));
  w->刷新默认显示();
  点选网格行(*w, 1);
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("77");
  控件<QLabel>(*w, "透明标签_各项收入总合计")->setText("x");
  // The hook checks the total while the message is up: the delete does not recompute it.
  消息.显示时 = [&](const 消息记录&) {
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "x");
  };  // no recompute
  点击(控件<QPushButton>(*w, "按钮_删除"));
  期望一条消息("Ok! 删除成功", 64, "成功");
  EXPECT_EQ(库中各行(库), QList<QStringList>{QStringList{"2024-03-05"} + QStringList(17, "5")});
  EXPECT_EQ(网格日期(*w), QStringList{"2024-03-05"});
  // After the delete the form is emptied back to the fixture's date and blank boxes.
  期望表单已清空();
}

TEST_F(日行测试, 删除失败时表单和表格不变) {
  for (int 方式 : {0, 1, 2}) {
    SCOPED_TRACE(弄坏方式名[方式]);
    if (方式 == 1) 打开数据库();
    ASSERT_TRUE(库.执行语句("delete * from [项目数据]"));
    ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "5")));
    w->刷新默认显示();
    消息.记录.clear();
    点选网格行(*w, 0);
    控件<QLineEdit>(*w, "编辑框_挂号")->setText("77");
    弄坏数据库(方式);
    点击(控件<QPushButton>(*w, "按钮_删除"));
    期望一条消息("Sorry! 删除失败", 16, "失败");
    EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "77");
    // The total is still the stored "5" loaded with the row, not a sum including the typed 77.
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "5");
    EXPECT_EQ(网格日期(*w), QStringList{"2024-03-05"});
    if (方式 == 0) {
      ASSERT_TRUE(库.执行语句("alter table [旧项目数据] rename to [项目数据]"));
    } else if (方式 == 1) {
      打开数据库();
    }
    // With the row already gone, the table is empty; otherwise the one row survives.
    EXPECT_EQ(库中各行(库).size(), 方式 == 2 ? 0 : 1);
  }
}

TEST_F(日行测试, 成功后配置文件丢失时警告而表格不动) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "5")));
  w->刷新默认显示();
  // The settings file is removed only after the fixture's refresh, so the add itself succeeds.
  QFile::remove(目录() + "/1021.ini");
  QStringList 经过;
  消息.显示时 = [&](const 消息记录& m) { 经过 << m.文本; };
  // The next modal window is recorded by type and closed with Escape.
  处理下一个模态窗口([&](QWidget* m) {
    经过 << (dynamic_cast<窗口_设置默认显示方式*>(m) ? "settings window" : "other window");
    QTest::keyClick(m, Qt::Key_Escape);
  });
  置日期(2024, 3, 6);
  点击(控件<QPushButton>(*w, "按钮_增加"));
  // The order matters: the success message, then the warning, then the settings window.
  EXPECT_EQ(经过, (QStringList{"Ok! 您的数据已经增加到了数据库中！", "系统文件丢失，请重新设置系统的默认显示方式！",
                               "settings window"}));
  期望表单已清空();
  // The grid keeps its earlier content, although the day was stored.
  EXPECT_EQ(网格日期(*w), QStringList{"2024-03-05"});
  EXPECT_EQ(库中各行(库).size(), 2);
}

using 日行死亡测试 = 日行测试;

TEST_F(日行死亡测试, 载入时金额列不是文本则程序停止) {
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  w->刷新默认显示();
  ASSERT_EQ(w->行编号(0), 1);
  // The table changes under the grid: 西药 now holds numbers.
  ASSERT_TRUE(库.执行语句("drop table [项目数据]"));
  QString 建表 = "create table [项目数据] ([编号] INTEGER PRIMARY KEY, [日期] DATETIME";
  // The table is rebuilt with the same columns, all TEXT except 西药, which becomes DOUBLE.
  for (const QString& 列 : 十七列名()) 建表 += ", [" + 列 + "] " + (列 == "西药" ? "DOUBLE" : "TEXT");
  ASSERT_TRUE(库.执行语句(建表 + ")"));
  ASSERT_TRUE(存入一天(库, "2024-03-05", QStringList(17, "1")));
  // If loading the row does not end the process, _Exit(9) ends the child with code 9, which fails
  // the expected code 3; its stderr must also name “西药”.
  EXPECT_EXIT(
      {
        点选网格行(*w, 0);
        std::_Exit(9);
      },
      ::testing::ExitedWithCode(3), "“西药”");
}

}  // namespace
