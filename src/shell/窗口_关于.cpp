/*
 * Builds the program's fixed-size modal about dialog: a centred title, a read-only legal notice
 * drawn red on white, and a confirm button that accepts the dialog. Free functions open it from
 * the menu and hand QQ对话地址, taken from a build macro, to 打开网址.
 */
#include "shell/窗口_关于.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/system/系统.h"
#include "widgets/窗口外形.h"

#ifndef TOLLVANE_CONTACT_URL
#define TOLLVANE_CONTACT_URL ""
#endif
// Built once during static initialisation from the macro's UTF-8 text.
const QString QQ对话地址 = QString::fromUtf8(TOLLVANE_CONTACT_URL);

namespace {
const QString 法律声明 = QStringLiteral(
    "警告：本软件受著作权法及有关国际条约的保护。\n"
    "\n"
    "未经授权，擅自复制或传播本软件的全部或任何部分，将承担严厉的民事及刑事责任。\n"
    "\n"
    "对侵权者，我们将在法律允许的最大限度内依法追究。");
}

窗口_关于::窗口_关于(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_关于"));
  setWindowTitle(QStringLiteral("关于"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // The outer size is 415×250, so the client area is 409×219 after the 6- and 31-pixel frame
  // allowances. Every width() below is therefore 409: the title spans all of it, the notice is 385
  // wide from x=12, and the button starts at x=297.
  置外形尺寸(this, 415, 250);
  setModal(true);

  透明标签1 = new QLabel(QStringLiteral("Tollvane"), this);
  透明标签1->setObjectName(QStringLiteral("透明标签1"));
  透明标签1->setGeometry(0, 10, width(), 48);
  透明标签1->setAlignment(Qt::AlignCenter);
  透明标签1->setAttribute(Qt::WA_TranslucentBackground);
  QFont 大字 = 透明标签1->font();
  大字.setPixelSize(29);
  大字.setBold(true);
  透明标签1->setFont(大字);

  编辑框1 = new QPlainTextEdit(法律声明, this);
  编辑框1->setObjectName(QStringLiteral("编辑框1"));
  编辑框1->setGeometry(12, 64, width() - 24, 112);
  编辑框1->setReadOnly(true);
  // Set on the box itself, so a skin never recolours the notice.
  编辑框1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: rgb(255,0,0); background: white; }"));

  超级按钮1 = new QPushButton(QStringLiteral("确  认"), this);
  超级按钮1->setObjectName(QStringLiteral("超级按钮1"));
  超级按钮1->setGeometry(width() - 112, 182, 100, 30);
  connect(超级按钮1, &QPushButton::clicked, this, [this] { accept(); });

  // Called after sizing, because centring works from the outer size.
  居中于屏幕(this);
}

void 菜单_关于_选择(QWidget* 父) {
  // The dialog lives on the stack: exec blocks until it closes, and the window is destroyed on
  // return.
  窗口_关于 窗口(父);
  窗口.exec();
}

void 打开对话地址(const QString& 地址) {
  if (!地址.isEmpty()) 打开网址(地址);
}

void 菜单_QQ对话_选择() { 打开对话地址(QQ对话地址); }
