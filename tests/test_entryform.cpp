// The entry form: decimal input, the four totals, the Enter walk, the
// left-button releases and emptying the form.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QStyle>
#include <QAbstractSpinBox>
#include <QMainWindow>
#include <QWindow>
#include <QTreeWidget>
#include <cmath>

#include "platform/system/数值文本.h"
#include "ledger_helpers.h"
#include "app/全局状态.h"
#include "主窗口控件.h"

using namespace 账本测试;

namespace {

const QString 等待 = QStringLiteral("等待计算……");

class 录入表单测试 : public 主窗口夹具 {
 protected:
  // Marks the two labels so that a recompute shows.
  void 标记合计() {
    控件<QLabel>(*w, "透明标签_总计收入")->setText("x");
    控件<QLabel>(*w, "透明标签_各项收入总合计")->setText("x");
  }
  bool 重算过() const { return 控件<QLabel>(*w, "透明标签_各项收入总合计")->text() != "x"; }
};

TEST_F(录入表单测试, 录入框把中文句号和全角数字变成半角而拒收的键响一声) {
  struct 情形 { const char* 键入; const char* 结果; int 响声; };
  const 情形 表[] = {
      {"12。5", "12.5", 0},          {"12．5", "12.5", 0},   {"１２３．４５", "123.45", 0},
      {"０。５", "0.5", 0},          {"8,5", "85", 1},       {"1a2.3.4b-+ ", "12.34", 6},
      {"3。。1", "3.1", 1},          {"五", "", 1},          {"７x", "7", 1},
  };
  for (QLineEdit* e : 录入框(*w)) {
    EXPECT_EQ(e->text(), "");
    EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    EXPECT_TRUE(e->isEnabled());
    for (const 情形& c : 表) {
      SCOPED_TRACE(e->objectName().toStdString() + " typing " + c.键入);
      e->clear();
      e->setFocus();
      提示音次数 = 0;
      键入(e, QString::fromUtf8(c.键入));
      EXPECT_EQ(e->text(), QString::fromUtf8(c.结果));
      EXPECT_EQ(提示音次数, c.响声);
    }
  }
  // A refused key leaves the box as it was, the cursor in the middle included.
  QLineEdit* e = 控件<QLineEdit>(*w, "编辑框_西药");
  e->setFocus();
  e->setText("125");
  e->setCursorPosition(2);
  提示音次数 = 0;
  键入(e, ",");
  EXPECT_EQ(e->text(), "125");
  EXPECT_EQ(提示音次数, 1);
  键入(e, "。");
  EXPECT_EQ(e->text(), "12.5");

  // An input method's commit is turned the same way; a paste it cannot take is refused whole.
  e->clear();
  QInputMethodEvent 输入法;
  输入法.setCommitString(QStringLiteral("１２。５"));
  QApplication::sendEvent(e, &输入法);
  EXPECT_EQ(e->text(), "12.5");
  e->clear();
  提示音次数 = 0;
  QApplication::clipboard()->setText("3,75");
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), "");
  EXPECT_EQ(提示音次数, 1);
  QApplication::clipboard()->setText("3.75");
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), "3.75");
  EXPECT_EQ(提示音次数, 1);

  for (QLineEdit* e : {控件<QLineEdit>(*w, "编辑框_医疗收入合计"), 控件<QLineEdit>(*w, "编辑框_药品收入合计")}) {
    EXPECT_FALSE(e->isEnabled());
    EXPECT_TRUE(e->alignment() & Qt::AlignRight);
    EXPECT_EQ(e->text(), "");
  }
  EXPECT_EQ(控件<QLabel>(*w, "透明标签_总计收入")->text(), 等待);
  EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), 等待);
}

// The refusal note shown now, or null.
QLabel* 提示条() {
  for (QWidget* 窗口 : QApplication::topLevelWidgets())
    for (QLabel* t : 窗口->findChildren<QLabel*>("拒收说明"))
      if (t->isVisible()) return t;
  return nullptr;
}

QString 金额说明() { return "只能输入数字和小数点，最多两位小数"; }
QString 人次说明() { return "只能输入数字和小数点"; }
QString 位数说明() { return "小数点前最多十位数字"; }

QRect 屏上(const QWidget* c) { return QRect(c->mapToGlobal(QPoint(0, 0)), c->size()); }

// A note stands by the box that refused, inside the window, and covers no box
// of it: the user may want any of them next.
void 检查说明位置(const QWidget& 窗口, const QWidget* 说明, const QLineEdit* 框) {
  const QRect 处 = 屏上(说明);
  const QRect 框区 = 屏上(框);
  for (QWidget* c : 窗口.findChildren<QWidget*>()) {
    if (!c->isVisible() || !(qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractSpinBox*>(c))) continue;
    EXPECT_FALSE(处.intersects(屏上(c))) << "covers " << c->objectName().toStdString();
  }
  EXPECT_TRUE(屏上(static_cast<const QMainWindow&>(窗口).centralWidget()).contains(处));
  EXPECT_TRUE(处.left() <= 框区.right() && 处.right() >= 框区.left());  // over or under the box itself
  EXPECT_LE(std::max(框区.top() - 处.bottom(), 处.top() - 框区.bottom()), 40);
}

TEST_F(录入表单测试, 拒收的键在框旁说明而框里不变) {
  const QString 金额说明 = ::金额说明();
  struct 情形 { QLineEdit* 框; const char* 键入; const char* 结果; const char* 拒收; };
  const 情形 表[] = {
      {控件<QLineEdit>(*w, "编辑框_挂号"), "-5", "5", "-"},
      {控件<QLineEdit>(*w, "编辑框_B超"), "1e5", "15", "e"},
      {控件<QLineEdit>(*w, "编辑框_治疗"), "12.5.3", "12.53", "."},
      {控件<QLineEdit>(*w, "编辑框_防疫收入"), "12.345", "12.34", "5"},
      {控件<QLineEdit>(*w, "编辑框_西药"), "0.1234", "0.12", "34"},
      {控件<QLineEdit>(*w, "编辑框_中药"), "7.5+", "7.5", "+"},
      {控件<QLineEdit>(*w, "编辑框_人次"), "-12.345", "12.345", "-"},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.框->objectName().toStdString() + " typing " + c.键入);
    const QString 说明 = c.框 == 控件<QLineEdit>(*w, "编辑框_人次") ? 人次说明() : 金额说明;
    c.框->clear();
    c.框->setFocus();
    提示音次数 = 0;
    QString 拒收的;
    for (QChar 字 : QString(c.键入)) {
      if (QWidget* t = 提示条()) t->hide();
      const QString 之前 = c.框->text();
      const int 光标 = c.框->cursorPosition();
      键入(c.框, 字);
      if (c.框->text() != 之前) {
        EXPECT_EQ(提示条(), nullptr) << "after " << QString(字).toStdString();
        continue;
      }
      拒收的 += 字;
      EXPECT_EQ(c.框->cursorPosition(), 光标);
      // Said where the user looks: by the box, in words.
      QLabel* t = 提示条();
      ASSERT_NE(t, nullptr) << "after " << QString(字).toStdString();
      EXPECT_EQ(t->text(), 说明);
      if (c.框 == 控件<QLineEdit>(*w, "编辑框_防疫收入")) 存截图(t, "refused-key-tip.png");
      检查说明位置(*w, t, c.框);
    }
    EXPECT_EQ(c.框->text(), c.结果);
    EXPECT_EQ(拒收的, c.拒收);
    EXPECT_EQ(提示音次数, 拒收的.size());  // the beep stays for those who hear it
  }
  if (QWidget* t = 提示条()) t->hide();

  // A stored text the keys could not have made (an older file's) is shown as
  // it is, without a word; typing onto it is still refused.
  控件<列表框>(*w, "超级列表框_数据显示")->setFocus();
  提示音次数 = 0;
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("2.675");
  控件<QLineEdit>(*w, "编辑框_B超")->setText("abc");
  EXPECT_EQ(提示条(), nullptr);
  EXPECT_EQ(提示音次数, 0);
  struct 旧文本 { QLineEdit* 框; const char* 原; int 光标; const char* 键入; };
  const 旧文本 旧[] = {{控件<QLineEdit>(*w, "编辑框_挂号"), "2.675", 5, "1"},
                       {控件<QLineEdit>(*w, "编辑框_挂号"), "2.675", 1, "-"},
                       {控件<QLineEdit>(*w, "编辑框_B超"), "abc", 3, "5"},
                       {控件<QLineEdit>(*w, "编辑框_挂号"), "2.675", 5, "。"}};
  for (const 旧文本& c : 旧) {
    SCOPED_TRACE(c.框->objectName().toStdString() + " typing " + c.键入);
    c.框->setFocus();
    c.框->setCursorPosition(c.光标);
    if (QWidget* t = 提示条()) t->hide();
    键入(c.框, QString::fromUtf8(c.键入));
    EXPECT_EQ(c.框->text(), c.原);
    EXPECT_NE(提示条(), nullptr);
  }
  // Mending it is taken: the last decimal away, then the box takes keys as ever.
  控件<QLineEdit>(*w, "编辑框_挂号")->setCursorPosition(5);
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_挂号"), Qt::Key_Backspace);
  EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "2.67");
  键入(控件<QLineEdit>(*w, "编辑框_挂号"), "1");
  EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "2.67");
  if (QWidget* t = 提示条()) t->hide();
}

// The window a pointer at a point of the screen falls on: tool tips and pop-up
// menus lie over the other windows, and one that takes no input lets the
// pointer through, as on a real display.
QWindow* 指针下的窗口(const QPoint& 点) {
  QWindow* 下 = nullptr;
  for (QWindow* w : QGuiApplication::topLevelWindows()) {
    if (!w->isVisible() || !w->geometry().contains(点) || (w->flags() & Qt::WindowTransparentForInput)) continue;
    if (w->type() == Qt::ToolTip || w->type() == Qt::Popup) return w;
    下 = w;
  }
  return 下;
}

// A left click at a point of the screen, given to whatever window lies there.
void 指针点击(const QPoint& 点) {
  QWindow* w = 指针下的窗口(点);
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, {}, w->mapFromGlobal(点));
}

// Chooses the item named 名 (English or Chinese) from the box's own menu, as
// the menu delivers it: triggered while the menu is the active pop-up, which
// then closes; by the mouse, or by the item's key 键. 选后 runs as the item's
// work is done.
void 从菜单选(QLineEdit* e, const QStringList& 名, Qt::Key 键, const std::function<void()>& 选后 = {}) {
  QContextMenuEvent 右键(QContextMenuEvent::Mouse, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(e, &右键);
  auto* 菜单 = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(菜单, nullptr);
  QAction* 项 = nullptr;
  for (QAction* a : 菜单->actions())
    for (const QString& n : 名)
      if (a->text().remove('&').startsWith(n)) 项 = a;
  ASSERT_NE(项, nullptr);
  if (选后) QObject::connect(项, &QAction::triggered, 项, 选后);
  if (键 == Qt::Key_unknown) 指针点击(菜单->mapToGlobal(菜单->actionGeometry(项).center()));
  else QTest::keyClick(菜单, 键);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

// What the display does a moment after a pop-up menu closed: it gives the
// window back the activation that the menu's grab took away, and the box its focus.
void 菜单走后(QLineEdit* e) {
  QEvent 激活(QEvent::WindowActivate);
  QApplication::sendEvent(e->window(), &激活);
  QFocusEvent 焦点(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(e, &焦点);
  QCoreApplication::processEvents();
}

// The ways text gets into a box besides the keys; the box's own menu is
// chosen from by the mouse and by the item's key.
enum class 路 { 键入, 粘贴键, 菜单粘贴, 菜单键, 落下, 输入法 };
const char* const 路名[] = {"typed", "Ctrl+V", "menu paste by mouse", "menu paste by P", "drop", "input method"};

void 放入(QLineEdit* e, 路 r, const QString& 文本) {
  switch (r) {
    case 路::键入:
      键入(e, 文本);
      return;
    case 路::粘贴键:
      QApplication::clipboard()->setText(文本);
      QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
      return;
    case 路::菜单粘贴:
    case 路::菜单键:
      QApplication::clipboard()->setText(文本);
      从菜单选(e, {"Paste", "粘贴"}, r == 路::菜单粘贴 ? Qt::Key_unknown : Qt::Key_P);
      菜单走后(e);
      return;
    case 路::落下: {
      QMimeData 数据;
      数据.setText(文本);
      // Dragged in and let go at the box's right end, after its (right-aligned)
      // text as it is drawn.
      e->repaint();
      const QPoint 处(e->width() - 4, e->height() / 2);
      const Qt::DropActions 可行 = Qt::CopyAction | Qt::MoveAction;
      QDragEnterEvent 进入(处, 可行, &数据, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(e, &进入);
      QDragMoveEvent 移动(处, 可行, &数据, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(e, &移动);
      QDropEvent 放下(QPointF(处), 可行, &数据, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(e, &放下);
      return;
    }
    case 路::输入法: {
      QInputMethodEvent 提交;
      提交.setCommitString(文本);
      QApplication::sendEvent(e, &提交);
      return;
    }
  }
}

TEST_F(录入表单测试, 每条路进框的文本守同一规则) {
  // 原: the box's text beforehand ("1.005": kept from an older file); 全选:
  // all of it selected; 结果 and, for a drop, which goes in where it falls
  // whatever is selected, 落下结果. A text left as it was is a refusal.
  // 说明: the note a refusal shows, naming the rule the text broke.
  struct 情形 {
    QLineEdit* 框; const char* 原; bool 全选; const char* 放入; const char* 结果; const char* 落下结果; const char* 说明;
  };
  QLineEdit* 挂号 = 控件<QLineEdit>(*w, "编辑框_挂号");
  QLineEdit* 防疫 = 控件<QLineEdit>(*w, "编辑框_防疫收入");
  QLineEdit* 人次 = 控件<QLineEdit>(*w, "编辑框_人次");
  const char* 金 = "只能输入数字和小数点，最多两位小数";
  const char* 次 = "只能输入数字和小数点";
  const char* 位 = "小数点前最多十位数字";
  const 情形 表[] = {
      {挂号, "", false, "5", "5", "5", 金},
      {挂号, "", false, "７", "7", "7", 金},
      {挂号, "12", false, "。", "12.", "12.", 金},
      {挂号, "", false, "-", "", "", 金},
      {挂号, "1.005", false, "5", "1.005", "1.005", 金},
      {挂号, "1.005", false, "-", "1.005", "1.005", 金},
      {挂号, "1.005", false, "。", "1.005", "1.005", 金},
      {挂号, "1.005", true, "7", "7", "1.005", 金},
      {挂号, "1.005", true, "x", "1.005", "1.005", 金},
      {防疫, "123456789", false, "0", "1234567890", "1234567890", 位},
      {防疫, "1234567890", false, "1", "1234567890", "1234567890", 位},
      {防疫, "1234567890", false, ".", "1234567890.", "1234567890.", 位},
      {防疫, "1234567890.1", false, "2", "1234567890.12", "1234567890.12", 金},
      {人次, "", false, "-", "", "", 次},
      {人次, "abc", false, "5", "abc", "abc", 次},
      {人次, "1.005", false, "5", "1.0055", "1.0055", 次},
      {人次, "1234567890", false, "1", "1234567890", "1234567890", 位},
      // Whole texts, for the roads that bring one at once.
      {挂号, "", false, "-5", "", "", 金},
      {挂号, "1.005", false, "-5", "1.005", "1.005", 金},
      {挂号, "", false, "１２。５", "12.5", "12.5", 金},
      {挂号, "", false, "12345678901234567890", "", "", 位},
      {挂号, "", false, "12345678901.123", "", "", "小数点前最多十位数字，最多两位小数"},
      {挂号, "", false, "1234567890.12", "1234567890.12", "1234567890.12", 金},
      {挂号, "1.005", true, "3.75", "3.75", "1.005", 金},
      {挂号, "1.005", true, "3.755", "1.005", "1.005", 金},
      {人次, "", false, "１２。３４５", "12.345", "12.345", 次},
      {人次, "", false, "12345678901", "", "", 位},
      {人次, "", false, "12345678901.123", "", "", 位},
  };
  for (路 r : {路::键入, 路::粘贴键, 路::菜单粘贴, 路::菜单键, 路::落下, 路::输入法}) {
    for (const 情形& c : 表) {
      const QString 文本 = QString::fromUtf8(c.放入);
      if (r == 路::键入 && 文本.size() > 1) continue;  // keys come one at a time: the rows above
      SCOPED_TRACE(std::string(路名[int(r)]) + ": " + c.放入 + " into " + c.框->objectName().toStdString() + " \"" +
                   c.原 + "\"" + (c.全选 ? " selected" : ""));
      控件<列表框>(*w, "超级列表框_数据显示")->setFocus();
      c.框->setText(QString::fromUtf8(c.原));  // as a stored day is loaded
      c.框->setFocus();
      if (c.全选) c.框->selectAll();
      else c.框->end(false);
      if (QWidget* t = 提示条()) t->hide();
      提示音次数 = 0;
      放入(c.框, r, 文本);
      const QString 期望 = QString::fromUtf8(r == 路::落下 ? c.落下结果 : c.结果);
      EXPECT_EQ(c.框->text(), 期望);
      const bool 拒收 = 期望 == QString::fromUtf8(c.原);
      EXPECT_EQ(提示音次数, 拒收 ? 1 : 0);
      if (拒收) {
        EXPECT_NE(提示条(), nullptr);
        if (提示条()) { EXPECT_EQ(提示条()->text(), QString::fromUtf8(c.说明)); }
      } else {
        EXPECT_EQ(提示条(), nullptr);
      }
    }
  }
  if (QWidget* t = 提示条()) t->hide();

  // Deleting mends an older text, by either key, and is no refusal.
  挂号->setText("1.005");
  挂号->setFocus();
  挂号->setCursorPosition(0);
  提示音次数 = 0;
  QTest::keyClick(挂号, Qt::Key_Delete);
  EXPECT_EQ(挂号->text(), ".005");
  挂号->end(false);
  QTest::keyClick(挂号, Qt::Key_Backspace);
  EXPECT_EQ(挂号->text(), ".00");
  EXPECT_EQ(提示音次数, 0);
  EXPECT_EQ(提示条(), nullptr);
}

TEST_F(录入表单测试, 十位整数的金额照样合计而多一位不收) {
  QStringList 十三项(13, "9999999999.99");
  十三项[9] = "9999999999";  // 人次
  逐框录入(*w, 十三项);
  for (int i = 0; i < 13; ++i) EXPECT_EQ(录入框(*w)[i]->text(), 十三项[i]);
  // Nine medical amounts, two drug amounts, one for 防疫: exact sums, each total the sum of the ones before.
  EXPECT_EQ(四个合计(*w), (QStringList{"89999999999.91", "19999999999.98", "109999999999.89", "119999999999.88"}));
  EXPECT_EQ(文本到分(四个合计(*w)[0]) + 文本到分(四个合计(*w)[1]), 文本到分(四个合计(*w)[2]));
  EXPECT_EQ(文本到分(四个合计(*w)[2]) + 文本到分(十三项[12]), 文本到分(四个合计(*w)[3]));
  for (QLineEdit* e : 录入框(*w)) {
    SCOPED_TRACE(e->objectName().toStdString());
    e->setFocus();
    e->setCursorPosition(0);
    提示音次数 = 0;
    键入(e, "1");
    EXPECT_EQ(提示音次数, 1);
    EXPECT_EQ(e->text(), 十三项[录入框(*w).indexOf(e)]);
    ASSERT_NE(提示条(), nullptr);
    EXPECT_EQ(提示条()->text(), 位数说明());
  }
  if (QWidget* t = 提示条()) t->hide();
}

TEST_F(录入表单测试, 说明不挡框也不接点击) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  for (QLineEdit* e : 录入框(*w)) {
    SCOPED_TRACE(e->objectName().toStdString());
    e->setFocus();
    键入(e, "x");
    QLabel* t = 提示条();
    ASSERT_NE(t, nullptr);
    检查说明位置(*w, t, e);
    t->hide();
  }

  // A refusal in 挂号, then a click on 手术 just below while the note shows:
  // the click goes to 手术, and so do the figures typed next.
  QLineEdit* 挂号 = 控件<QLineEdit>(*w, "编辑框_挂号");
  QLineEdit* 手术 = 控件<QLineEdit>(*w, "编辑框_手术");
  指针点击(屏上(挂号).center());
  ASSERT_EQ(w->focusWidget(), 挂号);
  键入(w->focusWidget(), "5x");
  ASSERT_NE(提示条(), nullptr);
  存截图(w.get(), "refused-note.png", QRect(0, 0, 1028, 200));
  指针点击(屏上(手术).center());
  EXPECT_EQ(w->focusWidget(), 手术);
  键入(w->focusWidget(), "20");
  EXPECT_EQ(挂号->text(), "5");
  EXPECT_EQ(手术->text(), "20");
  EXPECT_EQ(提示条(), nullptr);  // gone with the box it spoke for

  // A press on the note itself reaches what lies under it: for a box of the
  // last row, a button of the row below the form.
  QLineEdit* X光 = 控件<QLineEdit>(*w, "编辑框_X光");
  指针点击(屏上(X光).center());
  键入(w->focusWidget(), "x");
  QLabel* t = 提示条();
  ASSERT_NE(t, nullptr);
  const QPoint 点 = 屏上(t).center();
  auto* 按钮 = qobject_cast<QPushButton*>(w->centralWidget()->childAt(w->centralWidget()->mapFromGlobal(点)));
  ASSERT_NE(按钮, nullptr);
  QWindow* 窗 = 指针下的窗口(点);
  ASSERT_NE(窗, nullptr);
  QTest::mousePress(窗, Qt::LeftButton, {}, 窗->mapFromGlobal(点));
  EXPECT_TRUE(按钮->isDown());
  // Let go off the button, which then does nothing.
  const QPoint 别处 = 屏上(X光).center();
  QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, w->windowHandle()->mapFromGlobal(别处));
  EXPECT_FALSE(按钮->isDown());
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

TEST_F(录入表单测试, 会放进文本的键都守规则而别的键照常) {
  // Keys with modifiers, an invisible character and one beyond the BMP, onto
  // a text kept from an older file with the cursor at its end. The toolkit
  // puts the text of every one of these in, so each meets the rule.
  QLineEdit* 挂号 = 控件<QLineEdit>(*w, "编辑框_挂号");
  QLineEdit* 人次 = 控件<QLineEdit>(*w, "编辑框_人次");
  const Qt::KeyboardModifiers 控制换档 = Qt::ControlModifier | Qt::AltModifier;
  struct 键 {
    QLineEdit* 框; const char* 原; Qt::Key 码; Qt::KeyboardModifiers 修饰; const char* 文本; const char* 结果; const char* 名;
  };
  const 键 表[] = {
      {挂号, "1.005", Qt::Key_Minus, 控制换档, "-", "1.005", "Ctrl+Alt+minus"},
      {挂号, "1.005", Qt::Key_1, 控制换档, "1", "1.005", "Ctrl+Alt+1"},
      {挂号, "1.005", Qt::Key_Period, 控制换档, ".", "1.005", "Ctrl+Alt+period"},
      {挂号, "1.005", Qt::Key_1, Qt::AltModifier, "1", "1.005", "Alt+1"},
      {挂号, "1.005", Qt::Key_1, Qt::MetaModifier, "1", "1.005", "Meta+1"},
      {挂号, "1.005", Qt::Key_5, Qt::ControlModifier | Qt::KeypadModifier, "5", "1.005", "Ctrl+keypad 5"},
      {挂号, "1.005", Qt::Key_unknown, Qt::NoModifier, "\u200b", "1.005", "U+200B"},
      {挂号, "1.005", Qt::Key_unknown, Qt::ControlModifier | Qt::ShiftModifier, "\u200c", "1.005", "Ctrl+Shift+ZWNJ"},
      {挂号, "1.005", Qt::Key_unknown, Qt::NoModifier, "\U0001D7D3", "1.005", "U+1D7D3"},
      {挂号, "1.005", Qt::Key_unknown, Qt::NoModifier, "\ue000", "1.005", "private use"},
      {挂号, "", Qt::Key_unknown, Qt::NoModifier, "\u200b", "", "U+200B into an empty box"},
      {人次, "12", Qt::Key_unknown, Qt::NoModifier, "\u200b", "12", "U+200B into 人次"},
      // What the rule takes goes in whatever the modifiers, as the toolkit would put it.
      {挂号, "1.0", Qt::Key_5, 控制换档, "5", "1.05", "Ctrl+Alt+5"},
      {人次, "1.005", Qt::Key_1, 控制换档, "1", "1.0051", "Ctrl+Alt+1 into 人次"},
  };
  for (const 键& k : 表) {
    SCOPED_TRACE(std::string(k.名) + " onto \"" + k.原 + "\" in " + k.框->objectName().toStdString());
    控件<列表框>(*w, "超级列表框_数据显示")->setFocus();
    k.框->setText(QString::fromUtf8(k.原));  // as a stored day is loaded
    k.框->setFocus();
    k.框->end(false);
    if (QWidget* t = 提示条()) t->hide();
    提示音次数 = 0;
    QTest::sendKeyEvent(QTest::Click, k.框, k.码, QString::fromUtf8(k.文本), k.修饰);
    EXPECT_EQ(k.框->text(), QString::fromUtf8(k.结果));
    const bool 拒收 = QString::fromUtf8(k.结果) == QString::fromUtf8(k.原);
    EXPECT_EQ(提示音次数, 拒收 ? 1 : 0);
    if (拒收) {
      ASSERT_NE(提示条(), nullptr);
      EXPECT_EQ(提示条()->text(), k.框 == 人次 ? 人次说明() : 金额说明());
    } else {
      EXPECT_EQ(提示条(), nullptr);
    }
  }
  if (QWidget* t = 提示条()) t->hide();

  // Keys that put no text in keep their work, on X11's texts for them and on
  // the letters that other platforms give.
  控件<列表框>(*w, "超级列表框_数据显示")->setFocus();
  挂号->setText("1.005");
  挂号->setFocus();
  提示音次数 = 0;
  for (const char* 文本 : {"\x01", "a"}) {
    挂号->end(false);
    QTest::sendKeyEvent(QTest::Click, 挂号, Qt::Key_A, QString::fromLatin1(文本), Qt::ControlModifier);
    EXPECT_EQ(挂号->selectedText(), "1.005");
  }
  QApplication::clipboard()->clear();
  QTest::sendKeyEvent(QTest::Click, 挂号, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "1.005");
  QTest::keyClick(挂号, Qt::Key_End);
  QTest::keyClick(挂号, Qt::Key_Backspace);
  EXPECT_EQ(挂号->text(), "1.00");
  QTest::sendKeyEvent(QTest::Click, 挂号, Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier);
  EXPECT_EQ(挂号->text(), "1.005");
  QTest::keyClick(挂号, Qt::Key_Left);
  QTest::keyClick(挂号, Qt::Key_Left);
  QTest::keyClick(挂号, Qt::Key_Delete);
  EXPECT_EQ(挂号->text(), "1.05");
  QTest::keyClick(挂号, Qt::Key_Home);
  EXPECT_EQ(挂号->cursorPosition(), 0);
  EXPECT_EQ(提示音次数, 0);
  EXPECT_EQ(提示条(), nullptr);

  // A deletion that would leave eleven whole digits is refused, saying so,
  // by the key and by the menu's item.
  for (bool 用菜单 : {false, true}) {
    SCOPED_TRACE(用菜单 ? "menu Delete" : "Backspace");
    挂号->setText("1234567890.12");
    挂号->setCursorPosition(11);
    提示音次数 = 0;
    if (用菜单) {
      挂号->setSelection(10, 1);
      bool 当即说明 = false;
      从菜单选(挂号, {"Delete", "删除"}, Qt::Key_unknown, [&] { 当即说明 = 提示条() != nullptr; });
      EXPECT_TRUE(当即说明);
    } else {
      QTest::keyClick(挂号, Qt::Key_Backspace);
    }
    EXPECT_EQ(挂号->text(), "1234567890.12");
    EXPECT_EQ(提示音次数, 1);
    ASSERT_NE(提示条(), nullptr);
    EXPECT_EQ(提示条()->text(), 位数说明());
    if (用菜单) {
      菜单走后(挂号);
      EXPECT_NE(提示条(), nullptr);
    }
    提示条()->hide();
  }
}

// Whether the whole text of a box fits it in the font it is shown in, from its first character.
bool 整个显示(QLineEdit* e) {
  const int 框线 = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
  return QFontMetrics(e->font()).horizontalAdvance(e->text()) <= e->width() - 2 * 框线 - 4 &&
         (e->hasFocus() || e->cursorPosition() == 0);
}

TEST_F(录入表单测试, 长金额载入或离开后整个显示) {
  // Loaded from a stored day.
  QStringList 存的(17, "1234567.89");
  存的[10] = "1234567";  // 人次
  ASSERT_TRUE(存入一天(库, "2024-03-05", 存的));
  w->填充数据列表("select * from [项目数据] order by [日期]");
  点选网格行(*w, 0);
  ASSERT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "1234567.89");
  for (QLineEdit* e : 录入框(*w)) EXPECT_TRUE(整个显示(e)) << e->objectName().toStdString();
  存截图(w.get(), "long-amounts-loaded.png", QRect(0, 0, 1028, 135));

  // Typed, then left for the next box: the typing may scroll, what stays behind shows whole.
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  w->重置录入框();
  控件<QLineEdit>(*w, "编辑框_西药")->setFocus();
  键入(控件<QLineEdit>(*w, "编辑框_西药"), "9876543.21");
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_西药"), Qt::Key_Return);
  ASSERT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_防疫收入"));
  EXPECT_TRUE(整个显示(控件<QLineEdit>(*w, "编辑框_西药")));
  键入(控件<QLineEdit>(*w, "编辑框_防疫收入"), "123456789.5");
  控件<QLineEdit>(*w, "编辑框_挂号")->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(整个显示(控件<QLineEdit>(*w, "编辑框_防疫收入")));
  // A short amount keeps the box's own font.
  控件<QLineEdit>(*w, "编辑框_中药")->setText("12.5");
  EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_中药")->font().pixelSize(), 16);
  存截图(w.get(), "long-amounts-left.png", QRect(0, 0, 1028, 135));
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
  EXPECT_EQ(w->focusWidget(), 控件<QPushButton>(*w, "按钮_增加"));
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
  EXPECT_TRUE(消息.记录.isEmpty());  // nothing added on the way

  // 人次 changes nothing.
  控件<QLineEdit>(*w, "编辑框_人次")->setText("99999");
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_人次"), Qt::Key_Return);
  EXPECT_EQ(四个合计(*w), (QStringList{"30.5", "5", "35.5", "37.5"}));
}

TEST_F(录入表单测试, 中文句号键入的金额按小数合计) {
  逐框录入(*w, {"12。5", "１０", "", "", "", "", "", "", "", "", "", "", "0．5"});
  EXPECT_EQ(控件<QLineEdit>(*w, "编辑框_挂号")->text(), "12.5");
  EXPECT_EQ(四个合计(*w), (QStringList{"22.5", "0", "22.5", "23"}));
  EXPECT_EQ(提示音次数, 0);
}

// Whether the whole text of a total box fits the box in the font it is shown in.
bool 合计框放得下(QLineEdit* e) {
  const int 框线 = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
  return QFontMetrics(e->font()).horizontalAdvance(e->text()) <= e->width() - 2 * 框线 - 4;
}

bool 红字(QRgb c) { return qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110; }

TEST_F(录入表单测试, 大的合计整个显示出来) {
  struct 情形 { QStringList 十三项; QStringList 合计; };
  const 情形 表[] = {
      {{"999999.99", "446933.57", "", "", "", "", "", "", "", "", "", "", ""},
       {"1446933.56", "0", "1446933.56", "1446933.56"}},
      {{"99999999.99", "", "", "", "", "", "", "", "", "", "99999999.99", "99999999.99", "9999999999.99"},
       {"99999999.99", "199999999.98", "299999999.97", "10299999999.96"}},
      {{"8", "", "", "", "", "", "", "", "", "", "", "2.5", ""}, {"8", "2.5", "10.5", "10.5"}},
  };
  const int 原字号 = 控件<QLineEdit>(*w, "编辑框_医疗收入合计")->font().pixelSize();
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.合计.join(" ").toStdString());
    w->重置录入框();
    逐框录入(*w, c.十三项);
    ASSERT_EQ(四个合计(*w), c.合计);
    for (QLineEdit* e : {控件<QLineEdit>(*w, "编辑框_医疗收入合计"), 控件<QLineEdit>(*w, "编辑框_药品收入合计")}) {
      SCOPED_TRACE(e->objectName().toStdString());
      EXPECT_TRUE(合计框放得下(e));
      // Smaller text only where the total needs it.
      if (e->text().size() <= 6) { EXPECT_EQ(e->font().pixelSize(), 原字号); }
    }
    // The labels paint the whole number inside their area: a cut one runs into their edges.
    for (QLabel* l : {控件<QLabel>(*w, "透明标签_总计收入"), 控件<QLabel>(*w, "透明标签_各项收入总合计")}) {
      SCOPED_TRACE(l->objectName().toStdString());
      const QRect 墨 = 墨迹范围(l, 红字);
      ASSERT_FALSE(墨.isEmpty());
      EXPECT_GT(墨.left(), 0);
      EXPECT_LT(墨.right(), l->width() - 1);
      EXPECT_GE(墨.height(), 8);  // still readable
    }
    存截图(w.get(), "totals-" + QString::number(c.合计[3].size()) + ".png", QRect(0, 0, 1028, 135));
  }
}

TEST_F(录入表单测试, 空表回车得出零) {
  控件<QLineEdit>(*w, "编辑框_挂号")->setFocus();
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_挂号"), Qt::Key_Return);
  EXPECT_EQ(四个合计(*w), (QStringList{"0", "0", "0", "0"}));
  EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_B超"));
}

TEST_F(录入表单测试, 后面的合计读回显示的文本) {
  // Texts kept from older files may hold more decimals than the boxes take:
  // each rounds half up to the cent, and totals built on the texts follow
  // what is shown (sums of the texts themselves would end in 3.68, 3.70 and 4.82).
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("1.005");
  控件<QLineEdit>(*w, "编辑框_B超")->setText("2.675");
  控件<QLineEdit>(*w, "编辑框_中药")->setText("0.015");
  控件<QLineEdit>(*w, "编辑框_防疫收入")->setText("1.125");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"3.69", "0.02", "3.71", "4.84"}));
  控件<QLineEdit>(*w, "编辑框_B超")->clear();
  控件<QLineEdit>(*w, "编辑框_防疫收入")->clear();
  for (QLineEdit* e : {控件<QLineEdit>(*w, "编辑框_挂号"), 控件<QLineEdit>(*w, "编辑框_中药")}) e->setText("0.004");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"0", "0", "0", "0"}));
  for (QLineEdit* e : {控件<QLineEdit>(*w, "编辑框_挂号"), 控件<QLineEdit>(*w, "编辑框_中药")}) e->setText("0.005");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"0.01", "0.01", "0.02", "0.02"}));

  // Loaded totals are overwritten, never added to; a text that is no number counts 0.
  for (QLineEdit* e : 录入框(*w)) e->clear();
  控件<QLineEdit>(*w, "编辑框_医疗收入合计")->setText("500");
  控件<QLabel>(*w, "透明标签_总计收入")->setText("600");
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("abc");
  控件<QLineEdit>(*w, "编辑框_B超")->setText("1.5");
  控件<QLineEdit>(*w, "编辑框_西药")->setText("1.2.3");
  w->计算合计();
  EXPECT_EQ(四个合计(*w), (QStringList{"1.5", "0", "1.5", "1.5"}));
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(录入表单测试, 回车的走向) {
  const QList<QWidget*> 目标 = {
      控件<QLineEdit>(*w, "编辑框_B超"),    控件<QLineEdit>(*w, "编辑框_治疗"), 控件<QLineEdit>(*w, "编辑框_多普勒"),
      控件<QLineEdit>(*w, "编辑框_手术"),   控件<QLineEdit>(*w, "编辑框_化验"), 控件<QLineEdit>(*w, "编辑框_其它"),
      控件<QLineEdit>(*w, "编辑框_心电图"), 控件<QLineEdit>(*w, "编辑框_X光"),  控件<QLineEdit>(*w, "编辑框_人次"),
      控件<QLineEdit>(*w, "编辑框_中药"),   控件<QLineEdit>(*w, "编辑框_西药"), 控件<QLineEdit>(*w, "编辑框_防疫收入"),
      控件<QPushButton>(*w, "按钮_增加")};
  ASSERT_EQ(录入框(*w).size(), 13);
  EXPECT_EQ(录入框(*w).first(), 控件<QLineEdit>(*w, "编辑框_挂号"));
  struct 键 { Qt::Key 码; Qt::KeyboardModifiers 修饰; const char* 名; };
  const 键 回车们[] = {{Qt::Key_Return, Qt::NoModifier, "Enter"},
                       {Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"},
                       {Qt::Key_Return, Qt::ControlModifier, "Ctrl+Enter"},
                       {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"}};
  for (const 键& k : 回车们) {
    for (int i = 0; i < 13; ++i) {
      SCOPED_TRACE(std::string(k.名) + " in " + 录入框(*w)[i]->objectName().toStdString());
      控件<QPushButton>(*w, "按钮_增加")->setText("增加");
      录入框(*w)[i]->setFocus();
      标记合计();
      QTest::keyClick(录入框(*w)[i], k.码, k.修饰);
      EXPECT_EQ(w->focusWidget(), 目标[i]);
      EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "0");
      EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), i == 12 ? "确认增加？" : "增加");
    }
  }
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

// A held Enter walks one box, however Qt flags its repeats; from the last box
// it reaches the add button and adds nothing.
TEST_F(录入表单测试, 按住的回车只走一框) {
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  struct 步 { const char* 从; const char* 到; };
  for (Qt::Key 键 : {Qt::Key_Return, Qt::Key_Enter}) {
    for (const 步& c : {步{"编辑框_挂号", "编辑框_B超"}, 步{"编辑框_防疫收入", "按钮_增加"}}) {
      SCOPED_TRACE(std::to_string(int(键)) + " in " + c.从);
      控件<QPushButton>(*w, "按钮_增加")->setText("增加");
      控件<QLineEdit>(*w, c.从)->setFocus();
      按住键(键);
      EXPECT_EQ(w->focusWidget(), 控件<QWidget>(*w, c.到));
      EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), c.到 == std::string("按钮_增加") ? "确认增加？" : "增加");
    }
  }
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

// Enter held on a menu item whose box opens at once: the box (the toolkit's
// own, which presses its default button on Enter) ignores the key's repeats
// and its release, and the form under it never hears of the key.
TEST_F(录入表单测试, 按住的回车不答菜单打开的框也不走表单) {
  ASSERT_TRUE(库.执行语句("insert into [项目数据] ([日期],[挂号]) values ('2024-03-01','11')"));
  设置消息框端口(nullptr);
  w->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
  struct 项 { const char* 名; QString 问; };
  const 项 表[] = {{"菜单_数据备份", "备份成功！"},
                   {"菜单_数据恢复", "恢复数据之前，请先备份当前数据，请问你备份了吗？"},
                   {"菜单_清空数据库", "请注意：数据清空后将无法再恢复，您确定真要清空当前数据库的数据吗？"}};
  for (const 项& c : 表) {
    SCOPED_TRACE(c.名);
    控件<QLineEdit>(*w, "编辑框_挂号")->setFocus();
    auto* 菜单 = 控件<QMenu>(*w, "菜单_系统维护");
    菜单->popup(w->mapToGlobal(QPoint(20, 20)));
    菜单->setActiveAction(控件<QAction>(*w, c.名));
    QString 开着的框;
    按住键(Qt::Key_Return, [&] {
      if (auto* 框 = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        开着的框 = 框->text();
        QTest::keyClick(框, Qt::Key_Escape);
      }
    });
    EXPECT_EQ(开着的框, c.问);
    EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_挂号"));
    EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "增加");
    EXPECT_EQ(库中各行(库).size(), 1);
  }
  EXPECT_EQ(QDir(目录() + "/back").entryList(QDir::Files).size(), 1);
  设置消息框端口(&消息);
}

TEST_F(录入表单测试, 其它键不重算) {
  for (Qt::Key k : {Qt::Key_Tab, Qt::Key_Left, Qt::Key_Up, Qt::Key_5, Qt::Key_Period, Qt::Key_Space}) {
    SCOPED_TRACE(int(k));
    控件<QLineEdit>(*w, "编辑框_化验")->setFocus();
    标记合计();
    QTest::keyClick(控件<QLineEdit>(*w, "编辑框_化验"), k);
    EXPECT_FALSE(重算过());
    if (k != Qt::Key_Tab) {
      EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_化验"));
    }
  }
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "增加");
}

TEST_F(录入表单测试, 无增加权限时回车照样改标题而不增加) {
  控件<QPushButton>(*w, "按钮_增加")->setEnabled(false);
  控件<QLineEdit>(*w, "编辑框_挂号")->setText("3");
  控件<QLineEdit>(*w, "编辑框_防疫收入")->setFocus();
  QTest::keyClick(控件<QLineEdit>(*w, "编辑框_防疫收入"), Qt::Key_Return);
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
  EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "3");
  // Whatever has the focus now, a further key press adds nothing.
  QWidget* 焦点 = w->focusWidget();
  ASSERT_NE(焦点, nullptr);
  QTest::keyClick(焦点, Qt::Key_Return);
  QTest::keyClick(焦点, Qt::Key_Space);
  // Nor does a key sent to the disabled button itself.
  QTest::keyClick(控件<QPushButton>(*w, "按钮_增加"), Qt::Key_Return);
  EXPECT_TRUE(消息.记录.isEmpty());
  EXPECT_TRUE(库中各行(库).isEmpty());
}

TEST_F(录入表单测试, 左键放开时重算) {
  const QVector<QLineEdit*> 框 = 录入框(*w);
  QList<QWidget*> 重算的(框.begin(), 框.end());
  重算的 << 控件<QLineEdit>(*w, "编辑框_医疗收入合计") << 控件<QLineEdit>(*w, "编辑框_药品收入合计")
         << 控件<QLabel>(*w, "透明标签_总计收入") << 控件<QLabel>(*w, "透明标签_各项收入总合计");
  控件<QLineEdit>(*w, "编辑框_中药")->setText("4");
  for (QWidget* c : 重算的) {
    SCOPED_TRACE(c->objectName().toStdString());
    标记合计();
    QTest::mouseClick(c, Qt::LeftButton, {}, c->rect().center());
    EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "4");
  }
  // The window's own surface: a point between the button row and the unit-name line.
  QWidget* 客户区 = w->centralWidget();
  const QPoint 空处(600, 160);
  ASSERT_EQ(客户区->childAt(空处), nullptr);
  标记合计();
  QTest::mouseClick(客户区, Qt::LeftButton, {}, 空处);
  EXPECT_EQ(控件<QLabel>(*w, "透明标签_各项收入总合计")->text(), "4");

  // Other buttons than the left one do nothing.
  标记合计();
  QTest::mouseClick(客户区, Qt::RightButton, {}, 空处);
  QTest::mouseClick(控件<QLineEdit>(*w, "编辑框_挂号"), Qt::RightButton);
  QTest::mouseClick(控件<QLineEdit>(*w, "编辑框_挂号"), Qt::MiddleButton);
  EXPECT_FALSE(重算过());
  EXPECT_TRUE(消息.记录.isEmpty());
}

TEST_F(录入表单测试, 标签分组框日期框和表格不重算) {
  QLabel* 标题 = nullptr;
  for (QLabel* l : 控件<QGroupBox>(*w, "分组框1")->findChildren<QLabel*>())
    if (l->text() == "挂号：") 标题 = l;
  ASSERT_NE(标题, nullptr);
  struct 处 { QWidget* 控件; QPoint 点; const char* 名; };
  const 处 表[] = {
      {标题, 标题->rect().center(), "caption label"},
      {控件<QGroupBox>(*w, "分组框1"), QPoint(300, 6), "group box 医疗收入"},
      {控件<QGroupBox>(*w, "分组框4"), QPoint(140, 120), "group box 各项总收入"},
      {控件<QDateTimeEdit>(*w, "日期框_现日期"), QPoint(20, 12), "date picker"},
      {控件<列表框>(*w, "超级列表框_数据显示")->viewport(), QPoint(200, 200), "grid"},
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
  控件<QDateTimeEdit>(*w, "日期框_现日期")->setDateTime(QDateTime(QDate(2023, 1, 2), QTime(0, 0)));
  for (QLineEdit* e : 录入框(*w)) e->setText("12.50");
  w->计算合计();
  控件<QPushButton>(*w, "按钮_增加")->setText("确认增加？");
  控件<QLineEdit>(*w, "编辑框_西药")->setFocus();
  w->重置录入框();
  EXPECT_EQ(控件<QDateTimeEdit>(*w, "日期框_现日期")->dateTime(), QDateTime(QDate(2024, 3, 10), QTime(15, 42)));
  for (QLineEdit* e : 录入框(*w)) EXPECT_EQ(e->text(), "") << e->objectName().toStdString();
  EXPECT_EQ(四个合计(*w), (QStringList{"", "", 等待, 等待}));
  EXPECT_EQ(w->focusWidget(), 控件<QLineEdit>(*w, "编辑框_西药"));
  EXPECT_EQ(控件<QPushButton>(*w, "按钮_增加")->text(), "确认增加？");
}

}  // namespace
