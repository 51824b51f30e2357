/*
 * Shows the stored settlement-mode keys in two disabled radio buttons. On 打开, it copies them into
 * the global print flags and opens the report window. 按钮_打印五日报表_单击 runs the notice modally, and
 * the report window outlives it because it is parented to the notice's parent, not to the notice.
 */
#include "report/窗口_当前结算方式.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "domain/结算方式.h"
#include "report/窗口_报表打印.h"
#include "app/全局状态.h"
#include "widgets/窗口辅助.h"

窗口_当前结算方式::窗口_当前结算方式(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_当前结算方式"));
  setWindowTitle(QStringLiteral("提示："));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);

  标签1 = new QLabel(QStringLiteral("\n注意：系统当前默认的结算方式如下，如需更改，\n\n      可在 系统设置 菜单中设置！"),
                     this);
  标签1->setObjectName(QStringLiteral("标签1"));

  分组框1 = new QGroupBox(this);
  分组框1->setObjectName(QStringLiteral("分组框1"));
  单选框_25号结算 = new QRadioButton(QStringLiteral("25号结算"), 分组框1);
  单选框_25号结算->setObjectName(QStringLiteral("单选框_25号结算"));
  单选框_月末结算 = new QRadioButton(QStringLiteral("月末结算"), 分组框1);
  单选框_月末结算->setObjectName(QStringLiteral("单选框_月末结算"));
  // They only show the two stored keys, which may both read 1; the report
  // then follows 25号结算, as the default view does.
  单选框_25号结算->setAutoExclusive(false);
  单选框_月末结算->setAutoExclusive(false);
  auto* 单选行 = new QHBoxLayout(分组框1);
  单选行->addStretch();
  单选行->addWidget(单选框_25号结算);
  单选行->addSpacing(40);
  单选行->addWidget(单选框_月末结算);
  单选行->addStretch();

  按钮_打开当前结算方式 = new QPushButton(QStringLiteral("打开"), this);
  按钮_打开当前结算方式->setObjectName(QStringLiteral("按钮_打开当前结算方式"));
  按钮_打开当前结算方式->setAutoDefault(false);
  回车按下按钮(按钮_打开当前结算方式);
  connect(按钮_打开当前结算方式, &QPushButton::clicked, this, [this] { 打开五日报表(); });

  auto* 布局 = new QVBoxLayout(this);
  布局->addWidget(标签1);
  布局->addWidget(分组框1);
  auto* 按钮行 = new QHBoxLayout;
  按钮行->addStretch();
  按钮行->addWidget(按钮_打开当前结算方式);
  按钮行->addStretch();
  布局->addLayout(按钮行);
  // The dialog takes its layout's size and cannot be resized.
  布局->setSizeConstraint(QLayout::SetFixedSize);

  显示当前结算方式();
}

void 窗口_当前结算方式::显示当前结算方式() {
  const 结算方式键 键 = 读取结算方式键();
  单选框_25号结算->setChecked(键.二十五号结算);
  单选框_月末结算->setChecked(键.月末结算);
  // Disabled so that the mode cannot be changed here; the label sends the user to the system
  // settings menu.
  单选框_25号结算->setEnabled(false);
  单选框_月末结算->setEnabled(false);
}

void 窗口_当前结算方式::打开五日报表() {
  // Both checked states, which may both be true, become the flags that the report window passes to
  // 生效结算方式 when it picks its period.
  全局().打印按25号结算 = 单选框_25号结算->isChecked();
  全局().打印按月末结算 = 单选框_月末结算->isChecked();
  // Not modal: the main window stays usable beside the report.
  auto* 报表窗口 = new 窗口_报表打印(parentWidget());
  报表窗口->setAttribute(Qt::WA_DeleteOnClose);
  报表窗口->show();
  // Closing the notice ends exec() in 按钮_打印五日报表_单击 while the report window stays open.
  close();
}

void 按钮_打印五日报表_单击(QWidget* 父) {
  窗口_当前结算方式 提示(父);
  // The notice lives on the stack and is destroyed as soon as exec() returns.
  提示.exec();
}
