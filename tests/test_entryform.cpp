// The entry form: decimal input, the four totals, the Enter walk, the
// left-button releases and emptying the form.

#include <QGroupBox>
#include <QTreeWidget>
#include <cmath>

#include "ledger/数值文本.h"
#include "ledger_helpers.h"
#include "shell/全局状态.h"

using namespace 账本测试;

namespace {

const QString 等待 = QStringLiteral("等待计算……");

class 录入表单测试 : public 主窗口夹具 {
 protected:
  // Marks the two labels so that a recompute shows.
  void 标记合计() {
    w->透明标签_总计收入->setText("x");
    w->透明标签_各项收入总合计->setText("x");
  }
  bool 重算过() const { return w->透明标签_各项收入总合计->text() != "x"; }
};

TEST(数值文本, 文本到数值) {
  struct 情形 { const char* 文本; double 值; };
  const 情形 表[] = {
      {"", 0},      {"12.50", 12.5}, {"7", 7},   {".5", 0.5}, {"5.", 5},      {"0.1", 0.1},
      {"abc", 0},   {"12a", 0},      {"1.2.3", 0}, {".", 0},  {"1e5", 0},     {" 5", 0},
      {"１２", 0},  {"3,5", 0},
  };
  for (const auto& c : 表) EXPECT_EQ(文本到数值(QString::fromUtf8(c.文本)), c.值) << c.文本;
}

TEST(数值文本, 数值到文本) {
  struct 情形 { double 值; const char* 文本; };
  const 情形 表[] = {
      {10 + 20.5, "30.5"}, {0.1 + 0.2, "0.3"}, {0, "0"}, {-0.0, "0"}, {100, "100"}, {12.5, "12.5"},
      {1e20, "100000000000000000000"}, {1.0 / 3, "0.3333333333"}, {4e-11, "0"}, {6e-11, "0.0000000001"},
      {-2.25, "-2.25"}, {1234567.891, "1234567.891"}, {1000000.1, "1000000.1"}, {2.675, "2.675"},
      {99999999.99 + 95.8, "100000095.79"}, {999.99999999999, "1000"},
  };
  for (const auto& c : 表) EXPECT_EQ(数值到文本(c.值), QString::fromUtf8(c.文本)) << c.值;
}

TEST_F(录入表单测试, 录入框只收数字和一个小数点) {
  for (QLineEdit* e : w->录入框) {
    SCOPED_TRACE(e->objectName().toStdString());
    EXPECT_EQ(e->text(), "");
    EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    EXPECT_TRUE(e->isEnabled());
    e->setFocus();
    QTest::keyClicks(e, "1a2.3.4b-+ ");
    QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QStringLiteral("１"), Qt::NoModifier);  // full-width
    EXPECT_EQ(e->text(), "12.34");
  }
  for (QLineEdit* e : {w->编辑框_医疗收入合计, w->编辑框_药品收入合计}) {
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    EXPECT_EQ(e->text(), "");
  }
  EXPECT_EQ(w->透明标签_总计收入->text(), 等待);
  EXPECT_EQ(w->透明标签_各项收入总合计->text(), 等待);
}

TEST_F(录入表单测试, 逐框回车得出四个合计) {
  QStringList 十三项(13);
  十三项[0] = "10";    // 挂号
  十三项[1] = "20.5";  // B超
  十三项[9] = "7";     // 人次 is in no sum
  十三项[10] = "5";    // 中药
  十三项[12] = "2";    // 防疫收入
  逐框录入(*w, 十三项);
  EXPECT_EQ(四个合计(*w), (QStringList{"30.5", "5", "35.5", "37.5"}));
  EXPECT_EQ(w->focusWidget(), w->按钮_增加);
  EXPECT_EQ(w->按钮_增加->text(), "确认增加？");
  EXPECT_TRUE(消息.记录.isEmpty());  // nothing added on the way

  // 人次 changes nothing.
  w->编辑框_人次->setText("99999");
  QTest::keyClick(w->编辑框_人次, Qt::Key_Return);
  EXPECT_EQ(四个合计(*w), (QStringList{"30.5", "5", "35.5", "37.5"}));
}

TEST_F(录入表单测试, 空表回车得出零) {
  w->编辑框_挂号->setFocus();
  QTest::keyClick(w->编辑框_挂号, Qt::Key_Return);
  EXPECT_EQ(四个合计(*w), (QStringList{"0", "0", "0", "0"}));
  EXPECT_EQ(w->focusWidget(), w->编辑框_B超);
}

TEST_F(录入表单测试, 后面的合计读回显示的文本) {
  // 4e-11 shows as 0 and 6e-11 as 0.0000000001: totals built on the texts
  // follow what is shown, totals built on the sums would not.
  w->编辑框_挂号->setText("0.00000000004");
  w->编辑框_中药->setText("0.00000000004");
  w->编辑框_防疫收入->setText("0.00000000004");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"0", "0", "0", "0"}));
  w->编辑框_挂号->setText("0.00000000006");
  w->编辑框_中药->setText("0.00000000006");
  w->编辑框_防疫收入->clear();
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"0.0000000001", "0.0000000001", "0.0000000002", "0.0000000002"}));

  // Loaded totals are overwritten, never added to; a text that is no number counts 0.
  for (QLineEdit* e : w->录入框) e->clear();
  w->编辑框_医疗收入合计->setText("500");
  w->透明标签_总计收入->setText("600");
  w->编辑框_挂号->setText("abc");
  w->编辑框_B超->setText("1.5");
  w->编辑框_西药->setText("1.2.3");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"1.5", "0", "1.5", "1.5"}));
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(录入表单测试, 回车的走向) {
  const QList<QWidget*> 目标 = {w->编辑框_B超,  w->编辑框_治疗, w->编辑框_多普勒, w->编辑框_手术,  w->编辑框_化验,
                                w->编辑框_其它, w->编辑框_心电图, w->编辑框_X光,   w->编辑框_人次,  w->编辑框_中药,
                                w->编辑框_西药, w->编辑框_防疫收入, w->按钮_增加};
  ASSERT_EQ(w->录入框.size(), 13);
  EXPECT_EQ(w->录入框.first(), w->编辑框_挂号);
  struct 键 { Qt::Key 码; Qt::KeyboardModifiers 修饰; const char* 名; };
  const 键 回车们[] = {{Qt::Key_Return, Qt::NoModifier, "Enter"},
                       {Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"},
                       {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Enter"},
                       {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
  for (const 键& k : 回车们) {
    for (int i = 0; i < 13; ++i) {
      SCOPED_TRACE(std::string(k.名) + " in " + w->录入框[i]->objectName().toStdString());
      w->按钮_增加->setText("增加");
      w->录入框[i]->setFocus();
      标记合计();
      QTest::keyClick(w->录入框[i], k.码, k.修饰);
      EXPECT_EQ(w->focusWidget(), 目标[i]);
      EXPECT_EQ(w->透明标签_各项收入总合计->text(), "0");
      EXPECT_EQ(w->按钮_增加->text(), i == 12 ? "确认增加？" : "增加");
    }
  }
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

TEST_F(录入表单测试, 其它键不重算) {
  for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Up, Qt::Key_5, Qt::Key_Period, Qt::Key_Space}) {
    SCOPED_TRACE(int(k));
    w->编辑框_化验->setFocus();
    标记合计();
    QTest::keyClick(w->编辑框_化验, k);
    EXPECT_FALSE(重算过());
    if (k != Qt::Key_Tab) EXPECT_EQ(w->focusWidget(), w->编辑框_化验);
  }
  EXPECT_EQ(w->按钮_增加->text(), "增加");
}

TEST_F(录入表单测试, 无增加权限时回车照样改标题而不增加) {
  w->按钮_增加->setEnabled(false);
  w->编辑框_挂号->setText("3");
  w->编辑框_防疫收入->setFocus();
  QTest::keyClick(w->编辑框_防疫收入, Qt::Key_Return);
  EXPECT_EQ(w->按钮_增加->text(), "确认增加？");
  EXPECT_EQ(w->透明标签_各项收入总合计->text(), "3");
  // Whatever has the focus now, a further key press adds nothing.
  QWidget* 焦点 = w->focusWidget();
  ASSERT_NE(焦点, nullptr);
  QTest::keyClick(焦点, Qt::Key_Return);
  QTest::keyClick(焦点, Qt::Key_Space);
  // Nor does a key sent to the disabled button itself.
  QTest::keyClick(w->按钮_增加, Qt::Key_Return);
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

TEST_F(录入表单测试, 左键放开时重算) {
  QList<QWidget*> 重算的(w->录入框.begin(), w->录入框.end());
  重算的 << w->编辑框_医疗收入合计 << w->编辑框_药品收入合计 << w->透明标签_总计收入 << w->透明标签_各项收入总合计;
  w->编辑框_中药->setText("4");
  for (QWidget* c : 重算的) {
    SCOPED_TRACE(c->objectName().toStdString());
    标记合计();
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    EXPECT_EQ(w->透明标签_各项收入总合计->text(), "4");
  }
  // The window's own surface: a point between the button row and the unit-name line.
  QWidget* 客户区 = w->centralWidget();
  const QPoint 空处(600, 160);
  ASSERT_EQ(客户区->childAt(空处), nullptr);
  标记合计();
  QTest::mouseClick(客户区, Qt::LeftButton, {}, 空处);
  EXPECT_EQ(w->透明标签_各项收入总合计->text(), "4");

  // Other buttons than the left one do nothing.
  标记合计();
  QTest::mouseClick(客户区, Qt::RightButton, {}, 空处);
  QTest::mouseClick(w->编辑框_挂号, Qt::RightButton);
  QTest::mouseClick(w->编辑框_挂号, Qt::MiddleButton);
  EXPECT_FALSE(重算过());
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(录入表单测试, 标签分组框日期框和表格不重算) {
  QLabel* 标题 = nullptr;
  for (QLabel* l : w->分组框1->findChildren<QLabel*>())
    if (l->text() == "挂号：") 标题 = l;
  ASSERT_NE(标题, nullptr);
  struct 处 { QWidget* 控件; QPoint 点; const char* 名; };
  const 处 表[] = {
      {标题, 标题->rect().center(), "caption label"},
      {w->分组框1, QPoint(300, 6), "group box 医疗收入"},
      {w->分组框4, QPoint(140, 120), "group box 各项总收入"},
      {w->日期框_现日期, QPoint(20, 12), "date picker"},
      {w->超级列表框_数据显示->viewport(), QPoint(200, 200), "grid"},
  };
  for (const 处& p : 表) {
    SCOPED_TRACE(p.名);
    标记合计();
    QTest::mouseClick(p.控件, Qt::LeftButton, {}, p.点);
    EXPECT_FALSE(重算过());
  }
}

TEST_F(录入表单测试, 清空录入框) {
  置今天(2024, 3, 10, 15, 42);
  w->日期框_现日期->setDateTime(QDateTime(QDate(2023, 1, 2), QTime(0, 0)));
  for (QLineEdit* e : w->录入框) e->setText("12.50");
  w->计算合计();
  w->按钮_增加->setText("确认增加？");
  w->编辑框_西药->setFocus();
  w->重置录入框();
  EXPECT_EQ(w->日期框_现日期->dateTime(), QDateTime(QDate(2024, 3, 10), QTime(15, 42)));
  for (QLineEdit* e : w->录入框) EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
  EXPECT_EQ(四个合计(*w), (QStringList{"", "", 等待, 等待}));
  EXPECT_EQ(w->focusWidget(), w->编辑框_西药);
  EXPECT_EQ(w->按钮_增加->text(), "确认增加？");
}

}  // namespace
