// Five-day report timings on ten years of one clinic's days:
//  - a 31-day period generated, laid out and its first page shown in the viewer,
//    against what opening the file, reading those days and a bare preview take;
//  - all 3,653 days generated with every page laid out;
//  - those pages saved as PDF.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "bench_helpers.h"
#include "十年数据.h"
#include "domain/结算方式.h"
#include "platform/database/数据库连接.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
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

bool 报告(const char* 名, 结果 r, double 限) {
  std::printf("%-50s median %7.1f ms  best %7.1f ms  first %7.1f ms  (limit %5.0f ms) %s\n", 名, r.中位, r.最快,
              r.首次, 限, r.中位 < 限 ? "ok" : "OVER");
  return r.中位 < 限;
}

// 做 and 底 timed in turn, 次数 times each, so that both meet the same load.
std::pair<结果, 结果> 交替计时(int 次数, const std::function<void()>& 做, const std::function<void()>& 底) {
  QVector<double> 做的, 底的;
  for (int i = 0; i < 次数; ++i) {
    做的 << 计时(1, 做).中位;
    底的 << 计时(1, 底).中位;
  }
  auto 汇总 = [](QVector<double> ms) {
    const double 首次 = ms.first();
    std::sort(ms.begin(), ms.end());
    return 结果{首次, ms.first(), ms[ms.size() / 2]};
  };
  return {汇总(做的), 汇总(底的)};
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
  // The least the platform takes for the same: open the encrypted file and
  // read the 31 days, and show one blank page of the paper in a bare preview
  // of the viewer's size. Taken in the same run, so a busy machine slows both.
  const QString 库文件 = 目录.path() + "/ml.mdb";
  auto 底 = [&] {
    数据库连接 读;
    读.打开数据库(库文件, 数据库密码(), true);
    记录集 集 = 读.执行查询(一月);
    集.移到首记录();
    while (!集.已到末尾()) {
      for (const char* 列 : {"日期", "挂号", "各项收入总合计"}) 集.读取字段(QString::fromUtf8(列));
      集.移到下一条();
    }
    集.关闭记录集();
    QPrinter 纸(QPrinter::HighResolution);
    纸.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewWidget 预览(&纸);
    QObject::connect(&预览, &QPrintPreviewWidget::paintRequested, [](QPrinter* p) { QPainter 画(p); });
    预览.resize(1270, 672);
    预览.show();
    QApplication::processEvents();
    预览.grab();
  };
  int 一月页数 = 0;
  const auto [月, 月底] = 交替计时(15, [&] { 一月页数 = 显示(一月); }, 底);
  std::printf("31-day report: %d page(s)\n", 一月页数);
  std::printf("%-50s median %7.1f ms  best %7.1f ms\n", "  floor: open, read 31 days, bare preview", 月底.中位,
              月底.最快);
  // Best against best: on a loaded machine the medians of a few runs wander
  // more than the two costs differ. The report paints some 600 texts on top of
  // the floor's work, about a quarter more.
  const double 月限 = 1.75 * 月底.最快;
  bool 好 = 月.最快 < 月限;
  std::printf("%-50s best %7.1f ms  (limit %5.1f ms = 1.75 x the floor's best) %s\n",
              "31 days: load, read, lay out, show first page", 月.最快, 月限, 好 ? "ok" : "OVER");
  std::printf("%-50s median %7.1f ms  first %7.1f ms\n", "", 月.中位, 月.首次);

  const QString 全部 = "select * from [项目数据] order by [日期]";
  std::shared_ptr<const GeneratedReport> 十年;
  const 结果 全 = 计时(5, [&] { 十年 = 准备(全部)->generate(); });
  std::printf("3,653-day report: %d rows, %d pages, notice '%s'\n", int(十年->rows.size()), int(十年->pages.size()),
              qPrintable(十年->notice));
  好 = 报告("3,653 days: load, read, lay out every page", 全, 1500) && 好;

  const QString pdf = 目录.path() + "/十年.pdf";
  const 结果 存 = 计时(3, [&] { saveReportAsPdf(*十年, pdf); });
  std::printf("PDF size: %lld bytes\n", QFileInfo(pdf).size());
  if (!qEnvironmentVariableIsEmpty("BENCH_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("BENCH_KEEP_PDF"));
  好 = 报告("3,653 days: save as PDF", 存, 3000) && 好;

  // For information: the viewer painting every page of the long report.
  const 结果 看 = 计时(3, [&] { 显示(全部); });
  std::printf("%-50s median %7.1f ms  best %7.1f ms  (no limit)\n", "3,653 days shown in the viewer, every page painted",
              看.中位, 看.最快);
  return 好 ? 0 : 1;
}
