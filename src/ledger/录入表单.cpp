// The entry form: the date picker, the thirteen entry boxes and the totals.

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolTip>

#include <functional>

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

QLabel* 标题标签(QWidget* 父, const QString& 文本, int 左, int 上, int 宽) {
  auto* l = new QLabel(文本, 父);
  l->setGeometry(左, 上, 宽, 24);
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

// Hands typed keys and input-method commits to the box in their ASCII forms.
class 半角输入 : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    auto* 框 = static_cast<QLineEdit*>(对象);
    if (事件->type() == QEvent::KeyPress) {
      const QString 原 = static_cast<QKeyEvent*>(事件)->text();
      const QString 新 = 转半角(原);
      if (新 == 原) return false;
      框->insert(新);  // through the validator, as a typed key goes
      return true;
    }
    if (事件->type() == QEvent::InputMethod) {
      auto* 输入 = static_cast<QInputMethodEvent*>(事件);
      const QString 新 = 转半角(输入->commitString());
      if (新 == 输入->commitString()) return false;
      QInputMethodEvent 改(输入->preeditString(), 输入->attributes());
      改.setCommitString(新, 输入->replacementStart(), 输入->replacementLength());
      QCoreApplication::sendEvent(框, &改);
      return true;
    }
    return false;
  }
};

QLineEdit* 数字框(QWidget* 父, const QString& 名称, int 左, int 上, int 宽) {
  auto* e = new QLineEdit(父);
  e->setObjectName(名称);
  e->setGeometry(左, 上, 宽, 24);
  e->setFont(像素字体(e, 16));
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return e;
}

// Digits and one decimal point, an amount with at most two decimals; whatever
// else is typed or pasted is refused whole, never dropped from the middle of a
// number. A refusal says at the box what it takes: a beep alone goes unheard.
class 只收数字 : public QObject {
 public:
  只收数字(QLineEdit* 框, bool 金额)
      : QObject(框),
        框(框),
        说明(金额 ? QStringLiteral("只能输入数字和小数点，最多两位小数") : QStringLiteral("只能输入数字和小数点")) {
    const QString 式 = 金额 ? QStringLiteral("[0-9]*\\.?[0-9]{0,2}") : QStringLiteral("[0-9]*\\.?[0-9]*");
    框->setValidator(new QRegularExpressionValidator(QRegularExpression(式), 框));
    // The box also reports a text put in by the program (a stored day) that
    // it would not take from the keys: only the keys' own refusals are shown.
    QObject::connect(框, &QLineEdit::inputRejected, this, [this] {
      if (this->框->window()->focusWidget() == this->框) 拒收();
    });
    框->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() != QEvent::KeyPress) return false;
    // A box that holds a text it would not take (kept from an older file)
    // lets the toolkit accept any key; refuse here what would still not do.
    QString 当前 = 框->text();
    if (收得下(当前)) return false;
    auto* 键 = static_cast<QKeyEvent*>(事件);
    QString 插入 = 键->matches(QKeySequence::Paste) ? QGuiApplication::clipboard()->text() : 键->text();
    if (插入.isEmpty() || (插入.size() == 1 && !插入[0].isPrint())) return false;
    插入 = 转半角(插入);
    if (框->hasSelectedText()) 当前.replace(框->selectionStart(), 框->selectionLength(), 插入);
    else 当前.insert(框->cursorPosition(), 插入);
    if (收得下(当前)) return false;
    拒收();
    return true;
  }

 private:
  bool 收得下(QString 文本) const {
    int 位 = 0;
    return 框->validator()->validate(文本, 位) != QValidator::Invalid;
  }
  void 拒收() {
    系统提示音();
    QToolTip::showText(框->mapToGlobal(QPoint(0, 框->height())), 说明, 框);
  }

  QLineEdit* 框;
  QString 说明;
};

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

}  // namespace

void 窗口_主::建立录入表单() {
  分组框1 = 分组框(客户区, QStringLiteral("分组框1"), QStringLiteral("医   疗   收   入"), 8, 1, 576, 128);
  分组框2 = 分组框(客户区, QStringLiteral("分组框2"), QStringLiteral("药品销售收入"), 580, 1, 147, 128);
  分组框3 = 分组框(客户区, QStringLiteral("分组框3"), QStringLiteral("防疫"), 725, 1, 151, 64);
  分组框6 = 分组框(客户区, QStringLiteral("分组框6"), QStringLiteral("医疗+药品"), 725, 65, 151, 64);
  分组框4 = 分组框(客户区, QStringLiteral("分组框4"), QStringLiteral("各项总收入"), 874, 1, 150, 128);

  // Three rows of four in 分组框1, 36 pixels apart.
  const int 行[3] = {22, 58, 94};
  const int 标签左[4] = {4, 180, 310, 442};
  const int 标签宽[4] = {64, 48, 48, 48};
  const int 框左[4] = {68, 228, 358, 490};
  标题标签(分组框1, QStringLiteral("现日期："), 标签左[0], 行[0], 标签宽[0]);
  日期框_现日期 = new QDateTimeEdit(分组框1);
  日期框_现日期->setObjectName(QStringLiteral("日期框_现日期"));
  日期框_现日期->setGeometry(框左[0], 行[0], 110, 24);
  日期框_现日期->setFont(像素字体(日期框_现日期, 12));
  日期框_现日期->setCalendarPopup(true);
  日期框_现日期->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
  日期框_现日期->setDateTime(取现行时间());

  struct 框位 { QLineEdit** 框; const char* 名称; const char* 标签; int 行, 列; int 宽; };
  const 框位 医疗[] = {
      {&编辑框_挂号, "编辑框_挂号", "挂号：", 0, 1, 80},     {&编辑框_B超, "编辑框_B超", "B 超：", 0, 2, 80},
      {&编辑框_治疗, "编辑框_治疗", "治疗：", 0, 3, 80},     {&编辑框_多普勒, "编辑框_多普勒", "多普勒：", 1, 0, 110},
      {&编辑框_手术, "编辑框_手术", "手术：", 1, 1, 80},     {&编辑框_化验, "编辑框_化验", "化验：", 1, 2, 80},
      {&编辑框_其它, "编辑框_其它", "其它：", 1, 3, 80},     {&编辑框_心电图, "编辑框_心电图", "心电图：", 2, 0, 110},
      {&编辑框_X光, "编辑框_X光", "X 光：", 2, 1, 80},
      {&编辑框_医疗收入合计, "编辑框_医疗收入合计", "合计：", 2, 2, 82},
      {&编辑框_人次, "编辑框_人次", "人次：", 2, 3, 80},
  };
  for (const auto& p : 医疗) {
    标题标签(分组框1, QString::fromUtf8(p.标签), 标签左[p.列], 行[p.行], 标签宽[p.列]);
    *p.框 = 数字框(分组框1, QString::fromUtf8(p.名称), 框左[p.列], 行[p.行], p.宽);
  }
  标题标签(分组框2, QStringLiteral("中药："), 4, 行[0], 48);
  编辑框_中药 = 数字框(分组框2, QStringLiteral("编辑框_中药"), 56, 行[0], 80);
  标题标签(分组框2, QStringLiteral("西药："), 4, 行[1], 48);
  编辑框_西药 = 数字框(分组框2, QStringLiteral("编辑框_西药"), 56, 行[1], 80);
  标题标签(分组框2, QStringLiteral("合计："), 4, 行[2], 48);
  编辑框_药品收入合计 = 数字框(分组框2, QStringLiteral("编辑框_药品收入合计"), 56, 行[2], 80);
  编辑框_防疫收入 = 数字框(分组框3, QStringLiteral("编辑框_防疫收入"), 20, 26, 110);

  for (QLineEdit* 合计框 : {编辑框_医疗收入合计, 编辑框_药品收入合计}) {
    合计框->setEnabled(false);
    合计框->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(0,0,255); background: rgb(255,168,255); }"));
    整体显示文本(合计框);
  }

  // A large total shows whole, in smaller text, never cut to its last digits.
  auto 合计标签 = [](QGroupBox* 父, const QString& 名称, int 高) {
    auto* l = new 适配标签(等待计算, 父);
    l->setObjectName(名称);
    l->setGeometry(14, 22, 123, 高);
    l->setFont(像素字体(l, 16, true));
    l->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    l->setAlignment(Qt::AlignCenter);
    return l;
  };
  透明标签_总计收入 = 合计标签(分组框6, QStringLiteral("透明标签_总计收入"), 32);
  透明标签_各项收入总合计 = 合计标签(分组框4, QStringLiteral("透明标签_各项收入总合计"), 95);

  录入框 = {编辑框_挂号, 编辑框_B超, 编辑框_治疗, 编辑框_多普勒, 编辑框_手术, 编辑框_化验, 编辑框_其它,
            编辑框_心电图, 编辑框_X光, 编辑框_人次, 编辑框_中药, 编辑框_西药, 编辑框_防疫收入};
  // Black on white whatever the skin.
  for (QLineEdit* e : 录入框) e->setStyleSheet(QStringLiteral("QLineEdit { color: black; background: white; }"));
  // Tab follows the walk.
  for (int i = 0; i + 1 < 录入框.size(); ++i) setTabOrder(录入框[i], 录入框[i + 1]);
  for (QLineEdit* e : 录入框) {
    整体显示文本(e);
    e->installEventFilter(new 半角输入(e));
    new 只收数字(e, e != 编辑框_人次);  // looks at a key before the half-width turn inserts it
  }
  // Installed last, so they see a key before the two above.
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
  QStringList 录入文本;
  for (const QLineEdit* e : 录入框) 录入文本 << e->text();  // the walk is the typing order
  const 日数据合计 合 = 日数据::从录入文本(录入文本).计算合计();
  编辑框_医疗收入合计->setText(合.医疗收入合计);
  编辑框_药品收入合计->setText(合.药品收入合计);
  透明标签_总计收入->setText(合.医疗加药品总计收入);
  透明标签_各项收入总合计->setText(合.各项收入总合计);
}

void 窗口_主::重置录入框() {
  日期框_现日期->setDateTime(取现行时间());
  for (QLineEdit* e : 录入框) e->clear();
  编辑框_医疗收入合计->clear();
  编辑框_药品收入合计->clear();
  透明标签_总计收入->setText(等待计算);
  透明标签_各项收入总合计->setText(等待计算);
}
