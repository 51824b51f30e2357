// Five-day report timings on ten years of one clinic's days:
//  - a 31-day period generated, laid out and its first page shown in the viewer;
//  - all 3,653 days generated with every page laid out;
//  - those pages saved as PDF.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench_support.h"
#include "ledger/数据列表.h"
#include "platform/database/数据库连接.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "platform/system/系统.h"
#include "report/窗口_报表打印.h"
#include "tools/新建数据库.h"

using namespace reportengine;

namespace {

struct 结果 {
  double 首次, 最快, 中位;
};

结果 计时(int 次数, const std::function<void()>& 做) {
  QVector<double> ms;
  for (int i = 0; i < 次数; ++i) {
    QElapsedTimer t;
    t.start();
    做();
    ms << t.nsecsElapsed() / 1e6;
  }
  const double 首次 = ms.first();
  std::sort(ms.begin(), ms.end());
  return {首次, ms.first(), ms[ms.size() / 2]};
}

void 报告(const char* 名, 结果 r, double 限) {
  std::printf("%-50s median %7.1f ms  best %7.1f ms  first %7.1f ms  (limit %5.0f ms) %s\n", 名, r.中位, r.最快,
              r.首次, 限, r.中位 < 限 ? "ok" : "OVER");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication 应用(argc, argv);
  QTemporaryDir 目录;
  if (!建立程序目录(目录.path())) return 1;
  QFile::copy(QStringLiteral(TOLLVANE_SOURCE_DIR "/resources/report.grf"), 目录.path() + "/report.grf");
  数据库连接 库;
  if (!库.打开数据库(目录.path() + "/ml.mdb", 数据库密码())) return 1;
  const int 天数 = 载入十年数据(库);
  std::printf("days stored: %d\n", 天数);
  if (天数 <= 0) return 1;

  const QString 串 = 五日报表连接串(目录.path());
  auto 准备 = [&](const QString& 语句) {
    auto r = std::make_shared<Report>();
    r->loadFromFile(目录.path() + "/report.grf");
    r->detailGrid()->recordset()->setConnectionString(串);
    r->detailGrid()->recordset()->setQuerySql(语句);
    r->controlByName("单位")->asMemoBox()->setText("青山镇卫生院五日报表");
    return r;
  };

  const QString 一月 = 取日期范围语句("2024-1-1", "2024-1-31");
  // Generates and shows the report in a viewer; returns its page count.
  auto 显示 = [&](const QString& 语句) {
    PrintViewer 查看器;
    查看器.resize(1270, 672);
    查看器.setReport(准备(语句));
    查看器.show();
    查看器.start();
    QApplication::processEvents();
    查看器.grab();  // the first page as the person sees it
    return 查看器.pageCount();
  };
  int 一月页数 = 0;
  const 结果 月 = 计时(15, [&] { 一月页数 = 显示(一月); });
  std::printf("31-day report: %d page(s)\n", 一月页数);
  报告("31 days: load, read, lay out, show first page", 月, 100);

  const QString 全部 = "select * from [项目数据] order by [日期]";
  std::shared_ptr<const GeneratedReport> 十年;
  const 结果 全 = 计时(5, [&] { 十年 = 准备(全部)->generate(); });
  std::printf("3,653-day report: %d rows, %d pages, notice '%s'\n", int(十年->rows.size()), int(十年->pages.size()),
              qPrintable(十年->notice));
  报告("3,653 days: load, read, lay out every page", 全, 1500);

  const QString pdf = 目录.path() + "/十年.pdf";
  const 结果 存 = 计时(3, [&] { saveReportAsPdf(*十年, pdf); });
  std::printf("PDF size: %lld bytes\n", QFileInfo(pdf).size());
  if (!qEnvironmentVariableIsEmpty("BENCH_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("BENCH_KEEP_PDF"));
  报告("3,653 days: save as PDF", 存, 3000);

  // For information: the viewer painting every page of the long report.
  const 结果 看 = 计时(3, [&] { 显示(全部); });
  std::printf("%-50s median %7.1f ms  best %7.1f ms  (no limit)\n", "3,653 days shown in the viewer, every page painted",
              看.中位, 看.最快);
  return 0;
}
