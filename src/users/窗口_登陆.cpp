/*
 * Builds the modal login dialog: a name combo filled from 用户信息, a masked password box, and two
 * shaded labels that act as buttons. Each 渐变标签 reports a left press and release through its
 * callbacks. A press repaints the label in 按下色. A release over 登陆 runs 验证登陆, which looks up the
 * name, checks the password with 密码相符, records the user in 全局() and accepts. Ending the dialog
 * goes through done, which calls 窗口_登陆_将销毁; releasing over 标签2 calls 立即结束程序(0).
 */
#include "users/窗口_登陆.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

#include "platform/database/数据库连接.h"
#include "platform/system/消息框.h"
#include "app/全局状态.h"
#include "widgets/窗口外形.h"
#include "platform/system/密码.h"
#include "platform/system/设置.h"

const QColor 窗口_登陆::静止色 = QColor(0, 128, 0);
const QColor 窗口_登陆::按下色 = QColor(255, 0, 0);

渐变标签::渐变标签(const QString& 文本, QWidget* 父)
    : QLabel(文本, 父), 首色(窗口_登陆::静止色), 中色(255, 255, 0), 末色(窗口_登陆::静止色) {
  setAlignment(Qt::AlignCenter);
  setCursor(Qt::PointingHandCursor);
  // The shading behind it is fixed, so its black caption is fixed too: no skin recolours it.
  setStyleSheet(QStringLiteral("QLabel { color: black; }"));
}

void 渐变标签::置两端颜色(const QColor& 色) {
  首色 = 色;
  末色 = 色;
  update();
}

// The painter lives in an inner scope so it is gone before QLabel::paintEvent opens its own on the
// same widget; the caption is then drawn over the shading.
void 渐变标签::paintEvent(QPaintEvent* 事件) {
  {
    QPainter p(this);
    // This is a vertical gradient. At rest it runs green at the top and bottom with yellow (中色) at
    // mid-height; pressed, the ends turn red around the same yellow.
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, 首色);
    g.setColorAt(0.5, 中色);
    g.setColorAt(1, 末色);
    p.fillRect(rect(), g);
  }
  QLabel::paintEvent(事件);
}

void 渐变标签::mousePressEvent(QMouseEvent* 事件) {
  if (事件->button() != Qt::LeftButton) return;
  // 按着 makes a release count only after a left press on this very label.
  按着 = true;
  if (左键按下) 左键按下();
}

void 渐变标签::mouseReleaseEvent(QMouseEvent* 事件) {
  if (事件->button() != Qt::LeftButton || !按着) return;
  按着 = false;
  // As a button: a press taken back by moving off before the release does nothing.
  if (!rect().contains(事件->position().toPoint())) {
    置两端颜色(窗口_登陆::静止色);
    return;
  }
  // The callback must restore the colour itself; 验证登陆 and 标签2_左键放开 both reset to 静止色 first.
  if (左键放开) 左键放开();
}

窗口_登陆::窗口_登陆(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_登陆"));
  setWindowTitle(QStringLiteral("登陆"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  置外形尺寸(this, 362, 231);
  setModal(true);

  auto 字体 = [this](int 像素, bool 粗) {
    QFont f = font();
    f.setPixelSize(像素);
    f.setBold(粗);
    return f;
  };
  透明标签3 = new QLabel(QStringLiteral("Tollvane"), this);
  透明标签3->setObjectName(QStringLiteral("透明标签3"));
  透明标签3->setGeometry(0, 14, width(), 36);
  透明标签3->setAlignment(Qt::AlignCenter);
  透明标签3->setFont(字体(24, true));

  透明标签2 = new QLabel(QStringLiteral("用户名："), this);
  透明标签2->setObjectName(QStringLiteral("透明标签2"));
  透明标签2->setGeometry(50, 70, 80, 26);
  透明标签2->setFont(字体(16, true));
  组合框_用户名 = new QComboBox(this);
  组合框_用户名->setObjectName(QStringLiteral("组合框_用户名"));
  组合框_用户名->setEditable(true);
  组合框_用户名->setInsertPolicy(QComboBox::NoInsert);
  // The name is taken as typed: no completion to a longer listed name, and
  // Enter does not pick a list entry (which would refill the password).
  组合框_用户名->setCompleter(nullptr);
  // With filters on both the combo and its line edit, Return and Enter reach eventFilter below
  // wherever the focus sits inside the box.
  组合框_用户名->installEventFilter(this);
  组合框_用户名->lineEdit()->installEventFilter(this);
  组合框_用户名->setGeometry(130, 70, 180, 26);
  组合框_用户名->setFont(字体(16, false));
  组合框_用户名->setCursor(Qt::PointingHandCursor);

  透明标签1 = new QLabel(QStringLiteral("密  码："), this);
  透明标签1->setObjectName(QStringLiteral("透明标签1"));
  透明标签1->setGeometry(50, 112, 80, 26);
  透明标签1->setFont(字体(16, true));
  编辑框_密码 = new QLineEdit(this);
  编辑框_密码->setObjectName(QStringLiteral("编辑框_密码"));
  编辑框_密码->setGeometry(130, 112, 180, 26);
  编辑框_密码->setEchoMode(QLineEdit::Password);
  编辑框_密码->setMaxLength(密码最长);
  编辑框_密码->setFont(字体(16, false));
  编辑框_密码->setStyleSheet(QStringLiteral("QLineEdit { color: rgb(255,0,0); background: white; }"));

  标签_登陆 = new 渐变标签(QStringLiteral("登陆"), this);
  标签_登陆->setObjectName(QStringLiteral("标签_登陆"));
  标签_登陆->setGeometry(90, 165, 80, 32);
  标签2 = new 渐变标签(QStringLiteral("取消"), this);
  标签2->setObjectName(QStringLiteral("标签2"));
  标签2->setGeometry(192, 165, 80, 32);

  标签_登陆->左键按下 = [this] { 标签_登陆_左键按下(); };
  标签_登陆->左键放开 = [this] { 验证登陆(); };
  标签2->左键按下 = [this] { 标签2_左键按下(); };
  标签2->左键放开 = [this] { 标签2_左键放开(); };
  // Both picking a list entry and every edit of the text run 填入默认密码, so the password box is
  // refilled or cleared on each change.
  connect(组合框_用户名, qOverload<int>(&QComboBox::activated), this, [this] { 填入默认密码(); });
  connect(组合框_用户名, &QComboBox::editTextChanged, this, [this] { 填入默认密码(); });

  // This runs after the connects, but 列出用户名 blocks the combo's signals, so filling the list does
  // not trigger 填入默认密码.
  列出用户名();
  居中于屏幕(this);
}

窗口_登陆::~窗口_登陆() {
  // QDialog's destructor hides the window: the name box loses the focus and
  // may still pick the listed name typed in it and signal. By then this
  // window's own part is gone.
  disconnect(组合框_用户名, nullptr, this, nullptr);
}

void 窗口_登陆::列出用户名() {
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select [用户名] from [用户信息]"));
  集.移到首记录();
  // The blocker holds until the function returns and so covers setCurrentIndex(-1) and setEditText
  // as well. The box opens with no name picked and the password box untouched.
  const QSignalBlocker 静默(组合框_用户名);
  while (!集.已到末尾()) {
    组合框_用户名->addItem(读取文本字段(集, QStringLiteral("用户名")));
    集.移到下一条();
  }
  集.关闭记录集();
  组合框_用户名->setCurrentIndex(-1);
  组合框_用户名->setEditText(QString());
}

void 窗口_登陆::填入默认密码() {
  // Only the exact text admin qualifies, and only while the stored admin password still matches
  // 出厂密码(). Any other text, such as the partial "admi" while typing, clears the password box.
  if (组合框_用户名->currentText() == QLatin1String("admin") && 密码相符(读取管理员密码(), 出厂密码())) {
    编辑框_密码->setText(出厂密码());
    return;
  }
  编辑框_密码->clear();
}

QString 窗口_登陆::读取管理员密码() {
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select [密码] from [用户信息] where [用户名]='admin'"));
  const QString 密码 = 读取文本字段(集, QStringLiteral("密码"));
  集.关闭记录集();
  return 密码;
}

void 窗口_登陆::验证登陆() {
  标签_登陆->置两端颜色(静止色);
  const QString 用户名 = 组合框_用户名->currentText();
  if (用户名.isEmpty()) {
    信息框(QStringLiteral("请输入您的用户名！"), 0);
    return;
  }
  if (编辑框_密码->text().isEmpty()) {
    信息框(QStringLiteral("请输入您的密码！"), 0);
    return;
  }
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [用户信息] where [用户名]='") +
                                            引号内文本(用户名) + QStringLiteral("'"));
  // A read that failed has been told as such: it says nothing about the name.
  if (集.出错()) {
    集.关闭记录集();
    return;
  }
  // An empty 用户名 read from the result is taken to mean no account of that name.
  if (读取文本字段(集, QStringLiteral("用户名")).isEmpty()) {
    信息框(QStringLiteral("此用户名不是本系统的用户,请重新输入……"), 48);
    集.关闭记录集();
    return;
  }
  集.移到首记录();
  if (!密码相符(读取文本字段(集, QStringLiteral("密码")), 编辑框_密码->text())) {
    信息框(QStringLiteral("您输入的密码有误，请重新输入……"), 48);
    集.关闭记录集();
    return;
  }
  集.关闭记录集();
  // These are set before accept(). accept reaches done and then 窗口_登陆_将销毁, which would call
  // 立即结束程序(0) if 已登陆 were still 0.
  全局().已登陆 = 1;
  全局().当前用户名 = 用户名;
  accept();
}

void 窗口_登陆::标签_登陆_左键按下() { 标签_登陆->置两端颜色(按下色); }
void 窗口_登陆::标签2_左键按下() { 标签2->置两端颜色(按下色); }

void 窗口_登陆::标签2_左键放开() {
  标签2->置两端颜色(静止色);
  立即结束程序(0);
}

void 窗口_登陆::窗口_登陆_将销毁() {
  // Reached from done, so closing or rejecting the window without a successful 验证登陆 ends in
  // 立即结束程序(0).
  if (全局().已登陆 == 0) 立即结束程序(0);
}

void 窗口_登陆::keyPressEvent(QKeyEvent* 事件) {
  if (事件->key() == Qt::Key_Escape) return;  // Esc does not close the login window
  QDialog::keyPressEvent(事件);
}

bool 窗口_登陆::eventFilter(QObject* 对象, QEvent* 事件) {
  if (事件->type() == QEvent::KeyPress) {
    const int 键 = static_cast<QKeyEvent*>(事件)->key();
    // Return and Enter are swallowed for the filtered name box and its line edit; every other
    // event goes on to QDialog::eventFilter.
    if (键 == Qt::Key_Return || 键 == Qt::Key_Enter) return true;
  }
  return QDialog::eventFilter(对象, 事件);
}

void 窗口_登陆::done(int 结果) {
  QDialog::done(结果);
  // This runs after QDialog::done has hidden the window and set the result, so the check sees 已登陆
  // as 验证登陆 left it.
  窗口_登陆_将销毁();
}
