#include "widgets/窗口辅助.h"

#include <QApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPointer>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <functional>

namespace {

constexpr int 最小字号 = 6;

// The time of each key's last release, wherever it went.
class 放开记录 : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() == QEvent::KeyRelease) {
      auto* 键 = static_cast<QKeyEvent*>(事件);
      上次放开[键->key()] = 键->timestamp();
    }
    return false;
  }
  QHash<int, quint64> 上次放开;
};

QPointer<放开记录> 放开记录器;

class 回车过滤器 : public QObject {
 public:
  回车过滤器(QObject* 父, QPushButton* 按钮) : QObject(父), 按钮(按钮) { 辨认按住的键(); }

  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() != QEvent::KeyPress) return false;
    auto* 键 = static_cast<QKeyEvent*>(事件);
    if (键->key() != Qt::Key_Return && 键->key() != Qt::Key_Enter) return false;
    // A held key presses once.
    if (!是按住的重复(键) && 按钮->isEnabled() && 按钮->isVisible()) 按钮->click();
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
  if (放开记录器 || !qApp) return;
  放开记录器 = new 放开记录(qApp);
  qApp->installEventFilter(放开记录器);
}

bool 是按住的重复(const QKeyEvent* 键) {
  if (键->isAutoRepeat()) return true;
  if (!放开记录器 || 键->timestamp() == 0) return false;  // 0: a press made up by the program
  const auto 放开 = 放开记录器->上次放开.constFind(键->key());
  return 放开 != 放开记录器->上次放开.cend() && *放开 == 键->timestamp();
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
