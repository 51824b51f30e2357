#include "maintenance/默认显示方式.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "maintenance/重启程序.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "app/全局状态.h"
#include "widgets/窗口外形.h"
#include "widgets/窗口辅助.h"

窗口_设置默认显示方式::窗口_设置默认显示方式(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_设置默认显示方式"));
  setWindowTitle(QStringLiteral("设置默认显示方式"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  置外形尺寸(this, 386, 231);

  标签1 = new QLabel(QStringLiteral("\n注意：您在这里做的更改，将在本系统重启后，成为\n\n      数据的默认显示模式。"), this);
  标签1->setObjectName(QStringLiteral("标签1"));
  标签1->setGeometry(16, 0, 350, 80);

  auto* 分组框1 = new QGroupBox(this);
  分组框1->setObjectName(QStringLiteral("分组框1"));
  分组框1->setGeometry(16, 84, 348, 56);
  QFont 粗 = font();
  粗.setBold(true);
  单选框_25号结算 = new QRadioButton(QStringLiteral("25号结算"), 分组框1);
  单选框_25号结算->setObjectName(QStringLiteral("单选框_25号结算"));
  单选框_25号结算->setFont(粗);
  单选框_25号结算->setGeometry(40, 18, 120, 24);
  单选框_月末结算 = new QRadioButton(QStringLiteral("月末结算"), 分组框1);
  单选框_月末结算->setObjectName(QStringLiteral("单选框_月末结算"));
  单选框_月末结算->setFont(粗);
  单选框_月末结算->setGeometry(200, 18, 120, 24);

  按钮_设置为系统默认 = new QPushButton(QStringLiteral("设置为系统默认"), this);
  按钮_设置为系统默认->setObjectName(QStringLiteral("按钮_设置为系统默认"));
  按钮_设置为系统默认->setGeometry(230, 152, 134, 32);
  按钮_设置为系统默认->setAutoDefault(false);
  回车按下按钮(按钮_设置为系统默认);
  connect(按钮_设置为系统默认, &QPushButton::clicked, this, [this] { 保存默认显示方式(); });

  读取默认显示方式();
}

void 窗口_设置默认显示方式::读取默认显示方式() {
  // Both may read "1": show 25号结算 then, the mode that the grid and the report
  // use, so that a save without a change keeps it.
  单选框_25号结算->setAutoExclusive(false);
  单选框_月末结算->setAutoExclusive(false);
  const 结算方式 方式 = 读取结算方式();
  单选框_25号结算->setChecked(方式 == 结算方式::二十五号结算);
  单选框_月末结算->setChecked(方式 == 结算方式::月末结算);
  单选框_25号结算->setAutoExclusive(true);
  单选框_月末结算->setAutoExclusive(true);
}

void 窗口_设置默认显示方式::保存默认显示方式() {
  // Both keys in one replacement of the file: a save that fails leaves the
  // old file as it was, never one key new and the other old.
  const bool 写好 = 写配置项(配置文件路径(), 配置节,
                             {{键_25号结算, 单选框_25号结算->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                              {键_月末结算, 单选框_月末结算->isChecked() ? QStringLiteral("1") : QStringLiteral("0")}});
  if (写好) {
    信息框(QStringLiteral("设置成功，设置将在重新启动本系统后生效！"), 64, QStringLiteral("成功"));
    重启程序();
  }
  信息框(QStringLiteral("设置失败！"), 48, QStringLiteral("失败"));
}
