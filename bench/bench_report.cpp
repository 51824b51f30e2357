// Five-day report timings on ten years of one clinic's days:
//  - a 31-day period generated, laid out and its first page shown in the viewer;
//  - all 3,653 days generated with every page laid out;
//  - those pages saved as PDF.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <functional>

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

QString 源目录() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absolutePath(); }

QString 数据文件() {
  const QString 环境 = qEnvironmentVariable("TOLLVANE_TEST_DATA");
  return (环境.isEmpty() ? 源目录() + "/../../shared/data" : 环境) + "/days-10y.csv";
}

QString 金额文本(double v) { return QString::number(v, 'f', 2); }

// Stores every day of the CSV with its four totals, as the entry form would.
int 载入十年(数据库连接& 库) {
  QFile f(数据文件());
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(f.fileName()));
    return -1;
  }
  QTextStream in(&f);
  const QStringList 表头 = in.readLine().split(',');
  库.执行语句("begin");
  int 行数 = 0;
  while (!in.atEnd()) {
    const QStringList v = in.readLine().split(',');
    if (v.size() != 表头.size()) continue;
    auto 取 = [&](const char* 名) { return v.value(表头.indexOf(QString::fromUtf8(名))); };
    auto 数 = [&](const char* 名) { return 取(名).toDouble(); };
    const double 医疗 = 数("挂号") + 数("B超") + 数("治疗") + 数("多普勒") + 数("手术") + 数("化验") + 数("其它") +
                        数("心电图") + 数("X光");
    const double 药品 = 数("中药") + 数("西药");
    const QStringList 十七列 = {取("挂号"), 取("B超"), 取("治疗"), 取("多普勒"), 取("手术"), 取("化验"),
                                取("其它"), 取("心电图"), 取("X光"), 金额文本(医疗), 取("人次"), 取("中药"),
                                取("西药"), 金额文本(药品), 金额文本(医疗 + 药品), 取("防疫收入"),
                                金额文本(医疗 + 药品 + 数("防疫收入"))};
    QString 语句 = "insert into [项目数据] ([日期],[挂号],[B超],[治疗],[多普勒],[手术],[化验],[其它],[心电图],[X光],"
                   "[医疗收入合计],[人次],[中药],[西药],[药品收入合计],[医疗加药品总计收入],[防疫收入],[各项收入总合计])"
                   " values ('" + v[0];
    for (const QString& t : 十七列) 语句 += "','" + 引号内文本(t);
    if (库.执行语句(语句 + "')")) ++行数;
  }
  库.执行语句("commit");
  return 行数;
}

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
  设置程序目录(目录.path());
  QString 错误;
  if (!新建数据库文件(目录.path() + "/ml.mdb", &错误)) {
    std::fprintf(stderr, "%s\n", qPrintable(错误));
    return 1;
  }
  QFile::copy(源目录() + "/../resources/report.grf", 目录.path() + "/report.grf");
  数据库连接 库;
  if (!库.打开数据库(目录.path() + "/ml.mdb", 数据库密码())) return 1;
  const int 天数 = 载入十年(库);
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
  int 一月页数 = 0;
  const 结果 月 = 计时(15, [&] {
    PrintViewer 查看器;
    查看器.resize(1270, 672);
    查看器.setReport(准备(一月));
    查看器.show();
    查看器.start();
    QApplication::processEvents();
    查看器.grab();  // the first page as the person sees it
    一月页数 = 查看器.pageCount();
  });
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
  const 结果 看 = 计时(3, [&] {
    PrintViewer 查看器;
    查看器.resize(1270, 672);
    查看器.setReport(准备(全部));
    查看器.show();
    查看器.start();
    QApplication::processEvents();
    查看器.grab();
  });
  std::printf("%-50s median %7.1f ms  best %7.1f ms  (no limit)\n", "3,653 days shown in the viewer, every page painted",
              看.中位, 看.最快);
  return 0;
}
