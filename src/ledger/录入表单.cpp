// The entry form: the date picker, the thirteen entry boxes and the totals.

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QPointer>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QTimer>
#include <QToolTip>
#include <QValidator>

#include <algorithm>
#include <functional>
#include <utility>

#include "domain/日数据.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "shell/窗口_主.h"
#include "widgets/窗口辅助.h"

namespace {

const QString 等待计算 = QStringLiteral("等待计算……");

QFont 像素字体(const QWidget* w, int 像素, bool 粗体 = false) {
  QFont f = w->font();
  f.setPixelSize(像素);
  f.setBold(粗体);
  return f;
}

QLabel* 标题标签(QWidget* 父, const QString& 文本, const QRect& 位置) {
  auto* l = new QLabel(文本, 父);
  l->setGeometry(位置);
  l->setFont(像素字体(l, 16));
  l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return l;
}

// Chinese input methods give "。" for a point after a digit, and full-width
// digits: typed into an amount they mean the ASCII characters.
QString 转半角(const QString& 文本) {
  QString r = 文本;
  for (QChar& c : r) {
    const char16_t u = c.unicode();
    if (u == u'。' || u == u'．') c = QLatin1Char('.');
    else if (u >= u'０' && u <= u'９') c = QChar(u'0' + (u - u'０'));
  }
  return r;
}

// What an entry box holds: digits and at most one point, at most ten digits
// before it (the totals of a day then stay exact sums); an amount takes at
// most two decimals. The answer is the rule the text breaks, in the words the
// user is shown, or nothing for a text the box takes.
QString 录入规则理由(const QString& 文本, 列种 种) {
  const bool 金额 = 种 == 列种::金额;
  const QString 字符说明 = 金额 ? QStringLiteral("只能输入数字和小数点，最多两位小数") : QStringLiteral("只能输入数字和小数点");
  static const QRegularExpression 数字式(QStringLiteral("\\A([0-9]*)(\\.([0-9]*))?\\z"));
  const QRegularExpressionMatch 分 = 数字式.match(文本);
  if (!分.hasMatch()) return 字符说明;
  const bool 小数多 = 金额 && 分.capturedLength(3) > 2;
  if (分.capturedLength(1) > 10)
    return 小数多 ? QStringLiteral("小数点前最多十位数字，最多两位小数") : QStringLiteral("小数点前最多十位数字");
  return 小数多 ? 字符说明 : QString();
}

// The toolkit's own check, which keeps the reason of the last text it turned down.
class 录入规则 : public QValidator {
 public:
  录入规则(QObject* 父, 列种 种) : QValidator(父), 种_(种) {}
  State validate(QString& 文本, int&) const override {
    const QString 理由 = 录入规则理由(文本, 种_);
    if (理由.isEmpty()) return Acceptable;
    上次理由_ = 理由;
    return Invalid;
  }
  QString 上次理由() const { return 上次理由_; }

 private:
  列种 种_;
  mutable QString 上次理由_;
};

// Whether the toolkit's box puts a key's text in (its own test): any text but
// control characters, whatever the modifiers (Ctrl+Alt is AltGr), except with
// Ctrl or Ctrl+Shift alone, which are shortcuts unless the character is a
// formatting one.
bool 键入文本(const QKeyEvent* 键) {
  const QString 文本 = 键->text();
  if (文本.isEmpty()) return false;
  const QChar::Category 类 = 文本.front().category();
  if (类 == QChar::Other_Format) return true;
  const Qt::KeyboardModifiers 修饰 = 键->modifiers();
  if (修饰 == Qt::ControlModifier || 修饰 == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
  return 类 != QChar::Other_Control;
}

// A refusal's words, drawn as a tool tip is but inside the window, for as long
// as a tool tip stays. It takes no click and no focus: the pointer goes through
// it to whatever lies below. It stands where no box is: in the group boxes'
// caption strip above the first row of boxes (the top of 面 down to 上), or
// under the form (from 下 down). One per form, speaking for one box at a time.
class 拒收说明 : public QLabel {
 public:
  拒收说明(QWidget* 面, int 上, int 下) : QLabel(面), 上_(上), 下_(下), 计时_(this) {
    setObjectName(QStringLiteral("拒收说明"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setIndent(1);
    hide();
    计时_.setSingleShot(true);
    connect(&计时_, &QTimer::timeout, this, &QWidget::hide);
  }

  void 显示(QWidget* 框, const QString& 文本) {
    框_ = 框;
    // A tool tip's look as the skin now has it.
    setPalette(QToolTip::palette());
    setFont(QToolTip::font());
    setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
    setText(文本);
    adjustSize();
    QWidget* 面 = parentWidget();
    const QRect 框区(框->mapTo(面, QPoint(0, 0)), 框->size());
    // The strip nearer the box, the one above only where the note fits in it.
    const bool 上方 = height() <= 上_ && 框区.top() - 上_ <= 下_ - 框区.bottom() - 1;
    const int 上沿 = 上方 ? 上_ - height() : 下_;
    // Ends where the box ends, as its text does; kept inside the window.
    const int 左沿 = std::clamp(框区.right() + 1 - width(), 0, std::max(0, 面->width() - width()));
    move(左沿, 上沿);
    raise();
    show();
    计时_.start(10000);
  }

  // Taken away when its box is left or changed.
  void 收起(const QWidget* 框) {
    if (框_ == 框) hide();
  }

 protected:
  void paintEvent(QPaintEvent* 事件) override {
    QStylePainter 画(this);
    QStyleOptionFrame 选项;
    选项.initFrom(this);
    画.drawPrimitive(QStyle::PE_PanelTipLabel, 选项);
    画.end();
    QLabel::paintEvent(事件);
  }

 private:
  int 上_;
  int 下_;
  QTimer 计时_;
  QPointer<QWidget> 框_;
};

// An entry box. Whatever way text comes in (a key, a paste by key or menu, a
// middle click, a drop, an input method) it is turned to ASCII and goes in
// only if the box's text then meets the rule, refused whole otherwise. The
// toolkit's own check lets anything onto a text that fails the rule already
// (one kept from an older file), so the check is made here, before the text
// lands. Deleting is left to the toolkit: it mends such a text.
class 数字录入框 : public QLineEdit {
 public:
  数字录入框(QWidget* 父, 列种 种, 拒收说明* 说明) : QLineEdit(父), 种_(种), 说明_(说明) {
    auto* 规则 = new 录入规则(this, 种);
    setValidator(规则);
    // The toolkit reports every text its check turns down, also one it then
    // keeps (a stored day put in, an undo back to such a text, a delete inside
    // it): only a change it takes back, with no new text following, is a
    // refusal, said once the event or menu item that made it is done.
    connect(this, &QLineEdit::inputRejected, this, [this, 规则] { 待查理由_ = 规则->上次理由(); });
    connect(this, &QLineEdit::textChanged, this, [this] {
      待查理由_.clear();
      收起说明();
    });
  }

 protected:
  bool event(QEvent* 事件) override {
    const bool 处理了 = QLineEdit::event(事件);
    报出待查();
    return 处理了;
  }

  void keyPressEvent(QKeyEvent* 键) override {
    if (键->matches(QKeySequence::Paste)) {
      粘贴(QClipboard::Clipboard);
      键->accept();
      return;
    }
    if (!键入文本(键)) {
      QLineEdit::keyPressEvent(键);
      return;
    }
    const QString 新 = 转半角(键->text());
    const QString 理由 = 理由于(替换选中(新));
    if (!理由.isEmpty()) {
      拒收(理由);
      键->accept();
      return;
    }
    QKeyEvent 改(键->type(), 键->key(), 键->modifiers(), 新, 键->isAutoRepeat(), 键->count());
    QLineEdit::keyPressEvent(&改);
    键->setAccepted(改.isAccepted());
  }

  void focusOutEvent(QFocusEvent* 事件) override {
    // The box's own menu and a switch to another program leave it in place.
    if (事件->reason() != Qt::PopupFocusReason && 事件->reason() != Qt::ActiveWindowFocusReason) 收起说明();
    QLineEdit::focusOutEvent(事件);
  }

  void inputMethodEvent(QInputMethodEvent* 输入) override {
    const QString 原 = 输入->commitString();
    if (原.isEmpty()) {
      QLineEdit::inputMethodEvent(输入);
      return;
    }
    const QString 新 = 转半角(原);
    // The commit replaces the selection, then the stretch it names around the cursor.
    QString 结果 = text();
    int 光标 = cursorPosition();
    if (hasSelectedText()) {
      光标 = selectionStart();
      结果.remove(光标, selectionLength());
    }
    const int 起 = qBound(0, 光标 + 输入->replacementStart(), int(结果.size()));
    结果.replace(起, 输入->replacementLength(), 新);
    QInputMethodEvent 改(输入->preeditString(), 输入->attributes());
    const QString 理由 = 理由于(结果);
    if (理由.isEmpty()) 改.setCommitString(新, 输入->replacementStart(), 输入->replacementLength());
    QLineEdit::inputMethodEvent(&改);
    输入->setAccepted(改.isAccepted());
    if (!理由.isEmpty()) 拒收(理由);
  }

  void contextMenuEvent(QContextMenuEvent* 事件) override {
    QMenu* 菜单 = createStandardContextMenu();
    if (!菜单) return;
    菜单->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* 项 : 菜单->actions()) {
      // A submenu of control characters would insert past the rule.
      if (项->menu()) {
        菜单->removeAction(项);
        continue;
      }
      // The toolkit has joined its paste by either kind of connection, as its version goes.
      if (disconnect(项, &QAction::triggered, this, &QLineEdit::paste) ||
          disconnect(项, SIGNAL(triggered()), this, SLOT(paste())))
        connect(项, &QAction::triggered, this, [this] { 粘贴(QClipboard::Clipboard); });
      else
        connect(项, &QAction::triggered, this, [this] { 报出待查(); });  // after the toolkit's own
    }
    菜单->popup(事件->globalPos());
  }

  void mouseReleaseEvent(QMouseEvent* 鼠标) override {
    // The selection's paste of X11 desktops, as the toolkit makes it.
    if (鼠标->button() == Qt::MiddleButton && !isReadOnly() && QGuiApplication::clipboard()->supportsSelection()) {
      deselect();
      粘贴(QClipboard::Selection);
      鼠标->accept();
      return;
    }
    QLineEdit::mouseReleaseEvent(鼠标);
  }

  void dropEvent(QDropEvent* 放下) override {
    const QString 原 = 放下->mimeData()->text();
    if (原.isNull() || isReadOnly()) {
      QLineEdit::dropEvent(放下);
      return;
    }
    // A drop goes in where it falls, whatever is selected.
    const QString 新 = 转半角(原);
    const QString 理由 = 理由于(text().insert(cursorPositionAt(放下->position().toPoint()), 新));
    if (!理由.isEmpty()) {
      放下->setDropAction(Qt::IgnoreAction);
      放下->ignore();
      QDragLeaveEvent 离开;
      QLineEdit::dragLeaveEvent(&离开);  // takes the drop mark away
      拒收(理由);
      return;
    }
    QMimeData 数据;
    数据.setText(新);
    QDropEvent 改(放下->position(), 放下->possibleActions(), &数据, 放下->buttons(), 放下->modifiers());
    改.setDropAction(放下->dropAction());
    QLineEdit::dropEvent(&改);
    放下->setDropAction(改.dropAction());
    放下->setAccepted(改.isAccepted());
  }

 private:
  QString 替换选中(const QString& 插入) const {
    QString 结果 = text();
    if (hasSelectedText()) 结果.replace(selectionStart(), selectionLength(), 插入);
    else 结果.insert(cursorPosition(), 插入);
    return 结果;
  }
  QString 理由于(const QString& 文本) const { return 录入规则理由(文本, 种_); }

  void 粘贴(QClipboard::Mode 来源) {
    const QString 新 = 转半角(QGuiApplication::clipboard()->text(来源));
    if (新.isEmpty()) {
      if (来源 == QClipboard::Clipboard) paste();  // takes the selection away, as ever
      return;
    }
    const QString 理由 = 理由于(替换选中(新));
    if (!理由.isEmpty()) {
      拒收(理由);
      return;
    }
    insert(新);
  }

  // Said beside the box, in words: a beep alone goes unheard.
  void 拒收(const QString& 理由) {
    系统提示音();
    if (说明_) 说明_->显示(this, 理由);
  }

  void 收起说明() {
    if (说明_) 说明_->收起(this);
  }

  void 报出待查() {
    if (待查理由_.isEmpty()) return;
    拒收(std::exchange(待查理由_, QString()));
  }

  列种 种_;
  QPointer<拒收说明> 说明_;
  QString 待查理由_;
};

QLineEdit* 数字框(QWidget* 父, const QString& 名称, const QRect& 位置, 列种 种, 拒收说明* 说明) {
  QLineEdit* e = 种 == 列种::合计 ? new QLineEdit(父) : new 数字录入框(父, 种, 说明);
  e->setObjectName(名称);
  e->setGeometry(位置);
  e->setFont(像素字体(e, 16));
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

// Enter in an entry box: the totals, then the next box of the walk; after
// the last one 走完 runs.
class 回车走框 : public QObject {
 public:
  回车走框(QObject* 父, QVector<QLineEdit*> 框, std::function<void()> 计算, std::function<void()> 走完)
      : QObject(父), 框_(std::move(框)), 计算_(std::move(计算)), 走完_(std::move(走完)) {}

  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    if (事件->type() != QEvent::KeyPress) return false;
    const int 键 = static_cast<QKeyEvent*>(事件)->key();
    const int i = 框_.indexOf(qobject_cast<QLineEdit*>(对象));
    if (i < 0 || (键 != Qt::Key_Return && 键 != Qt::Key_Enter)) return false;
    计算_();
    if (i + 1 < 框_.size()) 框_[i + 1]->setFocus(Qt::OtherFocusReason);
    else 走完_();
    return true;
  }

 private:
  QVector<QLineEdit*> 框_;
  std::function<void()> 计算_;
  std::function<void()> 走完_;
};

// The left button let go over a box, a total or the bare surface recomputes
// the totals; the release goes on to the control. A release that a label or
// group box left unhandled reaches the surface too: only one on the bare
// surface counts as the surface's own.
class 放开重算 : public QObject {
 public:
  放开重算(QWidget* 表面, std::function<void()> 计算) : QObject(表面), 表面_(表面), 计算_(std::move(计算)) {}

  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    if (事件->type() != QEvent::MouseButtonRelease) return false;
    auto* 鼠标 = static_cast<QMouseEvent*>(事件);
    if (鼠标->button() != Qt::LeftButton) return false;
    if (对象 != 表面_ || !表面_->childAt(鼠标->position().toPoint())) 计算_();
    return false;
  }

 private:
  QWidget* 表面_;
  std::function<void()> 计算_;
};

QGroupBox* 分组框(QWidget* 父, const QString& 名称, const QString& 标题, int 左, int 上, int 宽, int 高) {
  auto* g = new QGroupBox(标题, 父);
  g->setObjectName(名称);
  g->setGeometry(左, 上, 宽, 高);
  return g;
}

// Three rows of four in 分组框1, 36 pixels apart; one column of three in 分组框2.
constexpr int 行上[3] = {22, 58, 94};
constexpr int 标签左[4] = {4, 180, 310, 442};
constexpr int 标签宽[4] = {64, 48, 48, 48};
constexpr int 框左[4] = {68, 228, 358, 490};

struct 格 {
  QRect 标题;  // the caption before the control; none when empty
  QRect 控件;
};
constexpr 格 医疗格(int 行, int 列, int 宽) {
  return {QRect(标签左[列], 行上[行], 标签宽[列], 24), QRect(框左[列], 行上[行], 宽, 24)};
}
constexpr 格 药品格(int 行) { return {QRect(4, 行上[行], 48, 24), QRect(56, 行上[行], 80, 24)}; }
constexpr 格 独占(const QRect& 控件) { return {QRect(), 控件}; }

}  // namespace

struct 窗口_主::表单列 {
  日列 列;
  QLineEdit* 窗口_主::*框;  // a box, or
  QLabel* 窗口_主::*标签;   // a total label
  const char* 名称;
  QGroupBox* 窗口_主::*分组;
  const char* 标题;
  格 位置;
};

const std::array<窗口_主::表单列, 日列数>& 窗口_主::表单布局() {
  static constexpr std::array<表单列, 日列数> 表{{
      {日列::挂号, &窗口_主::编辑框_挂号, nullptr, "编辑框_挂号", &窗口_主::分组框1, "挂号：", 医疗格(0, 1, 80)},
      {日列::B超, &窗口_主::编辑框_B超, nullptr, "编辑框_B超", &窗口_主::分组框1, "B 超：", 医疗格(0, 2, 80)},
      {日列::治疗, &窗口_主::编辑框_治疗, nullptr, "编辑框_治疗", &窗口_主::分组框1, "治疗：", 医疗格(0, 3, 80)},
      {日列::多普勒, &窗口_主::编辑框_多普勒, nullptr, "编辑框_多普勒", &窗口_主::分组框1, "多普勒：",
       医疗格(1, 0, 110)},
      {日列::手术, &窗口_主::编辑框_手术, nullptr, "编辑框_手术", &窗口_主::分组框1, "手术：", 医疗格(1, 1, 80)},
      {日列::化验, &窗口_主::编辑框_化验, nullptr, "编辑框_化验", &窗口_主::分组框1, "化验：", 医疗格(1, 2, 80)},
      {日列::其它, &窗口_主::编辑框_其它, nullptr, "编辑框_其它", &窗口_主::分组框1, "其它：", 医疗格(1, 3, 80)},
      {日列::心电图, &窗口_主::编辑框_心电图, nullptr, "编辑框_心电图", &窗口_主::分组框1, "心电图：",
       医疗格(2, 0, 110)},
      {日列::X光, &窗口_主::编辑框_X光, nullptr, "编辑框_X光", &窗口_主::分组框1, "X 光：", 医疗格(2, 1, 80)},
      {日列::医疗收入合计, &窗口_主::编辑框_医疗收入合计, nullptr, "编辑框_医疗收入合计", &窗口_主::分组框1,
       "合计：", 医疗格(2, 2, 82)},
      {日列::人次, &窗口_主::编辑框_人次, nullptr, "编辑框_人次", &窗口_主::分组框1, "人次：", 医疗格(2, 3, 80)},
      {日列::中药, &窗口_主::编辑框_中药, nullptr, "编辑框_中药", &窗口_主::分组框2, "中药：", 药品格(0)},
      {日列::西药, &窗口_主::编辑框_西药, nullptr, "编辑框_西药", &窗口_主::分组框2, "西药：", 药品格(1)},
      {日列::药品收入合计, &窗口_主::编辑框_药品收入合计, nullptr, "编辑框_药品收入合计", &窗口_主::分组框2,
       "合计：", 药品格(2)},
      {日列::医疗加药品总计收入, nullptr, &窗口_主::透明标签_总计收入, "透明标签_总计收入", &窗口_主::分组框6,
       nullptr, 独占(QRect(14, 22, 123, 32))},
      {日列::防疫收入, &窗口_主::编辑框_防疫收入, nullptr, "编辑框_防疫收入", &窗口_主::分组框3, nullptr,
       独占(QRect(20, 26, 110, 24))},
      {日列::各项收入总合计, nullptr, &窗口_主::透明标签_各项收入总合计, "透明标签_各项收入总合计",
       &窗口_主::分组框4, nullptr, 独占(QRect(14, 22, 123, 95))},
  }};
  static_assert(按日列排好(表));
  return 表;
}

QString 窗口_主::列控件::文本() const { return 框 ? 框->text() : 标签->text(); }

void 窗口_主::列控件::置文本(const QString& t) const {
  if (框) 框->setText(t);
  else 标签->setText(t);
}

std::array<窗口_主::列控件, 日列数> 窗口_主::表单控件() const {
  std::array<列控件, 日列数> 控件;
  for (std::size_t i = 0; i < 日列数; ++i) {
    const 表单列& 列 = 表单布局()[i];
    if (列.框) 控件[i].框 = this->*列.框;
    else 控件[i].标签 = this->*列.标签;
  }
  return 控件;
}

void 窗口_主::建立录入表单() {
  分组框1 = 分组框(客户区, QStringLiteral("分组框1"), QStringLiteral("医   疗   收   入"), 8, 1, 576, 128);
  分组框2 = 分组框(客户区, QStringLiteral("分组框2"), QStringLiteral("药品销售收入"), 580, 1, 147, 128);
  分组框3 = 分组框(客户区, QStringLiteral("分组框3"), QStringLiteral("防疫"), 725, 1, 151, 64);
  分组框6 = 分组框(客户区, QStringLiteral("分组框6"), QStringLiteral("医疗+药品"), 725, 65, 151, 64);
  分组框4 = 分组框(客户区, QStringLiteral("分组框4"), QStringLiteral("各项总收入"), 874, 1, 150, 128);

  标题标签(分组框1, QStringLiteral("现日期："), QRect(标签左[0], 行上[0], 标签宽[0], 24));
  日期框_现日期 = new QDateTimeEdit(分组框1);
  日期框_现日期->setObjectName(QStringLiteral("日期框_现日期"));
  日期框_现日期->setGeometry(框左[0], 行上[0], 110, 24);
  日期框_现日期->setFont(像素字体(日期框_现日期, 12));
  日期框_现日期->setCalendarPopup(true);
  日期框_现日期->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  日期框_现日期->setDateTime(取现行时间());

  auto* 说明 = new 拒收说明(客户区, 分组框1->y() + 行上[0], 分组框1->geometry().bottom() + 1);
  录入框.clear();
  for (const 表单列& 列 : 表单布局()) {
    QGroupBox* 父 = this->*列.分组;
    if (列.标题) 标题标签(父, QString::fromUtf8(列.标题), 列.位置.标题);
    const 列种 种 = 日数据各列[列号(列.列)].种;
    if (列.标签) {
      // A large total shows whole, in smaller text, never cut to its last digits.
      auto* l = new 适配标签(等待计算, 父);
      l->setObjectName(QString::fromUtf8(列.名称));
      l->setGeometry(列.位置.控件);
      l->setFont(像素字体(l, 16, true));
      l->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
      l->setAlignment(Qt::AlignCenter);
      this->*列.标签 = l;
      continue;
    }
    QLineEdit* e = 数字框(父, QString::fromUtf8(列.名称), 列.位置.控件, 种, 说明);
    this->*列.框 = e;
    if (种 == 列种::合计) {
      e->setEnabled(false);
      e->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0,0,255); background: rgb(255,168,255); }"));
      整体显示文本(e);
    } else {
      录入框 << e;  // in table order, which is the walk's
    }
  }

  // Black on white whatever the skin.
  for (QLineEdit* e : 录入框) e->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
  // Tab follows the walk.
  for (int i = 0; i + 1 < 录入框.size(); ++i) setTabOrder(录入框[i], 录入框[i + 1]);
  for (QLineEdit* e : 录入框) 整体显示文本(e);
  auto* 走框 = new 回车走框(this, 录入框, [this] { 计算合计(); }, [this] {
    按钮_增加->setFocus(Qt::OtherFocusReason);
    按钮_增加->setText(QStringLiteral("确认增加？"));
  });
  auto* 重算 = new 放开重算(客户区, [this] { 计算合计(); });
  客户区->installEventFilter(重算);
  for (QLineEdit* e : 录入框) {
    e->installEventFilter(走框);
    e->installEventFilter(重算);
  }
  for (QWidget* w : std::initializer_list<QWidget*>{编辑框_医疗收入合计, 编辑框_药品收入合计, 透明标签_总计收入,
                                                    透明标签_各项收入总合计})
    w->installEventFilter(重算);
}

void 窗口_主::计算合计() {
  const auto 控件 = 表单控件();
  日数据 天;
  for (const 日数据列& 列 : 日数据各列)
    if (列.种 != 列种::合计) 天[列.列] = 控件[列号(列.列)].文本();
  const QStringList 各列 = 天.各列文本();
  for (const 日数据列& 列 : 日数据各列)
    if (列.种 == 列种::合计) 控件[列号(列.列)].置文本(各列[int(列号(列.列))]);
}

void 窗口_主::重置录入框() {
  日期框_现日期->setDateTime(取现行时间());
  for (QLineEdit* e : 录入框) e->clear();
  编辑框_医疗收入合计->clear();
  编辑框_药品收入合计->clear();
  透明标签_总计收入->setText(等待计算);
  透明标签_各项收入总合计->setText(等待计算);
}
