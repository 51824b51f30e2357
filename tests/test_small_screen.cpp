// The main window on a 1024 x 768 screen: run under the offscreen platform
// with that screen (see tests/CMakeLists.txt).

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>

#include "shell/窗口_主.h"
#include "ledger_helpers.h"
#include "测试支持.h"
#include "主窗口控件.h"

namespace {

class 小屏幕测试 : public 程序目录夹具 {};

TEST_F(小屏幕测试, 主窗口左移到屏幕左边而大小不变) {
  const QScreen* 屏 = QGuiApplication::primaryScreen();
  ASSERT_EQ(屏->geometry(), QRect(0, 0, 1024, 768));
  写配置("1", "0");
  窗口_主 w;
  w.show();
  登陆为("admin");  // the factory password fills in
  ASSERT_TRUE(w.初始化主窗口());
  EXPECT_EQ(w.frameGeometry().left(), 0);
  EXPECT_EQ(w.centralWidget()->size(), QSize(1028, 658));
  // What ran off the right edge at the design place is on the screen now.
  for (QWidget* c : std::initializer_list<QWidget*>{控件<QLabel>(w, "透明标签_各项收入总合计"),
                                                    控件<QLineEdit>(w, "编辑框_防疫收入"),
                                                    控件<QLabel>(w, "透明标签_显示用户单位名称")}) {
    const QRect 屏上(c->mapToGlobal(QPoint(0, 0)), c->size());
    EXPECT_TRUE(屏->geometry().contains(屏上)) << c->objectName().toStdString();
  }
  QLabel* 用户 = 状态条部分(w).value(3);
  ASSERT_NE(用户, nullptr);
  EXPECT_EQ(用户->text(), "当前用户：admin");
  const int 字右 = 用户->mapToGlobal(QPoint(0, 0)).x() + 用户->fontMetrics().horizontalAdvance(用户->text());
  EXPECT_LT(字右, 屏->geometry().right());
}

}  // namespace
