// The main window's start-up road.

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <variant>

#include "domain/用户权限.h"
#include "maintenance/单位名称.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
#include "app/全局状态.h"
#include "shell/皮肤.h"
#include "shell/窗口_主.h"
#include "users/窗口_登陆.h"

bool 窗口_主::初始化主窗口() {
  加载皮肤(6);
  全局().数据库连接 = &外部数据库_ml;
  const QString 库路径 = 程序目录() + QStringLiteral("\\ml.mdb");
  // Until the user's rights are applied, "系统维护 → 数据恢复" is out of reach.
  外部数据库_ml.置损坏指引(数据库连接::损坏指引::手工恢复);
  if (!外部数据库_ml.打开数据库(库路径, 数据库密码(), true)) {
    if (!文件是否存在(库路径)) {
      信息框(QStringLiteral("数据库文件可能丢失！请联系作者！"), 0);
      close();
    }
    // The reason underneath, so that a full disk is not taken for a broken book.
    const QString 本地库 = QDir::toNativeSeparators(本地路径(库路径));
    QString 原因 = 打开失败说明(外部数据库_ml.失败原因(), 本地库);
    // A file the engine cannot take as ours (its start damaged, another file,
    // another key) is mended by a backup as a damaged one is, when there is one.
    if (外部数据库_ml.失败原因() == 打开失败原因::不是本程序的文件 &&
        !QDir(本地路径(程序目录() + QStringLiteral("\\back"))).entryList({QStringLiteral("*.ml")}, QDir::Files).isEmpty())
      原因 += QStringLiteral("\n") + 手工恢复步骤(本地库);
    信息框(原因.isEmpty() ? QStringLiteral("无法连接数据库") : QStringLiteral("无法连接数据库\n\n") + 原因, 0);
    if (isVisible()) close();
    return false;
  }
  读取单位名称();
  透明标签_显示用户单位名称->setText(全局().用户单位名称.isEmpty() ? 未设置单位名称提示
                                                                     : 全局().用户单位名称);
  {
    窗口_登陆 登陆(this);
    登陆.exec();
  }
  应用用户权限();
  外部数据库_ml.置损坏指引(菜单_数据恢复->isEnabled() ? 数据库连接::损坏指引::程序内恢复
                                                       : 数据库连接::损坏指引::请有权者恢复);

  // The parts sit edge to edge in one holder: the bar's own margins and
  // spacing between items would push 180 + 300 + 365 + 183 past its 1028
  // pixels and cut off the user's name. The last part takes what is left.
  const int 宽[3] = {180, 300, 365};
  auto* 部分栏 = new QWidget(状态条_主);
  auto* 排 = new QHBoxLayout(部分栏);
  排->setContentsMargins(0, 0, 0, 0);
  排->setSpacing(0);
  for (int i = 0; i < 4; ++i) {
    auto* 部分 = new QLabel(部分栏);
    部分->setObjectName(QStringLiteral("状态条部分%1").arg(i));
    if (i < 3) 部分->setFixedWidth(宽[i]);
    else 部分->setMinimumWidth(0);
    排->addWidget(部分, i < 3 ? 0 : 1);
    状态条部分 << 部分;
  }
  状态条_主->addWidget(部分栏, 1);
  编辑框_挂号->setFocus(Qt::OtherFocusReason);
  设置数据列表表头();
  刷新默认显示();
  全局().刷新默认显示回调 = [this] { 刷新默认显示(); };
  置状态条文本(3, QStringLiteral("当前用户：") + 全局().当前用户名);
  时钟1->start(1000);
  时钟2->start(100);
  return true;
}

void 窗口_主::读取单位名称() {
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [单位名称]"));
  全局().用户单位名称 = 读取已存单位名称(集);
  集.关闭记录集();
}

void 窗口_主::应用用户权限() {
  // The command each right enables, in 用户权限 order: a menu item or a button.
  using 命令 = std::variant<QAction* 窗口_主::*, QPushButton* 窗口_主::*>;
  static constexpr 命令 权限命令[] = {
      &窗口_主::菜单_用户管理, &窗口_主::菜单_设置单位名称, &窗口_主::菜单_数据备份,
      &窗口_主::菜单_数据恢复, &窗口_主::按钮_增加,         &窗口_主::按钮_修改,
      &窗口_主::按钮_删除,     &窗口_主::按钮_打印五日报表, &窗口_主::菜单_清空数据库,
  };
  static_assert(std::size(权限命令) == std::tuple_size_v<std::decay_t<decltype(用户权限)>>,
                "one command for each right");

  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [用户信息] where [用户名]='") +
                                            引号内文本(全局().当前用户名) + QStringLiteral("'"));
  // A read that failed has been told as such (a held book is no damaged one):
  // no right is granted on a guess.
  for (std::size_t i = 0; i < 用户权限.size(); ++i) {
    const bool 有 = !集.出错() && 读取是否字段(集, QString::fromUtf8(用户权限[i].列));
    std::visit([this, 有](auto 成员) { (this->*成员)->setEnabled(有); }, 权限命令[i]);
    if (!有 && 权限命令[i] == 命令(&窗口_主::按钮_打印五日报表)) 全局().无打印权限 = 1;
  }
  集.关闭记录集();
}
