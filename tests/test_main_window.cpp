// The main window keeps its controls to itself: other code asks the window,
// and tests find a control by the object name the window gives it.

#include <QAction>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <type_traits>
#include <utility>

#include "shell/窗口_主.h"
#include "测试支持.h"
#include "主窗口控件.h"

namespace {

// X(member, type) for every control and part the window builds itself.
#define 主窗口控件表(X)                                                                                       \
  X(菜单_系统设置, QMenu) X(菜单_用户管理, QAction) X(菜单_设置单位名称, QAction)                           \
  X(菜单_设置系统默认显示方式, QAction) X(菜单_退出, QAction) X(菜单_系统维护, QMenu)                       \
  X(菜单_数据备份, QAction) X(菜单_数据恢复, QAction) X(菜单_清空数据库, QAction) X(菜单_右键, QMenu)       \
  X(菜单_退出查询, QAction) X(菜单_帮助, QMenu) X(菜单_关于, QAction) X(菜单_QQ对话, QAction)               \
  X(状态条_主, QStatusBar) X(时钟1, QTimer) X(时钟2, QTimer) X(客户区, QWidget)                             \
  X(透明标签_显示用户单位名称, QLabel) X(按钮_增加, QPushButton) X(按钮_修改, QPushButton)                  \
  X(按钮_删除, QPushButton) X(按钮_打印五日报表, QPushButton) X(按钮_查找, QPushButton)                     \
  X(按钮_范围打印, QPushButton) X(分组框_查询, QGroupBox) X(日期框_开始, QDateTimeEdit)                     \
  X(日期框_终止, QDateTimeEdit) X(分组框1, QGroupBox) X(分组框2, QGroupBox) X(分组框3, QGroupBox)           \
  X(分组框4, QGroupBox) X(分组框6, QGroupBox) X(日期框_现日期, QDateTimeEdit) X(编辑框_挂号, QLineEdit)    \
  X(编辑框_B超, QLineEdit) X(编辑框_治疗, QLineEdit) X(编辑框_多普勒, QLineEdit) X(编辑框_手术, QLineEdit) \
  X(编辑框_化验, QLineEdit) X(编辑框_其它, QLineEdit) X(编辑框_心电图, QLineEdit) X(编辑框_X光, QLineEdit)  \
  X(编辑框_人次, QLineEdit) X(编辑框_中药, QLineEdit) X(编辑框_西药, QLineEdit)                             \
  X(编辑框_防疫收入, QLineEdit) X(编辑框_医疗收入合计, QLineEdit) X(编辑框_药品收入合计, QLineEdit)         \
  X(透明标签_总计收入, QLabel) X(透明标签_各项收入总合计, QLabel) X(超级列表框_数据显示, QTreeWidget)

// 外面可取_X<W>: whether code outside W can name its member X (access is
// checked where the member is named, so a private one drops out here). Named
// as &W::X rather than w.X: GCC notes a public accessor for a private field
// named through an object, even where the failure only drops a candidate.
#define 外面可取(名, 类型)                                   \
  template <class W, class = void>                           \
  struct 外面可取_##名 : std::false_type {};                 \
  template <class W>                                         \
  struct 外面可取_##名<W, std::void_t<decltype(&W::名)>> : std::true_type {};
主窗口控件表(外面可取)
外面可取(外部数据库_ml, void) 外面可取(录入框, void) 外面可取(状态条部分, void)
#undef 外面可取

// The detector sees a member that is public.
struct 都公开 {
  int 外部数据库_ml, 录入框, 状态条部分, 按钮_增加;
};
static_assert(外面可取_外部数据库_ml<都公开>::value && 外面可取_录入框<都公开>::value &&
              外面可取_状态条部分<都公开>::value && 外面可取_按钮_增加<都公开>::value);
static_assert(!外面可取_菜单_关于<都公开>::value);

struct 控件项 {
  const char* 名;
  bool 外面可取;
  bool 找得到;
};

class 主窗口控件测试 : public 程序目录夹具 {};

TEST_F(主窗口控件测试, 各控件不公开且都按名字找得到) {
  窗口_主 w;
#define 项(名, 类型) 控件项{#名, 外面可取_##名<窗口_主>::value, 控件查找::找<类型>(w, QStringLiteral(#名)) != nullptr},
  const 控件项 表[] = {主窗口控件表(项)};
#undef 项
  for (const 控件项& c : 表) {
    SCOPED_TRACE(c.名);
    EXPECT_FALSE(c.外面可取);
    EXPECT_TRUE(c.找得到);
  }
  EXPECT_FALSE(外面可取_外部数据库_ml<窗口_主>::value);
  EXPECT_FALSE(外面可取_录入框<窗口_主>::value);
  EXPECT_FALSE(外面可取_状态条部分<窗口_主>::value);
}

}  // namespace
