// The list view that the grid and the user list are made from.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "widgets/列表框.h"
#include "widgets/窗口辅助.h"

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

// A held Enter reaches a button as X11 sends it: a release and a press at one
// time, flagged as a repeat by Qt or not. Only a new press clicks.
TEST(回车按钮测试, 按住的回车只按一次) {
  QPushButton 按钮(QStringLiteral("按钮"));
  按钮.show();
  回车按下按钮(&按钮);
  int 次数 = 0;
  QObject::connect(&按钮, &QPushButton::clicked, [&] { ++次数; });
  auto 送 = [&](QEvent::Type 类, quint64 时刻, bool 有标记) {
    QKeyEvent 键(类, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), 有标记);
    键.setTimestamp(时刻);
    QApplication::sendEvent(&按钮, &键);
  };
  送(QEvent::KeyPress, 100, false);
  for (quint64 时刻 = 400; 时刻 < 1400; 时刻 += 33) {
    送(QEvent::KeyRelease, 时刻, 时刻 % 2 == 0);
    送(QEvent::KeyPress, 时刻, 时刻 % 2 == 0);
  }
  送(QEvent::KeyRelease, 1450, false);
  EXPECT_EQ(次数, 1);
  送(QEvent::KeyPress, 1700, false);  // let go, then pressed again
  EXPECT_EQ(次数, 2);
}

}  // namespace
