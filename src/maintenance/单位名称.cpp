#include "maintenance/单位名称.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "maintenance/重启程序.h"
#include "platform/database/数据库连接.h"
#include "platform/database/有无.h"
#include "platform/system/消息框.h"
#include "app/全局状态.h"
#include "widgets/窗口外形.h"
#include "widgets/窗口辅助.h"

const QString 未设置单位名称提示 = QStringLiteral("请先设置用户单位名称！");

QString 读取已存单位名称(记录集& 集) {
  for (集.移到首记录(); !集.已到末尾(); 集.移到下一条()) {
    const QString 名 = 读取文本字段(集, QStringLiteral("单位名称"));
    if (!名.trimmed().isEmpty()) return 名;
  }
  return {};
}

窗口_设置单位名称::窗口_设置单位名称(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_设置单位名称"));
  setWindowTitle(QStringLiteral("设置单位名称"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  置外形尺寸(this, 406, 221);
  setModal(true);

  QFont 大字 = font();
  大字.setPixelSize(16);

  透明标签1 = new QLabel(QStringLiteral("请在下方输入您的单位名称："), this);
  透明标签1->setObjectName(QStringLiteral("透明标签1"));
  透明标签1->setGeometry(16, 12, 368, 24);
  透明标签1->setFont(大字);
  透明标签1->setAttribute(Qt::WA_TranslucentBackground);

  编辑框_单位名称 = new QLineEdit(this);
  编辑框_单位名称->setObjectName(QStringLiteral("编辑框_单位名称"));
  编辑框_单位名称->setGeometry(16, 44, 368, 30);
  编辑框_单位名称->setFont(大字);

  透明标签2 = new QLabel(QStringLiteral("注意：单位名称您只能设置一次，设置完成之后，是不可以更改\n\n的。请仔细填写！"), this);
  透明标签2->setObjectName(QStringLiteral("透明标签2"));
  透明标签2->setGeometry(16, 84, 368, 54);
  透明标签2->setAttribute(Qt::WA_TranslucentBackground);

  按钮_设置 = new QPushButton(QStringLiteral("设 置"), this);
  按钮_设置->setObjectName(QStringLiteral("按钮_设置"));
  按钮_设置->setGeometry(284, 146, 100, 32);
  按钮_设置->setAutoDefault(false);
  // Enter in the box saves nothing: the name can be stored only once, and
  // only "设 置" itself stores it.
  回车按下按钮(按钮_设置);
  connect(按钮_设置, &QPushButton::clicked, this, [this] { 保存单位名称(); });

  显示单位名称();
}

void 窗口_设置单位名称::显示单位名称() {
  记录集 集 = 全局().数据库连接->执行查询(QStringLiteral("select * from [单位名称]"));
  编辑框_单位名称->setText(读取已存单位名称(集));
  集.关闭记录集();
}

void 窗口_设置单位名称::保存单位名称() {
  数据库连接& 库 = *全局().数据库连接;
  // The name is set once: without an answer from the book, a second one is not stored.
  switch (查询有无(库, QStringLiteral("select * from [单位名称]"),
                   [](记录集& 集) { return !读取已存单位名称(集).isEmpty(); })) {
    case 有无::读不出: return;
    case 有无::有:
      信息框(QStringLiteral("由于您之前已经设置了您的单位名称，不可以再次设置！"), 48, QStringLiteral("警告"));
      return;
    case 有无::无: break;
  }
  // A name that shows nothing would be stored, reported done and restarted
  // for, and the line would still ask for a name.
  if (编辑框_单位名称->text().trimmed().isEmpty()) {
    信息框(QStringLiteral("请输入您的单位名称！"), 0);
    return;
  }
  if (!库.执行语句(QStringLiteral("insert into [单位名称] ([单位名称]) values ('") +
                   引号内文本(编辑框_单位名称->text()) + QStringLiteral("')"))) {
    信息框(库.附上原因(QStringLiteral("设置单位名称失败！")), 0);
    return;
  }
  信息框(QStringLiteral("设置单位名称完毕！本程序将要关闭，设置将在重启后生效！"), 0);
  重启程序();
}

void 菜单_设置单位名称_选择(QWidget* 父) {
  窗口_设置单位名称 窗口(父);
  窗口.exec();
}

void 透明标签_显示用户单位名称_左键放开(QWidget* 父, const QString& 行文本) {
  if (行文本 != 未设置单位名称提示) return;
  窗口_设置单位名称 窗口(父);
  窗口.exec();
}
