// The list view that the grid and the user list are made from.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "platform/system/消息框.h"
#include "widgets/列表框.h"
#include "widgets/窗口辅助.h"
#include "界面操作.h"

namespace {

TEST(列表框测试, 整行单选的列表按列表建表头) {
  列表框 表(QStringLiteral("表"), QRect(3, 4, 300, 120), nullptr);
  表.置列({{QStringLiteral("甲"), 40}, {QStringLiteral("乙 乙"), 65}});
  EXPECT_EQ(表.objectName(), "表");
  EXPECT_EQ(表.geometry(), QRect(3, 4, 300, 120));
  ASSERT_EQ(表.columnCount(), 2);
  EXPECT_EQ(表.headerItem()->text(0), "甲");
  EXPECT_EQ(表.headerItem()->text(1), "乙 乙");
  EXPECT_EQ(表.columnWidth(0), 40);
  EXPECT_EQ(表.columnWidth(1), 65);
  EXPECT_FALSE(表.rootIsDecorated());
  EXPECT_FALSE(表.itemsExpandable());
  EXPECT_TRUE(表.allColumnsShowFocus());
  EXPECT_EQ(表.selectionMode(), QAbstractItemView::SingleSelection);
  EXPECT_FALSE(表.header()->stretchLastSection());
}

TEST(列表框测试, 选中行和每行带的编号) {
  列表框 表(QStringLiteral("表"), QRect(0, 0, 200, 100), nullptr);
  表.置列({{QStringLiteral("名"), 50}});
  for (qint32 编号 : {7, -3, 12}) {
    auto* 项 = new QTreeWidgetItem(QStringList{QString::number(编号)});
    列表框::置行编号(项, 编号);
    表.addTopLevelItem(项);
  }
  EXPECT_EQ(表.选中行(), -1);
  EXPECT_EQ(表.行编号(0), 7);
  EXPECT_EQ(表.行编号(1), -3);
  EXPECT_EQ(表.行编号(3), 0);  // no such row
  表.topLevelItem(2)->setSelected(true);
  EXPECT_EQ(表.选中行(), 2);
  EXPECT_EQ(表.行编号(表.选中行()), 12);
  // One row at a time: choosing another leaves only that one.
  表.setCurrentItem(表.topLevelItem(1));
  EXPECT_EQ(表.选中行(), 1);
  EXPECT_EQ(表.selectedItems().size(), 1);
}

const char* 键名(Qt::Key 键) {
  return 键 == Qt::Key_Return ? "Enter" : 键 == Qt::Key_Enter ? "keypad Enter" : "Space";
}

// Shows 窗 as the active window with the focus on 焦点.
void 上前(QWidget& 窗, QWidget* 焦点) {
  窗.show();
  窗.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&窗));
  焦点->setFocus(Qt::OtherFocusReason);
}

// A held key reaches a button as X11 sends it: a release and a press at one
// time, flagged as a repeat by Qt or not. Only a new press clicks: Enter
// through 回车按下按钮 on the press, Space by the toolkit's own click on the
// real release, not on a repeat's.
TEST(按住的键测试, 按住的键只按一次按钮) {
  for (Qt::Key 键 : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
    SCOPED_TRACE(键名(键));
    QPushButton 按钮(QStringLiteral("按钮"));
    按钮.show();
    回车按下按钮(&按钮);
    int 次数 = 0;
    QObject::connect(&按钮, &QPushButton::clicked, [&] { ++次数; });
    auto 送 = [&](QEvent::Type 类, quint64 时刻, bool 有标记) {
      QKeyEvent 事件(类, 键, Qt::NoModifier, 键 == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"), 有标记);
      事件.setTimestamp(时刻);
      QApplication::sendEvent(&按钮, &事件);
    };
    const int 按下即按 = 键 == Qt::Key_Space ? 0 : 1;
    送(QEvent::KeyPress, 100, false);
    for (quint64 时刻 = 400; 时刻 < 1400; 时刻 += 33) {
      送(QEvent::KeyRelease, 时刻, 时刻 % 2 == 0);
      送(QEvent::KeyPress, 时刻, 时刻 % 2 == 0);
    }
    EXPECT_EQ(次数, 按下即按);
    送(QEvent::KeyRelease, 1450, false);
    QTest::qWait(100);
    EXPECT_EQ(次数, 1);
    送(QEvent::KeyPress, 1700, false);  // let go, then pressed again
    EXPECT_EQ(次数, 1 + 按下即按);
    送(QEvent::KeyRelease, 1780, false);
    QTest::qWait(100);
    EXPECT_EQ(次数, 2);
  }
}

// A message box that a held Enter opens, from a button or a menu item, is
// not answered by the key's repeats nor by its release; the next press
// answers it.
TEST(按住的键测试, 按键时打开的信息框不理这个键) {
  for (bool 从菜单 : {false, true}) {
    for (Qt::Key 键 : {Qt::Key_Return, Qt::Key_Enter}) {
      SCOPED_TRACE(std::string(从菜单 ? "menu item, " : "button, ") + 键名(键));
      QWidget 窗;
      auto* 按钮 = new QPushButton(QStringLiteral("按钮"), &窗);
      回车按下按钮(按钮);
      QMenu 菜单(&窗);
      QAction* 项 = 菜单.addAction(QStringLiteral("清空"));
      int 问次 = 0, 答 = 0;
      auto 问 = [&] {
        ++问次;
        答 = 信息框(QStringLiteral("真要清空吗？"), 33, QStringLiteral("询问！"));
      };
      QObject::connect(按钮, &QPushButton::clicked, 问);
      QObject::connect(项, &QAction::triggered, 问);
      上前(窗, 按钮);
      if (从菜单) {
        菜单.popup(窗.mapToGlobal(QPoint(4, 4)));
        菜单.setActiveAction(项);
      }
      QString 开着的框;
      int 放开时的答 = -1;
      按住键(键, [&] {
        if (auto* 框 = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) 开着的框 = 框->text();
        放开时的答 = 答;
        if (!开着的框.isEmpty()) 按一下(键);
      });
      EXPECT_EQ(开着的框, "真要清空吗？");
      EXPECT_EQ(放开时的答, 0);
      EXPECT_EQ(问次, 1);
      EXPECT_EQ(答, 按钮_确认);
      EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
  }
}

// Held Space types spaces in the box it went down in, and none in a window
// that its press opened.
TEST(按住的键测试, 按住空格只在按下的框里打出空格) {
  QWidget 窗;
  auto* 框 = new QLineEdit(&窗);
  QWidget 新窗;
  auto* 新框 = new QLineEdit(&新窗);
  上前(窗, 框);
  按住键(Qt::Key_Space);
  EXPECT_EQ(框->text(), QString(21, ' '));

  框->clear();
  QObject::connect(框, &QLineEdit::textChanged, &新窗, [&] { 上前(新窗, 新框); });
  按住键(Qt::Key_Space);
  EXPECT_EQ(框->text(), " ");
  EXPECT_EQ(新框->text(), "");
}

}  // namespace
