#include "界面操作.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "users/窗口_登陆.h"

void 键入(QWidget* w, const QString& 文本) {
  for (QChar c : 文本) {
    if (c.unicode() < 0x80) QTest::keyClick(w, c.toLatin1());
    else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

void 处理下一个模态窗口(std::function<void(QWidget*)> 动作, QObject* 守卫, int 次) {
  QTimer::singleShot(10, 守卫, [动作, 守卫, 次] {
    QWidget* w = QApplication::activeModalWidget();
    if (w) 动作(w);
    else if (次 < 300) 处理下一个模态窗口(动作, 守卫, 次 + 1);
  });
}

namespace {

// X11's clock: the tests' events are later than any made before in the run,
// so none is taken for the other half of an earlier repeat.
quint64 系统时刻 = 1'000'000;

void 送键(QEvent::Type 类, Qt::Key 键, quint64 时刻, bool 有重复标记) {
  QWidget* 去处 = 键的去处();
  if (!去处) return;  // no window of ours has the keyboard (a box just closed)
  const QString 文本 = 键 == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
  QKeyEvent 事件(类, 键, 键 == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier, 文本, 有重复标记);
  事件.setTimestamp(时刻);
  QApplication::sendEvent(去处, &事件);
}

struct 步 {
  int 等毫秒;  // after the step before
  std::function<void()> 做;
};

// Runs each step in a turn of the event loop. The next is due before a step
// runs, so a step that opens a box leaves the rest to the box's loop.
void 逐步(std::shared_ptr<QList<步>> 各步, int i) {
  if (i >= 各步->size()) return;
  QTimer::singleShot((*各步)[i].等毫秒, qApp, [各步, i] {
    逐步(各步, i + 1);
    if ((*各步)[i].做) (*各步)[i].做();
  });
}

}  // namespace

QWidget* 键的去处() {
  // The windows that had the keyboard, latest last: when a box closes, the
  // window manager hands the keyboard back to the latest one still up (the
  // offscreen platform leaves no window active then).
  static QList<QPointer<QWidget>> 有过键盘的窗;
  QWidget* 窗 = QApplication::activePopupWidget();
  if (!窗) 窗 = QApplication::activeModalWidget();
  if (!窗) 窗 = QApplication::activeWindow();
  有过键盘的窗.removeAll(nullptr);
  if (窗 && 窗->windowType() != Qt::Popup) {
    有过键盘的窗.removeAll(窗);
    有过键盘的窗 << 窗;
  }
  for (qsizetype i = 有过键盘的窗.size() - 1; !窗 && i >= 0; --i)
    if (有过键盘的窗[i]->isVisible()) 窗 = 有过键盘的窗[i];
  if (!窗) return nullptr;
  return 窗->focusWidget() ? 窗->focusWidget() : 窗;
}

void 按住键(Qt::Key 键, std::function<void()> 然后, int 重复次数) {
  auto 各步 = std::make_shared<QList<步>>();
  quint64 时刻 = 系统时刻 += 1000;
  *各步 << 步{0, [=] { 送键(QEvent::KeyPress, 键, 时刻, false); }};
  for (int i = 0; i < 重复次数; ++i) {
    时刻 += 33;
    const bool 有标记 = i % 2 == 0;
    *各步 << 步{3, [=] { 送键(QEvent::KeyRelease, 键, 时刻, 有标记); }}
          << 步{1, [=] { 送键(QEvent::KeyPress, 键, 时刻, 有标记); }};
  }
  时刻 += 20;
  *各步 << 步{3, [=] { 送键(QEvent::KeyRelease, 键, 时刻, false); }};
  QEventLoop 环;
  bool 完 = false;
  // A window still open after 然后 would keep the steps' loops from
  // returning: it is closed, and the test fails.
  QStringList 留着的窗;
  QTimer 关窗;
  关窗.setInterval(50);
  QObject::connect(&关窗, &QTimer::timeout, [&] {
    QWidget* 窗 = QApplication::activeModalWidget();
    if (!窗) return;
    留着的窗 << 窗->windowTitle() + QStringLiteral(" ") + 窗->objectName();
    if (auto* 对话框 = qobject_cast<QDialog*>(窗)) 对话框->done(0);
    else 窗->hide();
  });
  // The release is let through only when no press follows it.
  *各步 << 步{150, [&] {
    if (然后) 然后();
    完 = true;
    关窗.start();
    环.quit();
  }};
  系统时刻 = 时刻;
  逐步(各步, 0);
  QTimer::singleShot(10000, &环, &QEventLoop::quit);
  环.exec();
  EXPECT_TRUE(完) << "the steps did not come to an end";
  EXPECT_TRUE(留着的窗.isEmpty()) << "left open: " << 留着的窗.join(", ").toStdString();
}

void 按一下(Qt::Key 键) {
  const quint64 时刻 = 系统时刻 += 1000;
  送键(QEvent::KeyPress, 键, 时刻, false);
  送键(QEvent::KeyRelease, 键, 时刻 + 80, false);
  QTest::qWait(150);
}

void 登陆为(const QString& 名, const QString& 密码) {
  处理下一个模态窗口([名, 密码](QWidget* w) {
    auto* d = dynamic_cast<窗口_登陆*>(w);
    ASSERT_NE(d, nullptr);
    d->组合框_用户名->setEditText(名);
    if (!密码.isNull()) d->编辑框_密码->setText(密码);
    QTest::mousePress(d->标签_登陆, Qt::LeftButton);
    QTest::mouseRelease(d->标签_登陆, Qt::LeftButton);
  });
}
