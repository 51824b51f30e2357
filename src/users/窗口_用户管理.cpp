#include "users/窗口_用户管理.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <iterator>
#include <tuple>
#include <type_traits>

#include "platform/database/数据库连接.h"
#include "platform/database/有无.h"
#include "platform/system/消息框.h"
#include "app/全局状态.h"
#include "widgets/窗口辅助.h"
#include "widgets/窗口外形.h"
#include "platform/system/密码.h"

// Neither the password nor its hash is ever shown.
const QString 密码掩码 = QStringLiteral("******");

namespace {

// The rights, three to a row, as many rows as they need.
constexpr int 权限个数 = int(std::tuple_size_v<std::decay_t<decltype(用户权限)>>);
constexpr int 权限列数 = 3;
constexpr int 权限行数 = (权限个数 + 权限列数 - 1) / 权限列数;
constexpr int 权限首行上 = 32;
constexpr int 权限行距 = 42;
constexpr int 权限框高 = 20;
constexpr int 分组上 = 176;
constexpr int 分组高 = 权限首行上 + (权限行数 - 1) * 权限行距 + 权限框高 + 24;

// Outer sizes, frame included (widgets/窗口外形.h); unfolded, the whole group shows.
constexpr int 窗口宽 = 335;
constexpr int 矮 = 200;
constexpr int 高 = 分组上 + 分组高 + 37;

QString 编号文本(qint32 编号) { return QString::number(编号); }

const QString 最后管理员提示 = QStringLiteral("至少要保留一个拥有“用户管理”权限的用户，否则将无人能够管理用户！");

// Whether 编号's account is the only one holding 用户管理: deleting it, or taking
// the right from it, would leave nobody who can manage users.
有无 是最后的用户管理者(qint32 编号) {
  return 查询有无(*全局().数据库连接, QStringLiteral("select [编号],[用户管理] from [用户信息]"), [编号](记录集& 集) {
    集.移到首记录();
    bool 本人有 = false, 他人有 = false;
    while (!集.已到末尾()) {
      const bool 有 = 读取是否字段(集, QStringLiteral("用户管理"));
      if (读取编号字段(集) == 编号) 本人有 = 有;
      else 他人有 = 他人有 || 有;
      集.移到下一条();
    }
    return 本人有 && !他人有;
  });
}

// Whether another account than 除外 (0: none) already holds 用户名.
有无 用户名已存在(const QString& 用户名, qint32 除外 = 0) {
  QString 语句 = QStringLiteral("select [用户名] from [用户信息] where [用户名]='") + 引号内文本(用户名) +
                 QStringLiteral("'");
  if (除外 != 0) 语句 += QStringLiteral(" and [编号]<>") + 编号文本(除外);
  return 查询有无(*全局().数据库连接, 语句,
                  [](const 记录集& 集) { return !读取文本字段(集, QStringLiteral("用户名")).isEmpty(); });
}

// The nine check boxes, in 用户权限 order.
constexpr QCheckBox* 窗口_用户管理::* 权限框成员[] = {
    &窗口_用户管理::选择框_用户管理, &窗口_用户管理::选择框_设置单位名称, &窗口_用户管理::选择框_数据备份,
    &窗口_用户管理::选择框_数据恢复, &窗口_用户管理::选择框_增加,         &窗口_用户管理::选择框_修改,
    &窗口_用户管理::选择框_删除,     &窗口_用户管理::选择框_打印五日报表, &窗口_用户管理::选择框_清空数据库,
};
static_assert(std::size(权限框成员) == std::tuple_size_v<std::decay_t<decltype(用户权限)>>,
              "one check box for each right");

}  // namespace

窗口_用户管理::窗口_用户管理(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_用户管理"));
  setWindowTitle(QStringLiteral("用户管理"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setModal(true);
  置窗口高度(矮);

  auto 行标签 = [this](QLabel*& 标签, const char* 名称, const QString& 文本, int 上) {
    标签 = new QLabel(文本, this);
    标签->setObjectName(QString::fromUtf8(名称));
    标签->setGeometry(6, 上, 66, 24);
    标签->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  };
  auto 编辑框 = [this](QLineEdit*& 框, const char* 名称, int 上) {
    框 = new QLineEdit(this);
    框->setObjectName(QString::fromUtf8(名称));
    框->setGeometry(74, 上, 92, 24);
  };
  行标签(标签1, "标签1", QStringLiteral("用户名："), 12);
  编辑框(编辑框_用户名, "编辑框_用户名", 12);
  行标签(标签2, "标签2", QStringLiteral("密  码："), 48);
  编辑框(编辑框_密码, "编辑框_密码", 48);
  行标签(标签3, "标签3", QStringLiteral("确认密码："), 84);
  编辑框(编辑框_确认密码, "编辑框_确认密码", 84);
  // As many characters as the login box takes: a longer password could never be typed there.
  // Masked, as in the login box: the screen may be in view of others.
  for (QLineEdit* 框 : {编辑框_密码, 编辑框_确认密码}) {
    框->setMaxLength(密码最长);
    框->setEchoMode(QLineEdit::Password);
  }

  超级列表框_显示用户 = new 列表框(QStringLiteral("超级列表框_显示用户"), QRect(171, 8, 150, 104), this);
  auto* 表 = 超级列表框_显示用户;
  表->置列({{QStringLiteral("用户名"), 50}, {QStringLiteral("密码"), 50}});

  auto 按钮 = [this](QPushButton*& b, const char* 名称, const QString& 标题, int 左) {
    b = new QPushButton(标题, this);
    b->setObjectName(QString::fromUtf8(名称));
    b->setGeometry(左, 122, 76, 30);
    b->setAutoDefault(false);
    回车按下按钮(b);
  };
  按钮(按钮_设为用户, "按钮_设为用户", QStringLiteral("设为用户"), 6);
  按钮(按钮_执行修改, "按钮_执行修改", QStringLiteral("执行修改"), 86);
  按钮(按钮_执行删除, "按钮_执行删除", QStringLiteral("执行删除"), 166);
  按钮(按钮_更多权限, "按钮_更多权限", QStringLiteral("更多权限"), 246);

  分组框1 = new QGroupBox(QStringLiteral("权限设置"), this);
  分组框1->setObjectName(QStringLiteral("分组框1"));
  分组框1->setGeometry(7, 分组上, 312, 分组高);
  for (std::size_t 序 = 0; 序 < 用户权限.size(); ++序) {
    const int i = int(序);
    const int 左 = 14 + (i % 权限列数) * 100, 上 = 权限首行上 + (i / 权限列数) * 权限行距;
    const QString 名 = QString::fromUtf8(用户权限[i].列);
    auto* 框 = new QCheckBox(分组框1);
    框->setObjectName(QStringLiteral("选择框_") + 名);
    框->setGeometry(左, 上, 18, 权限框高);
    auto* 标签 = new QLabel(名, 分组框1);
    标签->setObjectName(QStringLiteral("透明标签%1").arg(i + 1));
    标签->setGeometry(左 + 20, 上, 78, 权限框高);
    标签->setAttribute(Qt::WA_TranslucentBackground);
    标签->setBuddy(框);
    this->*权限框成员[序] = 框;
    权限框 << 框;
    权限标签 << 标签;
  }

  // A click moves the current row before it selects it; the load must see the
  // selected row, so it follows the selection.
  connect(表, &QTreeWidget::itemSelectionChanged, this, [this] { 显示所选用户(); });
  connect(按钮_设为用户, &QPushButton::clicked, this, [this] { 增加用户(); });
  connect(按钮_执行修改, &QPushButton::clicked, this, [this] { 修改用户(); });
  connect(按钮_执行删除, &QPushButton::clicked, this, [this] { 删除用户(); });
  connect(按钮_更多权限, &QPushButton::clicked, this, [this] { 按钮_更多权限_单击(); });

  刷新用户列表();
  居中于屏幕(this);
}

int 窗口_用户管理::窗口高度() const { return 外形尺寸(this).height(); }

void 窗口_用户管理::置窗口高度(int 新高) {
  置外形尺寸(this, 窗口宽, 新高);
  // Folded below the window's edge, the rights must take neither focus nor
  // keys: a Tab and a Space would tick a right nobody can see.
  if (分组框1) 分组框1->setVisible(新高 >= 高);
}

int 窗口_用户管理::选中行() const { return 超级列表框_显示用户->选中行(); }

qint32 窗口_用户管理::行编号(int 行) const { return 超级列表框_显示用户->行编号(行); }

void 窗口_用户管理::刷新用户列表() {
  置窗口高度(矮);
  auto* 表 = 超级列表框_显示用户;
  // Rebuilding must not load a row into the boxes as the current row moves.
  const QSignalBlocker 静默(表);
  表->clear();
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [用户信息]"));
  集.移到首记录();
  while (!集.已到末尾()) {
    auto* 项 = new QTreeWidgetItem;
    项->setText(0, 读取文本字段(集, QStringLiteral("用户名")));
    列表框::置行编号(项, 读取编号字段(集));
    表->addTopLevelItem(项);
    表->setColumnWidth(0, 73);
    读取文本字段(集, QStringLiteral("密码"));  // read for its type only
    项->setText(1, 密码掩码);
    表->setColumnWidth(1, 73);
    集.移到下一条();
  }
  集.关闭记录集();
}

void 窗口_用户管理::显示所选用户() {
  const int 行 = 选中行();
  if (行 < 0) return;
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [用户信息] where [编号]=") +
                                            编号文本(行编号(行)));
  // The row may have gone meanwhile: then the boxes stay as they are.
  if (集.已到末尾()) {
    集.关闭记录集();
    return;
  }
  编辑框_用户名->setText(读取文本字段(集, QStringLiteral("用户名")));
  读取文本字段(集, QStringLiteral("密码"));  // read for its type only
  // A stored password is never loaded: an empty box keeps it on a modify.
  编辑框_密码->clear();
  编辑框_确认密码->clear();
  for (std::size_t i = 0; i < 用户权限.size(); ++i)
    权限框[int(i)]->setChecked(读取是否字段(集, QString::fromUtf8(用户权限[i].列)));
  集.关闭记录集();
}

void 窗口_用户管理::增加用户() {
  // The rights about to be granted are those of the user last chosen: while
  // they are folded away, the first press only brings them into view.
  if (窗口高度() != 高) {
    置窗口高度(高);
    return;
  }
  const QString 用户名 = 编辑框_用户名->text();
  const QString 密码 = 编辑框_密码->text();
  if (用户名.isEmpty()) {
    信息框(QStringLiteral("请输入您的用户名"), 0);
    return;
  }
  if (密码.isEmpty()) {
    信息框(QStringLiteral("请输入您的密码"), 0);
    return;
  }
  if (编辑框_确认密码->text().isEmpty()) {
    信息框(QStringLiteral("请输入确认密码"), 0);
    return;
  }
  if (密码 != 编辑框_确认密码->text()) {
    信息框(QStringLiteral("您两次输入的密码不一样哦！"), 0);
    return;
  }
  数据库连接& 库 = *全局().数据库连接;
  switch (用户名已存在(用户名)) {
    case 有无::读不出: return;  // the engine's error is on screen
    case 有无::有: 信息框(QStringLiteral("此用户名已经存在，不可以重复！"), 0); return;
    case 有无::无: break;
  }
  QVector<bool> 权限;
  for (QCheckBox* 框 : 权限框) 权限 << 框->isChecked();
  const QString 散列 = 密码散列(密码);
  const bool 成功 = !散列.isEmpty() && 库.执行语句(用户插入语句(用户名, 散列, 权限));
  if (!成功) {
    信息框(库.附上原因(QStringLiteral("添加用户失败")), 64);
    return;
  }
  信息框(QStringLiteral("添加用户成功"), 0);
  刷新用户列表();
  清空用户输入框();
}

void 窗口_用户管理::修改用户() {
  const int 行 = 选中行();
  if (行 < 0) {
    信息框(QStringLiteral("请先选择一个用户信息"), 0);
    return;
  }
  const qint32 编号 = 行编号(行);
  // The login takes no empty name: such an account could never log in.
  if (编辑框_用户名->text().isEmpty()) {
    信息框(QStringLiteral("请输入您的用户名"), 0);
    return;
  }
  // Another account's name would make one of the two unreachable at login.
  switch (用户名已存在(编辑框_用户名->text(), 编号)) {
    case 有无::读不出: return;
    case 有无::有: 信息框(QStringLiteral("此用户名已经存在，不可以重复！"), 0); return;
    case 有无::无: break;
  }
  // The boxes are masked: a mistyped new password would lock the account out.
  if (!编辑框_密码->text().isEmpty() && 编辑框_密码->text() != 编辑框_确认密码->text()) {
    信息框(QStringLiteral("您两次输入的密码不一样哦！"), 0);
    return;
  }
  if (!选择框_用户管理->isChecked()) {
    switch (是最后的用户管理者(编号)) {
      case 有无::读不出: return;
      case 有无::有: 信息框(最后管理员提示, 48, QStringLiteral("警告")); return;
      case 有无::无: break;
    }
  }
  QString 语句 = QStringLiteral("update [用户信息] set [用户名]='") + 引号内文本(编辑框_用户名->text()) +
                 QStringLiteral("'");
  // An empty password box keeps the stored password.
  const QString 密码 = 编辑框_密码->text();
  if (!密码.isEmpty()) {
    const QString 散列 = 密码散列(密码);
    if (散列.isEmpty()) {
      信息框(QStringLiteral("用户信息修改失败"), 0);
      return;
    }
    语句 += QStringLiteral(",[密码]='") + 引号内文本(散列) + QStringLiteral("'");
  }
  for (std::size_t i = 0; i < 用户权限.size(); ++i)
    语句 += QStringLiteral(",[") + QString::fromUtf8(用户权限[i].列) + QStringLiteral("]='") +
            QString::number(权限框[int(i)]->isChecked() ? 1 : 0) + QStringLiteral("'");
  语句 += QStringLiteral(" where [编号]=") + 编号文本(编号);
  // An account gone since the list was filled changes nothing: no success.
  int 改动 = 0;
  数据库连接& 库 = *全局().数据库连接;
  if (!库.执行语句(语句, &改动) || 改动 == 0) {
    信息框(库.附上原因(QStringLiteral("用户信息修改失败")), 0);
    return;
  }
  信息框(QStringLiteral("用户信息修改成功"), 0);
  刷新用户列表();
  清空用户输入框();
}

void 窗口_用户管理::删除用户() {
  const int 行 = 选中行();
  if (行 < 0) {
    信息框(QStringLiteral("请先选择一个用户信息"), 0);
    return;
  }
  switch (是最后的用户管理者(行编号(行))) {
    case 有无::读不出: return;
    case 有无::有: 信息框(最后管理员提示, 48, QStringLiteral("警告")); return;
    case 有无::无: break;
  }
  int 改动 = 0;
  数据库连接& 库 = *全局().数据库连接;
  if (!库.执行语句(QStringLiteral("delete * from [用户信息] where [编号]=") + 编号文本(行编号(行)), &改动) ||
      改动 == 0) {
    信息框(库.附上原因(QStringLiteral("删除用户失败")), 0);
    return;
  }
  信息框(QStringLiteral("删除用户成功"), 0);
  刷新用户列表();
  清空用户输入框();
}

void 窗口_用户管理::清空用户输入框() {
  编辑框_用户名->clear();
  编辑框_密码->clear();
  编辑框_确认密码->clear();
}

void 窗口_用户管理::按钮_更多权限_单击() { 置窗口高度(窗口高度() == 高 ? 矮 : 高); }

void 菜单_用户管理_选择(QWidget* 父) {
  窗口_用户管理 窗口(父);
  窗口.exec();
}
