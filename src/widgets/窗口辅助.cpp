#include "widgets/窗口辅助.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int 最小字号 = 6;

// How long an unflagged release waits for the press that would make it half
// of a repeat. X11 sends the two together; Qt gets the press a millisecond or
// two later when it misses the flag. A button's click on the real release of
// Space comes that much later.
constexpr int 等重复毫秒 = 50;

// A box that takes typed text: held Space goes on typing spaces there.
bool 收文字(const QWidget* w) {
  if (auto* 行 = qobject_cast<const QLineEdit*>(w)) return !行->isReadOnly();
  if (auto* 组合 = qobject_cast<const QComboBox*>(w)) return 组合->isEditable();
  if (auto* 文 = qobject_cast<const QTextEdit*>(w)) return !文->isReadOnly();
  if (auto* 文 = qobject_cast<const QPlainTextEdit*>(w)) return !文->isReadOnly();
  return false;
}

// The one rule for Enter, keypad Enter and Space, over every widget of the
// program: a key acts only where it went down, once a press.
class 按键规则 : public QObject {
 public:
  explicit 按键规则(QObject* 父) : QObject(父) {
    for (键状态& s : 各键) {
      s.等 = new QTimer(this);
      s.等->setSingleShot(true);
      s.等->setInterval(等重复毫秒);
      connect(s.等, &QTimer::timeout, this, [this, &s] { 放开(s); });
    }
  }

  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    const QEvent::Type 类 = 事件->type();
    if ((类 != QEvent::KeyPress && 类 != QEvent::KeyRelease) || !对象->isWidgetType() || 事件 == 投递中)
      return false;
    auto* 键 = static_cast<QKeyEvent*>(事件);
    键状态* s = 状态(键->key());
    if (!s) return false;
    auto* 处 = static_cast<QWidget*>(对象);
    const quint64 时刻 = 键->timestamp();  // 0: made by the program, never by the system

    if (类 == QEvent::KeyRelease) {
      if (时刻 == 0 && !键->isAutoRepeat()) return false;
      if (时刻 != 0) s->上次放开 = 时刻;
      if (键->isAutoRepeat()) return 吞(事件);
      // A repeat's half or the real release: the press that may follow tells.
      if (s->待放开) 放开(*s);
      s->待放开.reset(键->clone());
      s->待放开处 = 处;
      s->等->start();
      return 吞(事件);
    }

    if (s->待放开) {
      if (时刻 != 0 && s->待放开->timestamp() == 时刻) {
        丢掉待放开(*s);  // a release and a press at one time: a repeat
      } else {
        // A new press: the key was let go first.
        QPointer<QWidget> 守(处);
        放开(*s);
        if (!守) return 吞(事件);
      }
    }
    const bool 重复 = 键->isAutoRepeat() || (时刻 != 0 && 时刻 == s->上次放开);
    if (!重复) {
      // The press that is passed on to the parents of where it went down.
      const bool 传给上层 = s->按着 && 时刻 == s->下时刻 && s->下处 && 处->isAncestorOf(s->下处);
      if (时刻 != 0 && !传给上层) {
        s->按着 = true;
        s->下处 = 处;
        s->下时刻 = 时刻;
      }
      return false;
    }
    if (键->key() == Qt::Key_Space && 收文字(处) && s->按着 && s->下处 && 处->window() == s->下处->window())
      return false;
    return 吞(事件);
  }

 private:
  struct 键状态 {
    bool 按着 = false;
    QPointer<QWidget> 下处;  // where the key went down
    quint64 下时刻 = 0;
    quint64 上次放开 = 0;  // its last release's time, a repeat's or not
    std::unique_ptr<QKeyEvent> 待放开;
    QPointer<QWidget> 待放开处;  // where that release arrived
    QTimer* 等 = nullptr;
  };

  键状态* 状态(int 键) {
    switch (键) {
      case Qt::Key_Return: return &各键[0];
      case Qt::Key_Enter: return &各键[1];
      case Qt::Key_Space: return &各键[2];
      default: return nullptr;
    }
  }

  static bool 吞(QEvent* 事件) {
    事件->accept();  // no parent hears of it either
    return true;
  }

  void 丢掉待放开(键状态& s) {
    s.等->stop();
    s.待放开.reset();
  }

  // The key has been let go: its release goes where it went down, unless it
  // arrived at another window (one that opened meanwhile).
  void 放开(键状态& s) {
    s.等->stop();
    const std::unique_ptr<QKeyEvent> 事件 = std::move(s.待放开);
    const QPointer<QWidget> 下处 = s.下处, 到处 = s.待放开处;
    s.按着 = false;
    s.下处 = nullptr;
    s.待放开处 = nullptr;
    if (!事件 || !下处 || !到处 || 到处->window() != 下处->window()) return;
    const QEvent* 之前 = 投递中;
    投递中 = 事件.get();
    QApplication::sendEvent(下处, 事件.get());
    投递中 = 之前;
  }

  std::array<键状态, 3> 各键;
  const QEvent* 投递中 = nullptr;  // a release let through on its way
};

QPointer<按键规则> 规则;

class 回车过滤器 : public QObject {
 public:
  回车过滤器(QObject* 父, QPushButton* 按钮) : QObject(父), 按钮(按钮) { 辨认按住的键(); }

  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() != QEvent::KeyPress) return false;
    auto* 键 = static_cast<QKeyEvent*>(事件);
    if (键->key() != Qt::Key_Return && 键->key() != Qt::Key_Enter) return false;
    if (按钮->isEnabled() && 按钮->isVisible()) 按钮->click();
    return true;
  }

 private:
  QPushButton* 按钮;
};

// Runs 动作 when the focus has moved on from its object; not for a pop-up
// menu (its paste goes where the cursor was) or another window.
class 离开时过滤器 : public QObject {
 public:
  离开时过滤器(QObject* 父, std::function<void()> 动作) : QObject(父), 动作(std::move(动作)) {}

  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() == QEvent::FocusOut) {
      const Qt::FocusReason 原因 = static_cast<QFocusEvent*>(事件)->reason();
      if (原因 != Qt::PopupFocusReason && 原因 != Qt::ActiveWindowFocusReason) 动作();
    }
    return false;
  }

 private:
  std::function<void()> 动作;
};

int 像素字号(const QFont& f) { return f.pixelSize() > 0 ? f.pixelSize() : QFontInfo(f).pixelSize(); }

// f at the largest pixel size, from 最大 down, at which 放得下 holds; at
// 最小字号 when none does.
QFont 合适字体(QFont f, int 最大, const std::function<bool(const QFontMetrics&)>& 放得下) {
  for (int 像素 = 最大; 像素 >= 最小字号; --像素) {
    f.setPixelSize(像素);
    if (放得下(QFontMetrics(f))) break;
  }
  return f;
}

// The width a line edit's text can take without scrolling.
int 文本可用宽度(const QLineEdit* 框) {
  QStyleOptionFrame 选项;
  选项.initFrom(框);
  选项.rect = 框->contentsRect();
  选项.lineWidth = 框->hasFrame() ? 框->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &选项, 框) : 0;
  选项.midLineWidth = 0;
  选项.state |= QStyle::State_Sunken;
  const QRect 区 = 框->style()->subElementRect(QStyle::SE_LineEditContents, &选项, 框)
                       .marginsRemoved(框->textMargins());
  // Two pixels of margin each side and one for the cursor.
  return 区.width() - 2 * 2 - 1;
}

}  // namespace

void 辨认按住的键() {
  if (规则 || !qApp) return;
  规则 = new 按键规则(qApp);
  qApp->installEventFilter(规则);
}

void 回车按下按钮(QPushButton* 按钮) { 按钮->installEventFilter(new 回车过滤器(按钮, 按钮)); }

适配标签::适配标签(const QString& 文本, QWidget* 父) : QLabel(文本, 父) {}

QFont 适配标签::显示字体() const {
  const QRect 区 = contentsRect();
  const int 标志 = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  return 合适字体(font(), 像素字号(font()), [&](const QFontMetrics& 量) {
    const QRect 需要 = 量.boundingRect(区, 标志, text());
    return 需要.width() <= 区.width() && 需要.height() <= 区.height();
  });
}

void 适配标签::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(显示字体());
  const int 标志 = int(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  style()->drawItemText(&p, contentsRect(), 标志, palette(), isEnabled(), text(), foregroundRole());
}

void 整体显示文本(QLineEdit* 框) {
  const int 最大 = 像素字号(框->font());
  auto 适配 = [框, 最大](bool 离开) {
    const QString 文本 = 框->text();
    const int 宽 = 文本可用宽度(框);
    const QFont f =
        合适字体(框->font(), 最大, [&](const QFontMetrics& 量) { return 量.horizontalAdvance(文本) <= 宽; });
    if (f != 框->font()) 框->setFont(f);
    // While typed in, the cursor stays where the typing is.
    if (离开 || 框->window()->focusWidget() != 框) 框->setCursorPosition(0);
  };
  QObject::connect(框, &QLineEdit::textChanged, 框, [适配] { 适配(false); });
  框->installEventFilter(new 离开时过滤器(框, [适配] { 适配(true); }));
  适配(false);
}
