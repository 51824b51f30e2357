// The ledger with ten years of days stored: filling the grid with one period
// and with every row, one add, and a history query over the ten years with
// its report.

#include <QApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <cstdio>

#include "bench_helpers.h"
#include "十年数据.h"
#include "domain/结算方式.h"
#include "platform/reportengine/printviewer.h"
#include "report/窗口_报表打印.h"
#include "platform/system/消息框.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
#include "app/全局状态.h"
#include "shell/窗口_主.h"
#include "tools/新建数据库.h"
#include "主窗口控件.h"

namespace {
// Answers every message box with 按钮_确认 and shows nothing, so no call timed below waits on a
// person.
class 不显示 : public 消息框端口 {
 public:
  int 显示(const QString&, int, const QString&) override { return 按钮_确认; }
};
}  // namespace

int main(int argc, char* argv[]) {
  // Without a display the window runs offscreen; a platform already set in the environment is
  // kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication 应用(argc, argv);
  QTemporaryDir 目录;
  if (!建立程序目录(目录.path())) return 1;
  if (!写月末结算配置(目录.path())) return 1;
  不显示 静默;
  设置消息框端口(&静默);
  // The fixed clock makes the 月末结算 period, written into 1021.ini above, run from 2024-12-1 to
  // 2024-12-31.
  设置固定时间(QDateTime(QDate(2024, 12, 10), QTime(9, 0)));
  初始化全局状态();

  窗口_主 w;
  w.数据库().打开数据库(目录.path() + "/ml.mdb", 数据库密码(), true);
  全局().数据库连接 = &w.数据库();
  const int 天数 = 载入十年数据(w.数据库());
  w.设置数据列表表头();

  const QString 一期 = 取月末结算语句();
  // The median of 30 fills of that one month; the grid's row count is read after the last fill.
  const double 一期毫秒 = 中位毫秒(30, [&] { w.填充数据列表(一期); });
  const int 一期行数 = 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItemCount();
  const QString 全部 = 取日期范围语句("2015/1/1", "2024/12/31");
  const double 全部毫秒 = 中位毫秒(10, [&] { w.填充数据列表(全部); });
  const int 全部行数 = 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItemCount();
  // The same ten-year select without the grid, to tell the query's share from the filling's.
  const double 查询毫秒 = 中位毫秒(10, [&] { w.数据库().执行查询(全部); });
  std::printf("  (of which the query alone: %.2f ms)\n", 查询毫秒);

  const double 增加毫秒 = 中位毫秒(20, [&] {
    // Each run first deletes the rows of 2024/12/5, so all 20 adds start from the same table with
    // no row for that day.
    w.数据库().执行语句("delete * from [项目数据] where [日期]=#2024/12/5#");
    控件<QDateTimeEdit>(w, "日期框_现日期")->setDateTime(QDateTime(QDate(2024, 12, 5), QTime(9, 0)));
    控件<QLineEdit>(w, "编辑框_挂号")->setText("445");
    控件<QLineEdit>(w, "编辑框_中药")->setText("2404");
    w.增加项目数据();
  });

  // The history query over the ten years, as "查   找" runs it, then its report.
  QFile::copy(QStringLiteral(TOLLVANE_SOURCE_DIR "/resources/report.grf"), 目录.path() + "/report.grf");
  // The first click readies the query; the two dates are then set before the timed clicks.
  控件<QPushButton>(w, "按钮_查找")->click();
  控件<QDateTimeEdit>(w, "日期框_开始")->setDateTime(QDateTime(QDate(2015, 1, 1), QTime(9, 0)));
  控件<QDateTimeEdit>(w, "日期框_终止")->setDateTime(QDateTime(QDate(2024, 12, 31), QTime(9, 0)));
  const double 查询毫秒十年 = 中位毫秒(10, [&] {
    // Each run calls the end date's handler before clicking, so every click runs the query over
    // 2015/1/1 to 2024/12/31 again.
    w.日期框_终止_日期改变();  // back to "查   找"
    控件<QPushButton>(w, "按钮_查找")->click();
  });
  const int 查询行数 = 控件<QTreeWidget>(w, "超级列表框_数据显示")->topLevelItemCount();
  // With 按查询打印 set, the report is expected to hold the query's rows: the exit code checks that
  // 报表行数 equals 天数.
  全局().按查询打印 = 1;
  int 报表行数 = 0;
  const double 报表毫秒 = 中位毫秒(3, [&] {
    // A new window in each run, so each run generates the report again; the rows are read from its
    // viewer's generated report.
    窗口_报表打印 报表窗口;
    报表行数 = 报表窗口.打印显示器1->generated()->rows.size();
  });

  std::printf("days stored: %d\n", 天数);
  std::printf("fill one period (%d rows):   %7.2f ms (limit 5 ms)\n", 一期行数, 一期毫秒);
  std::printf("fill every row (%d rows):  %7.2f ms (limit 60 ms)\n", 全部行数, 全部毫秒);
  std::printf("one add (test, insert, refresh): %7.2f ms (limit 20 ms)\n", 增加毫秒);
  std::printf("history query 2015/1/1..2024/12/31 (%d rows): %7.2f ms (limit 60 ms)\n", 查询行数, 查询毫秒十年);
  std::printf("its report (%d rows, every page laid out): %7.2f ms (limit 1500 ms)\n", 报表行数, 报表毫秒);
  // Exit code 0 only when every median is under its limit and both the query and the report hold
  // every stored day.
  return 一期毫秒 < 5 && 全部毫秒 < 60 && 增加毫秒 < 20 && 查询毫秒十年 < 60 && 查询行数 == 天数 && 报表毫秒 < 1500 &&
                 报表行数 == 天数
             ? 0
             : 1;
}
