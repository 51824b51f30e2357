// The report engine: template reader, record set, paging, totals, PDF, viewer.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "测试支持.h"

using namespace reportengine;

namespace {

QString 源目录() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absolutePath(); }
QString 模板源文件() { return 源目录() + "/../resources/report.grf"; }

QByteArray 读文件(const QString& 路径) {
  QFile f(路径);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QStringList 十八列标题 = {"   日   期", "挂 号", "B 超", "治 疗", "多普勒", "手 术", "化 验", "其 它", "心电图",
                                "X 光", "医疗收入合计", "人 次", "中 药", "西 药", "药品收入合计",
                                "医疗加药品总计收入", "防疫收入", "各项收入总合计"};

// 17 texts of one day: column k (0-based) holds base + k, 人次 a whole number.
QStringList 一天(int 基数) {
  QStringList r;
  for (int k = 0; k < 17; ++k) r << (k == 10 ? QString::number(基数) : QString::number(基数 + k) + ".50");
  return r;
}

QVector<const PageItem*> 项目(const Page& 页, ItemRole 角色) {
  QVector<const PageItem*> r;
  for (const PageItem& it : 页.items)
    if (it.role == 角色) r << &it;
  return r;
}

QString 页上文本(const Page& 页, ItemRole 角色) {
  QStringList r;
  for (const PageItem* it : 项目(页, 角色)) r << it->text;
  return r.join('|');
}

class 报表引擎测试 : public 程序目录夹具 {
 protected:
  void SetUp() override {
    程序目录夹具::SetUp();
    打开数据库();
  }
  QString 连接串(const QString& 密码) const {
    return "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=" + 密码 + ";Data Source=" + 目录() +
           "\\\\ml.mdb;Mode=Share Deny None";
  }
  std::shared_ptr<Report> 五日报表(const QString& 语句 = "select * from [项目数据] order by [日期]") {
    auto r = std::make_shared<Report>();
    EXPECT_TRUE(r->loadFromFile(模板源文件())) << r->loadError().toStdString();
    if (r->detailGrid()) {
      r->detailGrid()->recordset()->setConnectionString(连接串(数据库密码()));
      r->detailGrid()->recordset()->setQuerySql(语句);
    }
    return r;
  }
};

// A tiny template: three lines a page, two summed columns.
const char* 小模板 = R"(TOLLVANE-REPORT 1
[page]
paper = 100x100
margins = 5, 5, 5, 5
[memo]
name = 单位
rect = 0, 0, 90, 8
text = 标题
[text]
name = 静态
rect = 0, 8, 90, 5
text = 制表：
[grid]
top = 14
header-height = 6
row-height = 20
totals = yes
totals-label = 合计
sql = select * from [项目数据] order by [日期]
[column]
title = 日期
field = 日期
width = 30
[column]
title = 挂号
field = 挂号
width = 30
type = number
decimals = 2
sum = yes
[column]
title = 人次
field = 人次
width = 30
type = number
decimals = 0
sum = yes
[footer]
height = 5
text = 第 {page} 页 共 {pages} 页
)";

}  // namespace

TEST_F(报表引擎测试, 明细按日期排列且每页都有列标题和页脚) {
  // Stored out of order; the query orders them.
  for (int d : {5, 1, 7, 3, 2, 6, 4}) ASSERT_TRUE(存入一天(库, QString("2024-03-0%1").arg(d), 一天(d * 10)));
  Report 报表;
  ASSERT_TRUE(报表.loadFromData(小模板));
  报表.detailGrid()->recordset()->setConnectionString(连接串(数据库密码()));
  const auto 结果 = 报表.generate();
  ASSERT_TRUE(结果->notice.isEmpty()) << 结果->notice.toStdString();
  ASSERT_EQ(结果->rows.size(), 7);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(结果->rows[i].texts[0], QString("2024-03-0%1").arg(i + 1));

  // 70 / 3 lines a page: 7 rows and the totals line make 3 pages.
  ASSERT_EQ(结果->pages.size(), 3);
  QStringList 各页日期;
  for (int p = 0; p < 3; ++p) {
    const Page& 页 = 结果->pages[p];
    EXPECT_EQ(页上文本(页, ItemRole::ColumnTitle), "日期|挂号|人次") << "page " << p;
    EXPECT_EQ(页上文本(页, ItemRole::Footer), QString("第 %1 页 共 3 页").arg(p + 1));
    EXPECT_EQ(页上文本(页, ItemRole::Box), "标题|制表：");
    for (const PageItem* it : 项目(页, ItemRole::Cell))
      if (it->column == 0) 各页日期 << QString::number(p) + ":" + it->text.right(1);
  }
  EXPECT_EQ(各页日期.join(' '), "0:1 0:2 0:3 1:4 1:5 1:6 2:7");
  // 挂号 = base + 0 ".50", 人次 = base: 10+...+70 = 280.
  EXPECT_EQ(页上文本(结果->pages[2], ItemRole::Total), "合计|283.50|280");
}

TEST_F(报表引擎测试, 五日报表模板的金额合计与存储文本) {
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(100)));
  ASSERT_TRUE(存入一天(库, "2024-03-02", 一天(200)));
  QStringList 怪 = 一天(300);
  怪[0] = "abc";     // no number: shown, sums as 0
  怪[1] = "";        // empty: sums as 0
  怪[2] = "1,5";     // a comma is no decimal point here
  怪[3] = " 12.25 "; // blanks around a number: still a number
  ASSERT_TRUE(存入一天(库, "2024-03-03", 怪));

  const auto 结果 = 五日报表()->generate();
  ASSERT_EQ(结果->pages.size(), 1);
  const QString 文本 = 结果->toPlainText();
  const QString 期望 = QString::fromUtf8(读文件(源目录() + "/golden/五日报表-三天.txt"));
  EXPECT_EQ(文本, 期望);

  // Every one of the 18 titles heads the page, in order.
  EXPECT_EQ(页上文本(结果->pages[0], ItemRole::ColumnTitle), 十八列标题.join('|'));
  // The stored odd text is printed as stored.
  bool 见到abc = false;
  for (const PageItem* it : 项目(结果->pages[0], ItemRole::Cell)) 见到abc |= it->column == 1 && it->text == "abc";
  EXPECT_TRUE(见到abc);
}

TEST_F(报表引擎测试, 一个月一页而更长的期间每页重复列标题) {
  for (int d = 1; d <= 31; ++d) ASSERT_TRUE(存入一天(库, QString("2024-01-%1").arg(d, 2, 10, QChar('0')), 一天(d)));
  EXPECT_EQ(五日报表("select * from [项目数据] where [日期]>=#2024-1-1# and [日期]<=#2024-1-31#order by [日期]")
                ->generate()->pages.size(), 1);

  for (int d = 1; d <= 29; ++d) ASSERT_TRUE(存入一天(库, QString("2024-02-%1").arg(d, 2, 10, QChar('0')), 一天(d)));
  const auto 结果 = 五日报表()->generate();
  ASSERT_EQ(结果->rows.size(), 60);
  ASSERT_GE(结果->pages.size(), 2);
  for (const Page& 页 : 结果->pages) EXPECT_EQ(页上文本(页, ItemRole::ColumnTitle), 十八列标题.join('|'));
  EXPECT_EQ(页上文本(结果->pages.last(), ItemRole::Footer),
            QString("第 %1 页，共 %1 页").arg(结果->pages.size()));
  EXPECT_FALSE(项目(结果->pages.last(), ItemRole::Total).isEmpty());
}

TEST_F(报表引擎测试, 数据源不能用时是带引擎说明的空报表) {
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(1)));
  struct 情形 {
    const char* 名;
    QString 连接;
    QString 语句;
    QString 说明开头;
  };
  const QString 好语句 = "select * from [项目数据]";
  const QList<情形> 情形们 = {
      {"wrong password", 连接串("wrong"), 好语句, "报表数据无法读取：数据库文件 "},
      {"missing file", "Data Source=" + 目录() + "\\\\nothere.mdb;Jet OLEDB:Database Password=" + 数据库密码(), 好语句,
       "报表数据无法读取：数据库文件 "},
      {"no data source", "Provider=Microsoft.Jet.OLEDB.4.0", 好语句, "报表数据无法读取：连接串中没有数据库文件"},
      {"refused sql", 连接串(数据库密码()), "select * from [没有这个表]", "报表数据无法读取：数据库不接受"},
      {"not a select", 连接串(数据库密码()), "delete * from [项目数据]", "报表数据无法读取：数据库不接受"},
      {"two statements", 连接串(数据库密码()), 好语句 + "; delete from [项目数据]", "报表数据无法读取：数据库不接受"},
      {"no sql", 连接串(数据库密码()), "", "报表数据无法读取：没有查询语句"},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    auto 报表 = 五日报表(c.语句);
    报表->detailGrid()->recordset()->setConnectionString(c.连接);
    const auto 结果 = 报表->generate();
    EXPECT_TRUE(结果->templateUsable);
    EXPECT_TRUE(结果->rows.isEmpty());
    EXPECT_TRUE(结果->totals.isEmpty());
    EXPECT_TRUE(结果->notice.startsWith(c.说明开头)) << 结果->notice.toStdString();
    EXPECT_FALSE(结果->notice.contains(数据库密码()));
    ASSERT_EQ(结果->pages.size(), 1);
    EXPECT_EQ(页上文本(结果->pages[0], ItemRole::Notice), 结果->notice);
    EXPECT_EQ(项目(结果->pages[0], ItemRole::ColumnTitle).size(), 18);
  }
  // The refused statements changed nothing.
  EXPECT_EQ(库.执行查询("select * from [项目数据]").行数(), 1);
  // A period without rows is no fault: zero totals, no notice.
  const auto 空期 = 五日报表("select * from [项目数据] where [日期]>=#2030-1-1#order by [日期]")->generate();
  EXPECT_TRUE(空期->notice.isEmpty()) << 空期->notice.toStdString();
  EXPECT_EQ(空期->totals.value(1), "0.00");
}

TEST(连接串, 取数据文件与密码而不管其他键) {
  const QString 密码 = 数据库密码();
  const QString 串 = "Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=" + 密码 +
                    ";User ID=Admin;Data Source=/opt/ledger\\\\ml.mdb;Mode=Share Deny None;Extended Properties=;"
                    "Jet OLEDB:System database=;Jet OLEDB:New Database Password=;Jet OLEDB:SFP=False";
  const ConnectionSettings s = parseConnectionString(串);
  EXPECT_EQ(s.dataSource, "/opt/ledger\\\\ml.mdb");
  EXPECT_EQ(本地路径(s.dataSource), QDir::fromNativeSeparators("/opt/ledger/ml.mdb"));
  EXPECT_EQ(s.password, 密码);

  const ConnectionSettings q = parseConnectionString("data source = 'C:\\a;b\\ml.mdb' ;JET OLEDB:DATABASE PASSWORD=\"x;\"\"y\"");
  EXPECT_EQ(q.dataSource, "C:\\a;b\\ml.mdb");
  EXPECT_EQ(q.password, "x;\"y");
  EXPECT_TRUE(parseConnectionString("garbage;;=;x").dataSource.isEmpty());
}

TEST_F(报表引擎测试, 用不了的模板让报表什么都不持有并说明原因) {
  const QString 路径 = 目录() + "/report.grf";
  struct 情形 {
    const char* 名;
    QByteArray 内容;  // null: no file
    QString 原因;
  };
  const QList<情形> 情形们 = {
      {"missing", QByteArray(), "找不到模板文件"},
      {"empty", QByteArray(""), "文件是空的"},
      {"not ours", QByteArray("\xFF\xFE<Report Version=\"5\">\x00\x01", 22), "不是本系统的报表模板"},
      {"no grid", QByteArray("TOLLVANE-REPORT 1\n[memo]\nname = 单位\n"), "模板中没有明细表格"},
      {"grid without columns", QByteArray("TOLLVANE-REPORT 1\n[grid]\nrow-height = 5\n"), "明细表格没有列"},
      {"bad number", QByteArray("TOLLVANE-REPORT 1\n[grid]\nrow-height = many\n"), "第 3 行"},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    QFile::remove(路径);
    if (!c.内容.isNull()) ASSERT_TRUE(写到文件(路径, c.内容));
    Report 报表;
    ASSERT_TRUE(报表.loadFromFile(模板源文件()));
    EXPECT_FALSE(报表.loadFromFile(路径));  // replaces what it held
    EXPECT_FALSE(报表.isLoaded());
    EXPECT_EQ(报表.detailGrid(), nullptr);
    EXPECT_EQ(报表.controlByName("单位"), nullptr);
    EXPECT_TRUE(报表.loadError().contains(c.原因)) << 报表.loadError().toStdString();
    const auto 结果 = 报表.generate();
    EXPECT_FALSE(结果->templateUsable);
    ASSERT_EQ(结果->pages.size(), 1);
    EXPECT_EQ(页上文本(结果->pages[0], ItemRole::Notice), "报表模板无法使用：" + 报表.loadError());
  }
}

TEST(报表对象, 控件按名查找与首个事件在每次生成时先于文本排版) {
  Report 报表;
  ASSERT_TRUE(报表.loadFromData(小模板));
  ASSERT_NE(报表.controlByName("单位"), nullptr);
  EXPECT_NE(报表.controlByName("单位")->asMemoBox(), nullptr);
  ASSERT_NE(报表.controlByName("静态"), nullptr);
  EXPECT_EQ(报表.controlByName("静态")->asMemoBox(), nullptr);  // a static text is no memo box
  EXPECT_EQ(报表.controlByName("制表"), nullptr);

  int 次数 = 0;
  {
    ReportEventReceiver 接收者;
    接收者.onInitialize = [&] { 报表.controlByName("单位")->asMemoBox()->setText(QString("第%1次").arg(++次数)); };
    报表.connectEvents(&接收者);
    EXPECT_EQ(页上文本(报表.generate()->pages[0], ItemRole::Box), "第1次|制表：");
    EXPECT_EQ(页上文本(报表.generate()->pages[0], ItemRole::Box), "第2次|制表：");
    // Loading again resets the memo text to the template's; the receiver stays.
    ASSERT_TRUE(报表.loadFromData(小模板));
    EXPECT_EQ(报表.controlByName("单位")->text(), "标题");
    EXPECT_EQ(页上文本(报表.generate()->pages[0], ItemRole::Box), "第3次|制表：");
  }
  // The receiver is gone: generating raises the event to nobody.
  EXPECT_EQ(页上文本(报表.generate()->pages[0], ItemRole::Box), "第3次|制表：");
  EXPECT_EQ(次数, 3);
}

TEST_F(报表引擎测试, 另存的PDF含单位名称与合计) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(100)));
  ASSERT_TRUE(存入一天(库, "2024-03-02", 一天(250)));
  auto 报表 = 五日报表();
  报表->controlByName("单位")->asMemoBox()->setText("青山镇卫生院五日报表");
  报表->controlByName("制表")->asMemoBox()->setText("王会计");
  const QString pdf = 目录() + "/五日报表.pdf";
  QString 错误;
  ASSERT_TRUE(saveReportAsPdf(*报表->generate(), pdf, &错误)) << 错误.toStdString();

  QProcess 进程;
  进程.start(pdftotext, {"-layout", pdf, "-"});
  ASSERT_TRUE(进程.waitForFinished(30000));
  const QString 文本 = QString::fromUtf8(进程.readAllStandardOutput());
  EXPECT_TRUE(文本.contains("青山镇卫生院五日报表")) << 文本.toStdString();
  EXPECT_TRUE(文本.contains("王会计"));
  EXPECT_TRUE(文本.contains("合  计") || 文本.contains("合 计"));
  EXPECT_TRUE(文本.contains("351.00"));  // 挂号: 100.50 + 250.50
  EXPECT_TRUE(文本.contains("2024-03-02"));
  EXPECT_TRUE(文本.contains("第 1 页，共 1 页"));
  // 各项收入总合计 = (100+16).50 + (250+16).50
  EXPECT_TRUE(文本.contains("383.00"));
}

TEST_F(报表引擎测试, 打印机只收到所选的页) {
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  if (pdftotext.isEmpty()) GTEST_SKIP() << "pdftotext not installed";
  for (int d = 1; d <= 7; ++d) ASSERT_TRUE(存入一天(库, QString("2024-03-0%1").arg(d), 一天(d * 10)));
  Report 报表;
  ASSERT_TRUE(报表.loadFromData(小模板));
  报表.detailGrid()->recordset()->setConnectionString(连接串(数据库密码()));
  const auto 结果 = 报表.generate();
  ASSERT_EQ(结果->pages.size(), 3);
  QPrinter 打印机(QPrinter::HighResolution);
  打印机.setOutputFormat(QPrinter::PdfFormat);
  打印机.setOutputFileName(目录() + "/打印.pdf");
  打印机.setPageLayout(pageLayoutOf(*结果));
  打印机.setFullPage(true);
  printReport(&打印机, *结果, 2, 3);
  QProcess 进程;
  进程.start(pdftotext, {"-layout", 目录() + "/打印.pdf", "-"});
  ASSERT_TRUE(进程.waitForFinished(30000));
  const QString 文本 = QString::fromUtf8(进程.readAllStandardOutput()).remove(' ');
  EXPECT_FALSE(文本.contains("第1页")) << 文本.toStdString();
  EXPECT_TRUE(文本.contains("第2页共3页"));
  EXPECT_TRUE(文本.contains("第3页共3页"));
  EXPECT_TRUE(文本.contains("2024-03-07"));
  EXPECT_FALSE(文本.contains("2024-03-01"));
}

TEST_F(报表引擎测试, 查看器翻页缩放并显示无法使用的模板) {
  for (int d = 1; d <= 31; ++d) ASSERT_TRUE(存入一天(库, QString("2024-01-%1").arg(d, 2, 10, QChar('0')), 一天(d)));
  for (int d = 1; d <= 29; ++d) ASSERT_TRUE(存入一天(库, QString("2024-02-%1").arg(d, 2, 10, QChar('0')), 一天(d)));
  auto 报表 = 五日报表();
  报表->controlByName("单位")->asMemoBox()->setText("青山镇卫生院五日报表");
  报表->controlByName("制表")->asMemoBox()->setText("王会计");
  PrintViewer 查看器;
  查看器.resize(1270, 672);
  查看器.setReport(报表);
  查看器.show();
  查看器.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&查看器));
  ASSERT_EQ(查看器.pageCount(), 2);
  EXPECT_EQ(查看器.currentPage(), 1);
  EXPECT_FALSE(查看器.previousPageAction()->isEnabled());
  查看器.nextPageAction()->trigger();
  EXPECT_EQ(查看器.currentPage(), 2);
  EXPECT_FALSE(查看器.nextPageAction()->isEnabled());
  查看器.previousPageAction()->trigger();
  EXPECT_EQ(查看器.currentPage(), 1);
  const double 原倍数 = 查看器.zoomFactor();
  查看器.zoomInAction()->trigger();
  EXPECT_GT(查看器.zoomFactor(), 原倍数);
  查看器.zoomOutAction()->trigger();
  查看器.zoomOutAction()->trigger();
  EXPECT_LT(查看器.zoomFactor(), 原倍数);
  if (!qEnvironmentVariableIsEmpty("TOLLVANE_SHOTS")) 查看器.grab().save(qEnvironmentVariable("TOLLVANE_SHOTS") + "/viewer.png");

  // A template that cannot be used still opens the viewer, with one page saying so.
  auto 坏的 = std::make_shared<Report>();
  坏的->loadFromFile(目录() + "/report.grf");
  查看器.setReport(坏的);
  查看器.start();
  EXPECT_EQ(查看器.pageCount(), 1);
  EXPECT_TRUE(查看器.generated()->notice.startsWith("报表模板无法使用：找不到模板文件"));
  if (!qEnvironmentVariableIsEmpty("TOLLVANE_SHOTS")) 查看器.grab().save(qEnvironmentVariable("TOLLVANE_SHOTS") + "/viewer-bad.png");
}

TEST(模板读取, 数千个变异文件都不会使读取或排版崩溃) {
  const QByteArray 原文 = 读文件(模板源文件());
  ASSERT_FALSE(原文.isEmpty());
  const QList<QByteArray> 行们 = 原文.split('\n');
  QRandomGenerator 随机(20240310);
  const QList<QByteArray> 碎片 = {"[grid]", "[column]", "[memo]", "[page]", "=", "\"", "'", "\n", "width = 0",
                                  "row-height = 1e308", "font = 1e9", "margins = 200,200,200,200", "paper = 50x2000",
                                  "rect = -2000,-2000,2000,2000", "sum = yes", "\xE4\xB8", "\0", "{page}", "decimals = 10"};
  int 可用 = 0, 不可用 = 0;
  QImage 画布(300, 220, QImage::Format_RGB32);
  QTemporaryDir 临时;
  const QString 文件 = 临时.path() + "/report.grf";
  for (int i = 0; i < 3000; ++i) {
    QByteArray 变体;
    switch (i % 5) {
      case 0: {  // flip bytes
        变体 = 原文;
        const int 次 = 1 + 随机.bounded(8);
        for (int k = 0; k < 次; ++k) 变体[随机.bounded(变体.size())] = char(随机.bounded(256));
        break;
      }
      case 1: {  // drop and repeat lines
        for (const QByteArray& l : 行们) {
          const int r = 随机.bounded(20);
          if (r == 0) continue;
          变体 += l + '\n';
          if (r == 1) 变体 += l + '\n';
        }
        break;
      }
      case 2:  // cut short
        变体 = 原文.left(随机.bounded(原文.size()));
        break;
      case 3: {  // splice in pieces
        变体 = 原文;
        const int 次 = 1 + 随机.bounded(4);
        for (int k = 0; k < 次; ++k) 变体.insert(随机.bounded(变体.size()), 碎片[随机.bounded(碎片.size())] + '\n');
        break;
      }
      default: {  // shuffle lines after the first
        QList<QByteArray> 乱 = 行们;
        for (int k = 乱.size() - 1; k > 1; --k) 乱.swapItemsAt(k, 1 + 随机.bounded(k));
        变体 = 乱.join('\n');
      }
    }
    ASSERT_TRUE(写到文件(文件, 变体));
    Report 报表;
    if (报表.loadFromFile(文件)) {
      ++可用;
      报表.detailGrid()->recordset()->setConnectionString("Data Source=/nonexistent\\\\ml.mdb");
      const auto 结果 = 报表.generate();
      EXPECT_FALSE(结果->pages.isEmpty());
      if (可用 % 25 == 1) {
        画布.fill(Qt::white);
        QPainter 画(&画布);
        paintPage(画, *结果, 0);
      }
    } else {
      ++不可用;
      EXPECT_FALSE(报表.loadError().isEmpty());
      EXPECT_FALSE(报表.generate()->pages.isEmpty());
    }
  }
  // The mutations must reach both roads, or the test proves little.
  EXPECT_GT(可用, 100);
  EXPECT_GT(不可用, 100);
}
