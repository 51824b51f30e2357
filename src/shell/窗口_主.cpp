#include "shell/窗口_主.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <utility>

#include "maintenance/单位名称.h"
#include "maintenance/数据库维护.h"
#include "maintenance/默认显示方式.h"
#include "report/窗口_当前结算方式.h"
#include "report/窗口_报表打印.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "shell/皮肤.h"
#include "shell/窗口_关于.h"
#include "widgets/窗口外形.h"
#include "widgets/窗口辅助.h"
#include "users/窗口_用户管理.h"

namespace {

// Enter and Space on the add button add at once; any other key (Tab, a bare
// Shift or Alt) must not store an empty day. The disabled button is the only
// guard of the right. The release makes no second click; a held key adds
// once (辨认按住的键), so its repeats never walk the emptied form back here.
class 增加键 : public QObject {
 public:
  增加键(QPushButton* 按钮, std::function<void()> 按下) : QObject(按钮), 按钮_(按钮), 按下_(std::move(按下)) {
    辨认按住的键();
  }

  bool eventFilter(QObject*, QEvent* 事件) override {
    if (事件->type() == QEvent::KeyRelease) return true;
    if (事件->type() != QEvent::KeyPress) return false;
    const int 键 = static_cast<QKeyEvent*>(事件)->key();
    if ((键 != Qt::Key_Return && 键 != Qt::Key_Enter && 键 != Qt::Key_Space) || !按钮_->isEnabled()) return false;
    按下_();
    return true;
  }

 private:
  QPushButton* 按钮_;
  std::function<void()> 按下_;
};

// The left button pressed on the unit-name line and let go over it; the
// events go on. As a button: a press taken back by moving off before the
// release does nothing, though the line still gets that release.
class 单位名称点击 : public QObject {
 public:
  单位名称点击(QObject* 父, std::function<void()> 放开) : QObject(父), 放开_(std::move(放开)) {}

  bool eventFilter(QObject* 对象, QEvent* 事件) override {
    const auto 类型 = 事件->type();
    if (类型 != QEvent::MouseButtonPress && 类型 != QEvent::MouseButtonDblClick && 类型 != QEvent::MouseButtonRelease)
      return false;
    const auto* 鼠标 = static_cast<QMouseEvent*>(事件);
    if (鼠标->button() != Qt::LeftButton) return false;
    if (类型 != QEvent::MouseButtonRelease)
      按着_ = true;
    else if (std::exchange(按着_, false) &&
             static_cast<QWidget*>(对象)->rect().contains(鼠标->position().toPoint()))
      放开_();
    return false;
  }

 private:
  std::function<void()> 放开_;
  bool 按着_ = false;
};

}  // namespace

窗口_主::窗口_主(QWidget* 父) : QMainWindow(父) {
  setWindowTitle(QStringLiteral("Tollvane"));
  QApplication::setWindowIcon(程序图标());  // every window of the program carries the same icon
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

  客户区 = new QWidget(this);
  客户区->setObjectName(QStringLiteral("客户区"));
  setCentralWidget(客户区);

  建立菜单();
  建立录入表单();
  建立按钮行();
  建立数据列表();
  建立查询范围();

  // A long name takes a second line, then smaller text: never cut.
  透明标签_显示用户单位名称 = new 适配标签(QString(), 客户区);
  透明标签_显示用户单位名称->setObjectName(QStringLiteral("透明标签_显示用户单位名称"));
  透明标签_显示用户单位名称->setGeometry(728, 136, 293, 49);
  QFont 单位字体 = 透明标签_显示用户单位名称->font();
  单位字体.setPixelSize(21);
  透明标签_显示用户单位名称->setFont(单位字体);
  透明标签_显示用户单位名称->setAlignment(Qt::AlignCenter);
  透明标签_显示用户单位名称->setWordWrap(true);
  透明标签_显示用户单位名称->setCursor(Qt::PointingHandCursor);
  透明标签_显示用户单位名称->installEventFilter(new 单位名称点击(透明标签_显示用户单位名称, [this] {
    if (开启器().单位名称行放开) 开启器().单位名称行放开(this);
  }));

  状态条_主 = new QStatusBar(this);
  状态条_主->setObjectName(QStringLiteral("状态条_主"));
  状态条_主->setSizeGripEnabled(false);
  状态条_主->setFixedHeight(20);
  setStatusBar(状态条_主);
  定窗口大小();
  摆放窗口();

  // No interval in the window's data: they tick once the start-up gives them one.
  时钟1 = new QTimer(this);
  时钟1->setObjectName(QStringLiteral("时钟1"));
  时钟2 = new QTimer(this);
  时钟2->setObjectName(QStringLiteral("时钟2"));

  auto* 退出键 = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  退出键->setContext(Qt::WindowShortcut);
  connect(退出键, &QShortcut::activated, this, [this] { close(); });

  连接命令();
}

窗口_主::~窗口_主() = default;

// A 1034 x 728 window with its frame (outer sizes, widgets/窗口外形.h): the client
// area is 1028 wide, with the controls in 658 pixels above the 20-pixel status
// bar. The menu bar's height follows the skin's font and style, so this is
// redone when they change.
void 窗口_主::定窗口大小() { setFixedSize(1028, menuBar()->sizeHint().height() + 658 + 20); }

void 窗口_主::changeEvent(QEvent* 事件) {
  QMainWindow::changeEvent(事件);
  if (事件->type() == QEvent::StyleChange || 事件->type() == QEvent::FontChange)
    QMetaObject::invokeMethod(this, [this] { 定窗口大小(); }, Qt::QueuedConnection);
}

void 窗口_主::建立菜单() {
  auto 项 = [this](QMenu* 菜单, const QString& 标题, const QString& 名称, const char* 图标 = nullptr) {
    QAction* a = 菜单->addAction(标题);
    a->setObjectName(名称);
    if (图标) a->setIcon(菜单图标(图标));
    return a;
  };
  QMenuBar* 栏 = menuBar();
  菜单_系统设置 = 栏->addMenu(QStringLiteral("系统设置(&G)"));
  菜单_系统设置->setObjectName(QStringLiteral("菜单_系统设置"));
  菜单_用户管理 = 项(菜单_系统设置, QStringLiteral("用户管理(&U)"), QStringLiteral("菜单_用户管理"), "users");
  菜单_设置单位名称 = 项(菜单_系统设置, QStringLiteral("设置单位名称(&M)"), QStringLiteral("菜单_设置单位名称"), "unit");
  菜单_设置系统默认显示方式 = 项(菜单_系统设置, QStringLiteral("设置系统默认显示方式"), QStringLiteral("菜单_设置系统默认显示方式"), "display");
  菜单_系统设置->addSeparator();
  菜单_退出 = 项(菜单_系统设置, QStringLiteral("退出(&X)"), QStringLiteral("菜单_退出"));

  菜单_系统维护 = 栏->addMenu(QStringLiteral("系统维护(&S)"));
  菜单_系统维护->setObjectName(QStringLiteral("菜单_系统维护"));
  菜单_数据备份 = 项(菜单_系统维护, QStringLiteral("数据备份(&D)"), QStringLiteral("菜单_数据备份"), "backup");
  菜单_数据恢复 = 项(菜单_系统维护, QStringLiteral("数据恢复(&H)"), QStringLiteral("菜单_数据恢复"), "restore");
  菜单_系统维护->addSeparator();
  菜单_清空数据库 = 项(菜单_系统维护, QStringLiteral("清空数据库"), QStringLiteral("菜单_清空数据库"));

  // Never shown in the bar: the grid's pop-up menu.
  菜单_右键 = new QMenu(QStringLiteral("右键"), this);
  菜单_右键->setObjectName(QStringLiteral("菜单_右键"));
  菜单_退出查询 = 项(菜单_右键, QStringLiteral("退出查询(&O)"), QStringLiteral("菜单_退出查询"), "endquery");
  菜单_退出查询->setVisible(false);

  菜单_帮助 = 栏->addMenu(QStringLiteral("帮助(&H)"));
  菜单_帮助->setObjectName(QStringLiteral("菜单_帮助"));
  菜单_关于 = 项(菜单_帮助, QStringLiteral("关于(&A)"), QStringLiteral("菜单_关于"), "about");
  菜单_帮助->addSeparator();
  菜单_QQ对话 = 项(菜单_帮助, QStringLiteral("QQ对话(&D)"), QStringLiteral("菜单_QQ对话"));
}

void 窗口_主::建立按钮行() {
  auto 按钮 = [this](const QString& 标题, const QString& 名称, int 左) {
    auto* b = new QPushButton(标题, 客户区);
    b->setObjectName(名称);
    b->setGeometry(左, 135, 112, 49);
    return b;
  };
  按钮_增加 = 按钮(QStringLiteral("增加"), QStringLiteral("按钮_增加"), 8);
  按钮_修改 = 按钮(QStringLiteral("修改"), QStringLiteral("按钮_修改"), 128);
  按钮_删除 = 按钮(QStringLiteral("删除"), QStringLiteral("按钮_删除"), 248);
  按钮_打印五日报表 = 按钮(QStringLiteral("打印五日报表"), QStringLiteral("按钮_打印五日报表"), 368);
  按钮_查找 = 按钮(QStringLiteral("历史查询"), QStringLiteral("按钮_查找"), 488);
  按钮_查找->setCheckable(true);
  按钮_范围打印 = 按钮(QStringLiteral("清空各框数据"), QStringLiteral("按钮_范围打印"), 608);
  按钮_增加->installEventFilter(new 增加键(按钮_增加, [this] { 按钮_增加_按键(); }));
  for (QPushButton* b : {按钮_修改, 按钮_删除, 按钮_打印五日报表, 按钮_查找, 按钮_范围打印}) 回车按下按钮(b);
}

void 窗口_主::摆放窗口() {
  // Left 160, top 0 by design; on a screen too narrow for that the window
  // moves left as far as it must, down to the screen's left edge.
  constexpr int 设计左 = 160;
  const QRect 屏 = 屏幕可用区域();
  int 左 = 设计左;
  if (!屏.isEmpty()) 左 = std::max(屏.left(), std::min(设计左, 屏.left() + 屏.width() - 外形尺寸(this).width()));
  move(左, 0);
}

QString 窗口_主::状态条文本(int 部分) const {
  return 部分 >= 0 && 部分 < 状态条部分.size() ? 状态条部分[部分]->text() : QString();
}

void 窗口_主::置状态条文本(int 部分, const QString& 文本) {
  if (部分 >= 0 && 部分 < 状态条部分.size()) 状态条部分[部分]->setText(文本);
}

void 窗口_主::closeEvent(QCloseEvent* 事件) {
  事件->accept();
  // Closing the main window ends the run, whatever other window is open.
  QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

void 窗口_主::连接命令() {
  开启器().查询报表 = [](QWidget* 父) {
    窗口_报表打印 报表窗口(父);
    报表窗口.exec();
  };
  // The last window made answers; one that is gone does nothing.
  const QPointer<窗口_主> 本窗口(this);
  开启器().单位名称行放开 = [本窗口](QWidget* 父) {
    if (本窗口) 透明标签_显示用户单位名称_左键放开(父, 本窗口->透明标签_显示用户单位名称->text());
  };
  开启器().设置默认显示方式 = [](QWidget* 父) {
    窗口_设置默认显示方式 窗口(父);
    窗口.exec();
  };
  开启器().换库后显示 = [本窗口] {
    if (!本窗口) return;
    // A history query in force ends too, as "退出查询" ends it: its buttons would
    // otherwise go on offering the replaced file's query beside the new rows.
    if (本窗口->历史查询状态() != 查询状态::普通状态)
      本窗口->退出查询模式();
    else
      本窗口->刷新默认显示();
  };
  connect(菜单_退出, &QAction::triggered, this, [] { 立即结束程序(0); });
  connect(菜单_设置系统默认显示方式, &QAction::triggered, this, [this] {
    窗口_设置默认显示方式 窗口(this);
    窗口.exec();
  });
  connect(按钮_增加, &QPushButton::clicked, this, [this] { 增加项目数据(); });
  connect(按钮_修改, &QPushButton::clicked, this, [this] { 修改项目数据(); });
  connect(按钮_删除, &QPushButton::clicked, this, [this] { 删除项目数据(); });
  connect(按钮_打印五日报表, &QPushButton::clicked, this, [this] { 按钮_打印五日报表_单击(this); });
  connect(按钮_查找, &QPushButton::clicked, this, [this] { 执行历史查询(); });
  connect(按钮_范围打印, &QPushButton::clicked, this, [this] { 按钮_范围打印_单击(); });
  connect(菜单_退出查询, &QAction::triggered, this, [this] { 退出查询模式(); });
  connect(时钟1, &QTimer::timeout, this, [this] { 显示记录总数(); });
  connect(时钟2, &QTimer::timeout, this, [this] { 时钟2_定时(); });
  connect(菜单_用户管理, &QAction::triggered, this, [this] { 菜单_用户管理_选择(this); });
  connect(菜单_设置单位名称, &QAction::triggered, this, [this] { 菜单_设置单位名称_选择(this); });
  connect(菜单_数据备份, &QAction::triggered, this, [] { 备份数据库(); });
  connect(菜单_数据恢复, &QAction::triggered, this, [] { 恢复数据库(); });
  connect(菜单_清空数据库, &QAction::triggered, this, [] { 清空项目数据(); });
  connect(菜单_关于, &QAction::triggered, this, [this] { 菜单_关于_选择(this); });
  connect(菜单_QQ对话, &QAction::triggered, this, [] { 菜单_QQ对话_选择(); });
}
