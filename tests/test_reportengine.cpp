// The report engine: template reader, record set, paging, totals, PDF, viewer.

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QPainter>
#include <QPrinter>
#include <QPdfWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>
#include <optional>

#include "十年数据.h"
#include "domain/日数据.h"
#include "platform/reportengine/fields.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/render.h"
#include "platform/reportengine/report.h"
#include "platform/system/数值文本.h"
#include "platform/system/设置.h"
#include "测试支持.h"
#include "故障文件系统.h"

#include <sqlite3.h>

using namespace reportengine;

namespace {

QString 源目录() { return QFileInfo(QStringLiteral(__FILE__)).absoluteDir().absolutePath(); }

const QStringList 十八列标题 = {"   日   期", "挂 号", "B 超", "治 疗", "多普勒", "手 术", "化 验", "其 它", "心电图",
                                "X 光", "医疗收入\n合计", "人 次", "中 药", "西 药", "药品收入\n合计",
                                "医疗加药品\n总计收入", "防疫收入", "各项收入\n总合计"};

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
  怪[0] = "abc";     // no number: the ledger counts it 0, so does the report
  怪[1] = "";        // empty: nothing printed, sums as 0
  怪[2] = "1,5";     // a comma is no decimal point here
  怪[3] = " 12.25 "; // blanks around a number: no number to the ledger either
  怪[4] = "450";     // whole, one and two decimals print alike
  怪[5] = "2057.6";
  ASSERT_TRUE(存入一天(库, "2024-03-03", 怪));

  const auto 结果 = 五日报表("select * from [项目数据] order by [日期]")->generate();
  ASSERT_EQ(结果->pages.size(), 1);
  const QString 文本 = 结果->toPlainText();
  const QString 期望 = QString::fromUtf8(读文件(源目录() + "/golden/五日报表-三天.txt"));
  EXPECT_EQ(文本, 期望);

  // Every one of the 18 titles heads the page, in order.
  EXPECT_EQ(页上文本(结果->pages[0], ItemRole::ColumnTitle), 十八列标题.join('|'));
  // The stored texts are kept as read; only the print shows them in one form.
  EXPECT_EQ(结果->rows[2].texts.mid(1, 6), QStringList({"abc", "", "1,5", " 12.25 ", "450", "2057.6"}));
  // Amounts right-aligned with two decimals, 人次 whole, on every line and the totals.
  const QRegularExpression 两位(R"(^-?\d+\.\d\d$)"), 整数(R"(^-?\d+$)");
  int 金额格 = 0;
  for (const PageItem& it : 结果->pages[0].items) {
    if ((it.role != ItemRole::Cell && it.role != ItemRole::Total) || it.column < 1) continue;
    SCOPED_TRACE(it.text.toStdString());
    EXPECT_TRUE((it.column == 11 ? 整数 : 两位).match(it.text).hasMatch());
    EXPECT_EQ(it.align, Qt::AlignRight);
    ++金额格;
  }
  EXPECT_EQ(金额格, 4 * 17 - 1);  // the empty text prints nothing
}

TEST(报表单元格, 数字列按账本的读法以列的小数位印出) {
  ColumnSpec 金额;
  金额.type = ColumnType::Number;
  金额.decimals = 2;
  ColumnSpec 人次 = 金额;
  人次.decimals = 0;
  ColumnSpec 文本列;
  struct 情形 { const ColumnSpec* 列; QString 存储, 印出; };
  const QList<情形> 情形们 = {
      {&金额, "450", "450.00"},     {&金额, "4075.00", "4075.00"}, {&金额, "2057.6", "2057.60"},
      {&金额, ".5", "0.50"},        {&金额, "-3.5", "-3.50"},      {&金额, " 12.25 ", "0.00"},
      {&金额, "1,5", "0.00"},       {&金额, "1e3", "0.00"},        {&金额, "abc", "0.00"},
      {&金额, "", ""},              {&人次, "12", "12"},           {&人次, "12.0", "12"},
      {&文本列, "2024-03-01", "2024-03-01"}, {&文本列, " 12.25 ", " 12.25 "},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.存储.toStdString());
    EXPECT_EQ(cellText(*c.列, c.存储), c.印出);
    // An amount printed is the value, in cents, that the ledger's sums take.
    if (c.列 == &金额 && !c.存储.isEmpty()) { EXPECT_EQ(cellText(*c.列, c.存储), 定点到文本(文本到分(c.存储), 2)); }
  }
}

TEST(金额舍入, 存储文本四舍五入到分而合计是所印各格之和) {
  ColumnSpec 金额;
  金额.type = ColumnType::Number;
  金额.decimals = 2;
  struct 情形 { QString 存储; qint64 分; QString 印出, 合计文本; };
  const QList<情形> 情形们 = {
      {"1.005", 101, "1.01", "1.01"},    {"2.675", 268, "2.68", "2.68"},       {"0.015", 2, "0.02", "0.02"},
      {"1.125", 113, "1.13", "1.13"},    {"12.345", 1235, "12.35", "12.35"},   {"12.3449", 1234, "12.34", "12.34"},
      {"0.995", 100, "1.00", "1"},       {"99.999", 10000, "100.00", "100"},   {"12.50", 1250, "12.50", "12.5"},
      {"7", 700, "7.00", "7"},           {".5", 50, "0.50", "0.5"},            {"5.", 500, "5.00", "5"},
      {"0.05", 5, "0.05", "0.05"},       {"-2.675", -268, "-2.68", "-2.68"},   {"+1.005", 101, "1.01", "1.01"},
      {"-0.004", 0, "0.00", "0"},        {"abc", 0, "0.00", "0"},              {"12a", 0, "0.00", "0"},
      {"1.2.3", 0, "0.00", "0"},         {".", 0, "0.00", "0"},                {"1e5", 0, "0.00", "0"},
      {" 5", 0, "0.00", "0"},            {"１２", 0, "0.00", "0"},             {"3,5", 0, "0.00", "0"},
      {"-", 0, "0.00", "0"},             {"", 0, "", "0"},
      // Far beyond any day's money: held at the bound, never wrapped round.
      {"123456789012345678901234567890", 定点上限, "9999999999999999.99", "9999999999999999.99"},
      {"-99999999999999999999.995", -定点上限, "-9999999999999999.99", "-9999999999999999.99"},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.存储.toStdString());
    EXPECT_EQ(文本到分(c.存储), c.分);
    EXPECT_EQ(cellText(金额, c.存储), c.印出);
    EXPECT_EQ(分到文本(c.分), c.合计文本);
    EXPECT_EQ(金额合计({c.存储}), c.合计文本);
  }
  // Other numbers of decimals round the same way from the text itself, not from its cents.
  EXPECT_EQ(文本到定点("2.5", 0), 3);
  EXPECT_EQ(文本到定点("0.495", 0), 0);
  EXPECT_EQ(文本到定点("1.23456789015", 10), 12345678902);
  EXPECT_EQ(定点到文本(12345678902, 10), "1.2345678902");
  EXPECT_EQ(定点到文本(-5, 2), "-0.05");
  EXPECT_EQ(定点相加(定点上限, 定点上限), 定点上限);
  EXPECT_EQ(定点相加(-定点上限, -1), -定点上限);
  EXPECT_EQ(金额合计({"9999999999999999.99", "0.01"}), "9999999999999999.99");

  // The totals line adds the cells as printed: each row rounds first, so a
  // column adds up on paper (the texts themselves add to 4.82).
  const ParseResult 模板 = parseTemplate(小模板);
  ASSERT_TRUE(模板.ok) << 模板.error.toStdString();
  GeneratedReport 报表;
  报表.tmpl = 模板.tmpl;
  报表.printedOn = QDate(2024, 3, 10);
  const QStringList 挂号 = {"1.005", "2.675", "0.015", "1.125"}, 人次 = {"2.5", "0.495", "1", "0"};
  for (int i = 0; i < 4; ++i) 报表.rows.push_back(DataRow{{QString("2024-03-0%1").arg(i + 1), 挂号[i], 人次[i]}});
  layoutReport(报表, {"标题"});
  EXPECT_EQ(报表.toPlainText(),
            "2024-03-01\t1.01\t3\n2024-03-02\t2.68\t0\n2024-03-03\t0.02\t1\n2024-03-04\t1.13\t0\n合计\t4.84\t4\n");
  // The entry form's totals take the same cents.
  EXPECT_EQ(金额合计({挂号[0], 挂号[1], 挂号[2], 挂号[3]}), "4.84");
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
  // The footer: the day of printing (the clock's) beside the page numbers.
  EXPECT_EQ(页上文本(结果->pages.last(), ItemRole::Footer),
            QString("打印日期：2024-03-10　　第 %1 页，共 %1 页").arg(结果->pages.size()));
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
      {"fields missing from the query", 连接串(数据库密码()), "select [日期],[挂号],[人次] from [项目数据]",
       "报表数据无法读取：查询结果中没有字段“B超”、“治疗”、“多普勒”"},
      {"a field missing from an empty result", 连接串(数据库密码()),
       "select [编号] as [日期],[挂号] from [项目数据] where 1=0", "报表数据无法读取：查询结果中没有字段“B超”"},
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

TEST_F(报表引擎测试, 坏了的文件说是损坏而不是语句不被接受) {
  for (int d = 1; d <= 11; ++d) ASSERT_TRUE(存入一天(库, QStringLiteral("2024-03-%1").arg(d, 2, 10, QChar('0')), 一天(d)));
  库.关闭数据库();
  ASSERT_TRUE(损坏页(库文件(), "项目数据"));
  const auto 结果 = 五日报表()->generate();
  EXPECT_TRUE(结果->rows.isEmpty());
  EXPECT_TRUE(结果->notice.startsWith("报表数据无法读取：数据库文件已损坏")) << 结果->notice.toStdString();
}

// The report's own connection waits for a file that another program holds as
// long as the program's connection does, and then says what the engine found:
// busy as busy, a failed read as a failed read, a wrong key as a wrong key.
TEST_F(报表引擎测试, 读不出时报表说引擎自己的原因) {
  for (int d = 1; d <= 3; ++d) ASSERT_TRUE(存入一天(库, QStringLiteral("2024-03-0%1").arg(d), 一天(d)));
  const QString 书 = 库文件();
  const QString 名 = QDir::toNativeSeparators(书);
  const QString 被占用 = "报表数据无法读取：数据库文件 " + 名 + " 正被其他程序使用。";
  数据库连接 别的程序;
  ASSERT_TRUE(别的程序.打开数据库(书, 数据库密码()));
  bool 占着 = false;
  const std::function<void()> 占住 = [&] {
    占着 = 别的程序.执行语句("begin exclusive");
    EXPECT_TRUE(占着);
  };
  const auto 放开 = [&] {
    if (占着) 占着 = !别的程序.执行语句("rollback");
  };
  // 做 runs at each time the engine asks to read the book, with the count.
  const auto 每次要读 = [&](std::function<void(int)> 做) {
    auto 次 = std::make_shared<int>(0);
    return 故障规则([=](文件操作 操作, const QString& 文件, long long 级) {
      if (操作 == 文件操作::加锁 && 级 == SQLITE_LOCK_SHARED && 文件 == 书) 做(++*次);
      return SQLITE_OK;
    });
  };
  // A report without a query opens the book and stops: how often that asks.
  int 开库次数 = 0;
  {
    注入故障 数(每次要读([&](int n) { 开库次数 = n; }));
    EXPECT_EQ(五日报表("")->generate()->notice, "报表数据无法读取：没有查询语句。");
  }
  ASSERT_GT(开库次数, 0);
  // 规则 from the query on; the open goes through untouched.
  const auto 查询起 = [&](故障规则 规则) {
    auto 次 = std::make_shared<int>(0);
    return 故障规则([=](文件操作 操作, const QString& 文件, long long 级) {
      if (操作 == 文件操作::加锁 && 级 == SQLITE_LOCK_SHARED && 文件 == 书) ++*次;
      return *次 > 开库次数 ? 规则(操作, 文件, 级) : SQLITE_OK;
    });
  };
  struct 情形 {
    const char* 名;
    bool 先占住;
    std::function<故障规则()> 规则;
    QString 密码;
    QString 说明;  // empty: the rows are read
  };
  const 情形 表[] = {
      {"held for a moment", true, [&] { return 每次要读([&](int n) { if (n == 3) 放开(); }); }, 数据库密码(), ""},
      {"held throughout", true, nullptr, 数据库密码(), 被占用},
      {"taken between the open and the query", false,
       [&] { return 查询起(每次要读([&](int n) { if (n == 1) 占住(); })); }, 数据库密码(), 被占用},
      {"a read fails, then another program takes the book", false, [&] { return 查询起(读坏一次(书, 占住)); },
       数据库密码(), 被占用},
      {"a read fails on a sound book", false, [&] { return 查询起(读坏一次(书)); }, 数据库密码(),
       "报表数据无法读取：读取数据库文件 " + 名 + " 时出错。"},
      {"a wrong key", false, nullptr, "wrong", "报表数据无法读取：数据库文件 " + 名 + " 打不开（密码不对或文件已损坏）。"},
  };
  for (const 情形& c : 表) {
    SCOPED_TRACE(c.名);
    auto 报表 = 五日报表();
    报表->detailGrid()->recordset()->setConnectionString(连接串(c.密码));
    if (c.先占住) 占住();
    std::shared_ptr<const GeneratedReport> 结果;
    {
      std::optional<注入故障> 故障;
      if (c.规则) 故障.emplace(c.规则());
      结果 = 报表->generate();
    }
    const bool 还占着 = 占着;
    放开();
    EXPECT_EQ(结果->notice, c.说明);
    EXPECT_EQ(结果->rows.size(), c.说明.isEmpty() ? 3 : 0);
    if (c.先占住) {
      EXPECT_EQ(还占着, !c.说明.isEmpty());
    }
  }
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

// 100 mm paper with 5 mm margins, two columns together `宽` mm wide.
QByteArray 窄纸模板(double 宽) {
  return "TOLLVANE-REPORT 1\n[page]\npaper = 100x100\nmargins = 5, 5, 5, 5\n[grid]\n[column]\nfield = 日期\nwidth = 40\n"
         "[column]\nfield = 挂号\nwidth = " + QByteArray::number(宽 - 40) + "\n";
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
      // Saved as GBK: every Chinese text would print garbled.
      {"GBK", QStringEncoder("GBK").encode(QString::fromUtf8(读文件(模板源文件()))), "不是 UTF-8"},
      {"columns wider than the paper", 窄纸模板(91), "表格宽 91.0 毫米，超出纸张可用的 90.0 毫米"},
      {"grid moved off the paper", 窄纸模板(90).replace("[grid]\n", "[grid]\nleft = 0.5\n"), "超出纸张可用的 89.5 毫米"},
      {"a range of a field no column shows", 窄纸模板(90) + "[text]\ntext = {first:多普勒}\n", "字段“多普勒”不是任何一列的字段"},
  };
  ASSERT_TRUE(Report().loadFromData(窄纸模板(90)));  // exactly as wide as the paper fits
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    QFile::remove(路径);
    if (!c.内容.isNull()) { ASSERT_TRUE(写到文件(路径, c.内容)); }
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

// A full disk (here /dev/full, which takes no byte) must not pass for a saved PDF.
TEST_F(报表引擎测试, 写不下的PDF报失败) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(100)));
  auto 报表 = 五日报表();
  QString 错误;
  EXPECT_FALSE(saveReportAsPdf(*报表->generate(), "/dev/full", &错误));
  EXPECT_TRUE(错误.contains("/dev/full")) << 错误.toStdString();
}

// A save that cannot be written in full (here under a file-size limit, as on
// a disk that fills up) leaves an old file byte for byte and no
// new file, and says so.
TEST_F(报表引擎测试, 写到一半失败的PDF不动旧文件也不留下文件) {
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(100)));
  auto 报表 = 五日报表();
  const auto 结果 = 报表->generate();
  const QByteArray 旧内容 = QByteArray("%PDF-1.4 the old report\n").repeated(40);
  for (bool 有旧文件 : {true, false}) {
    SCOPED_TRACE(有旧文件);
    const QString 子目录 = 目录() + (有旧文件 ? "/有旧" : "/无旧");
    ASSERT_TRUE(QDir().mkpath(子目录));
    const QString pdf = 子目录 + "/五日报表.pdf";
    if (有旧文件) {
      QFile f(pdf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_EQ(f.write(旧内容), 旧内容.size());
    }
    {
      // No file may grow past 2 KiB: the PDF, far larger, fails part-way.
      文件大小上限 限(2048);
      QString 错误;
      EXPECT_FALSE(saveReportAsPdf(*结果, pdf, &错误));
      EXPECT_EQ(错误, "无法写入文件 " + pdf);
    }
    const QStringList 留下 = QDir(子目录).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (有旧文件) {
      EXPECT_EQ(留下, QStringList{"五日报表.pdf"});
      EXPECT_EQ(读文件(pdf), 旧内容);
    } else {
      EXPECT_TRUE(留下.isEmpty()) << 留下.join(' ').toStdString();
    }
  }
  // Without the limit the same save replaces the old file.
  QString 错误;
  ASSERT_TRUE(saveReportAsPdf(*结果, 目录() + "/有旧/五日报表.pdf", &错误)) << 错误.toStdString();
  EXPECT_TRUE(读文件(目录() + "/有旧/五日报表.pdf").startsWith("%PDF-1."));
  EXPECT_NE(读文件(目录() + "/有旧/五日报表.pdf"), 旧内容);
}

// The same through the whole-file write's limit, which needs no process
// limit: the disk fills at any byte of the PDF.
TEST_F(报表引擎测试, 满盘时PDF不动旧文件) {
  ASSERT_TRUE(存入一天(库, "2024-03-01", 一天(100)));
  auto 报表 = 五日报表();
  const auto 结果 = 报表->generate();
  const QString pdf = 目录() + "/五日报表.pdf";
  QString 错误;
  ASSERT_TRUE(saveReportAsPdf(*结果, 目录() + "/量.pdf", &错误)) << 错误.toStdString();
  const qint64 长 = QFileInfo(目录() + "/量.pdf").size();
  ASSERT_GT(长, 1000);
  ASSERT_TRUE(QFile::remove(目录() + "/量.pdf"));
  const QByteArray 旧内容 = "%PDF-1.4 the old report\n";
  ASSERT_TRUE(写到文件(pdf, 旧内容));
  for (qint64 限额 : {qint64(0), qint64(1), 长 / 2, 长 - 100}) {
    SCOPED_TRACE(限额);
    设置整体写入限额(限额);
    错误.clear();
    const bool 存了 = saveReportAsPdf(*结果, pdf, &错误);
    设置整体写入限额(-1);
    EXPECT_FALSE(存了);
    EXPECT_EQ(错误, "无法写入文件 " + pdf);
    EXPECT_EQ(读文件(pdf), 旧内容);
    EXPECT_EQ(QDir(目录()).entryList({"五日报表*"}, QDir::Files | QDir::Hidden), QStringList{"五日报表.pdf"});
  }
  设置整体写入限额(长 * 2);
  const bool 存了 = saveReportAsPdf(*结果, pdf, &错误);
  设置整体写入限额(-1);
  ASSERT_TRUE(存了) << 错误.toStdString();
  EXPECT_TRUE(读文件(pdf).startsWith("%PDF-1."));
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
  for (int d = 0; d < 91; ++d) ASSERT_TRUE(存入一天(库, QDate(2024, 1, 1).addDays(d).toString("yyyy-MM-dd"), 一天(d)));
  auto 报表 = 五日报表();
  报表->controlByName("单位")->asMemoBox()->setText("青山镇卫生院五日报表");
  报表->controlByName("制表")->asMemoBox()->setText("王会计");
  PrintViewer 查看器;
  查看器.resize(1270, 672);
  查看器.setReport(报表);
  查看器.show();
  查看器.start();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&查看器));
  ASSERT_EQ(查看器.pageCount(), 3);
  EXPECT_EQ(查看器.currentPage(), 1);
  EXPECT_EQ(查看器.findChild<QLabel*>("printViewerPageLabel")->text(), "/ 共 3 页");

  // Each way of paging: the page reached, and what may be pressed there.
  QSpinBox* 页码 = 查看器.pageBox();
  auto 输入页码 = [&](const QString& 文本) {
    页码->setFocus();
    QTest::keyClick(页码, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(页码, 文本);
    QTest::keyClick(页码, Qt::Key_Return);
  };
  struct 步 {
    const char* 名;
    std::function<void()> 做;
    int 页;
  };
  const QList<步> 步们 = {
      {"next", [&] { 查看器.nextPageAction()->trigger(); }, 2},
      {"last", [&] { 查看器.lastPageAction()->trigger(); }, 3},
      {"next at the end", [&] { 查看器.nextPageAction()->trigger(); }, 3},
      {"first", [&] { 查看器.firstPageAction()->trigger(); }, 1},
      {"previous at the start", [&] { 查看器.previousPageAction()->trigger(); }, 1},
      {"go to 2", [&] { 输入页码("2"); }, 2},
      {"go to 9: no such page", [&] { 输入页码("9"); }, 2},
      {"go to 3", [&] { 输入页码("3"); }, 3},
      {"previous", [&] { 查看器.previousPageAction()->trigger(); }, 2},
  };
  for (const 步& b : 步们) {
    SCOPED_TRACE(b.名);
    b.做();
    EXPECT_EQ(查看器.currentPage(), b.页);
    EXPECT_EQ(页码->value(), b.页);
    EXPECT_EQ(查看器.firstPageAction()->isEnabled(), b.页 > 1);
    EXPECT_EQ(查看器.previousPageAction()->isEnabled(), b.页 > 1);
    EXPECT_EQ(查看器.nextPageAction()->isEnabled(), b.页 < 3);
    EXPECT_EQ(查看器.lastPageAction()->isEnabled(), b.页 < 3);
  }

  // Zoom: the box always shows the zoom in percent.
  auto 显示的倍数 = [&] { return 查看器.zoomBox()->currentText(); };
  auto 百分数 = [&] { return QString("%1%").arg(qRound(查看器.zoomFactor() * 100)); };
  EXPECT_TRUE(查看器.fitWidthAction()->isChecked());
  EXPECT_EQ(显示的倍数(), 百分数());
  const double 适合宽度 = 查看器.zoomFactor();
  查看器.fitPageAction()->trigger();
  EXPECT_TRUE(查看器.fitPageAction()->isChecked());
  EXPECT_FALSE(查看器.fitWidthAction()->isChecked());
  EXPECT_LT(查看器.zoomFactor(), 适合宽度);  // a whole landscape page is less wide than the window
  EXPECT_EQ(显示的倍数(), 百分数());
  // Typed zooms: a percentage in the list or not, with or without '%'; others are ignored.
  struct 缩放 { const char* 输入; double 倍数; const char* 显示; };
  const 缩放 缩放们[] = {{"80", 0.8, "80%"}, {"big", 0.8, "80%"}, {"5%", 0.8, "80%"}, {"150%", 1.5, "150%"}};
  查看器.zoomBox()->lineEdit()->setFocus();
  for (const 缩放& z : 缩放们) {
    SCOPED_TRACE(z.输入);
    查看器.zoomBox()->lineEdit()->selectAll();
    QTest::keyClicks(查看器.zoomBox()->lineEdit(), z.输入);
    QTest::keyClick(查看器.zoomBox()->lineEdit(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(查看器.zoomFactor(), z.倍数);
    EXPECT_EQ(显示的倍数(), z.显示);
    EXPECT_FALSE(查看器.fitPageAction()->isChecked() || 查看器.fitWidthAction()->isChecked());
  }
  查看器.zoomInAction()->trigger();
  EXPECT_GT(查看器.zoomFactor(), 1.5);
  查看器.zoomOutAction()->trigger();
  查看器.zoomOutAction()->trigger();
  EXPECT_LT(查看器.zoomFactor(), 1.5);
  查看器.fitWidthAction()->trigger();
  EXPECT_DOUBLE_EQ(查看器.zoomFactor(), 适合宽度);
  EXPECT_EQ(显示的倍数(), 百分数());
  存截图(&查看器, "viewer.png");

  // A template that cannot be used still opens the viewer, with one page saying so.
  auto 坏的 = std::make_shared<Report>();
  坏的->loadFromFile(目录() + "/report.grf");
  查看器.setReport(坏的);
  查看器.start();
  EXPECT_EQ(查看器.pageCount(), 1);
  EXPECT_TRUE(查看器.generated()->notice.startsWith("报表模板无法使用：找不到模板文件"));
  存截图(&查看器, "viewer-bad.png");
}

// An ml.mdb keyed with a raw key: a password's key derivation would dominate
// a run that opens the file thousands of times.
const QString 原始密钥 = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

QString 快开库(const QString& 目录, int 天数) {
  const QString 路径 = 目录 + "/fast.mdb";
  sqlite3* 原库 = nullptr;
  const QByteArray 架构 = 读文件(源目录() + "/../resources/schema.sql");
  const QByteArray 键 = 原始密钥.toUtf8();
  if (sqlite3_open(路径.toUtf8().constData(), &原库) != SQLITE_OK ||
      sqlite3_key(原库, 键.constData(), 键.size()) != SQLITE_OK ||
      sqlite3_exec(原库, 架构.constData(), nullptr, nullptr, nullptr) != SQLITE_OK) {
    ADD_FAILURE() << sqlite3_errmsg(原库);
    sqlite3_close(原库);
    return QString();
  }
  sqlite3_close(原库);
  数据库连接 库;
  if (!库.打开数据库(路径, 原始密钥)) return QString();
  const QStringList 怪值 = {"abc", "", "99999999999.99", "-12.5", " 7 ", "1e300"};
  for (int d = 0; d < 天数; ++d) {
    QStringList 列 = 一天(d);
    列[d % 17] = 怪值[d % 怪值.size()];
    if (!存入一天(库, QDate(2024, 3, 1).addDays(d).toString("yyyy-MM-dd"), 列)) return QString();
  }
  return 路径;
}

TEST(模板读取, 数千个变异模板对着有数据的库排版并画出每一页) {
  QTemporaryDir 临时;
  const QString 库路径 = 快开库(临时.path(), 40);
  ASSERT_FALSE(库路径.isEmpty());
  // The template's own query takes the clock's month: 31 of the 40 days.
  设置固定时间(QDateTime(QDate(2024, 3, 10), QTime(9, 0)));
  const QByteArray 原文 = 读文件(模板源文件());
  ASSERT_FALSE(原文.isEmpty());
  // The shipped template fills its paper; on A3 an added or widened column still fits.
  const QByteArray 宽纸 = QByteArray(原文).replace("paper = A4", "paper = A3");
  QRandomGenerator 随机(20240310);
  const QList<QByteArray> 碎片 = {"[grid]", "[column]", "[memo]", "[page]", "[text]", "=", "\"", "'", "\n", "width = 0",
                                  "row-height = 1", "row-height = 1e308", "font = 1e9", "margins = 200,200,200,200",
                                  "paper = 50x2000", "rect = -2000,-2000,2000,2000", "sum = yes", "\xE4\xB8", "\0",
                                  "{page}", "text = {first:日期}{last:日期}{today}{pages}", "decimals = 10",
                                  "field = 没有这一列", "sql = select [日期] from [项目数据]", "pdf-name = ../{last:日期}",
                                  "type = number", "type = text", "totals = no"};
  int 可用 = 0, 不可用 = 0, 有行 = 0, 页数 = 0;
  QImage 画布(300, 220, QImage::Format_RGB32);
  QPainter 画(&画布);
  const QString 文件 = 临时.path() + "/report.grf";
  for (int i = 0; i < 3000; ++i) {
    const QByteArray& 底本 = i % 2 ? 宽纸 : 原文;
    const QList<QByteArray> 行们 = 底本.split('\n');
    QByteArray 变体;
    switch (i % 7) {
      case 0: {  // flip bytes
        变体 = 底本;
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
      case 5: {  // other numbers: tiny, huge, negative, a column wider than the paper
        static const QList<QByteArray> 数 = {"0", "0.1", "1", "3", "50", "300", "2000", "1e6", "-1", "7.25"};
        static const QRegularExpression 数字(R"(\d+(\.\d+)?)");
        for (const QByteArray& l : 行们) {
          QString 行 = QString::fromUtf8(l);
          if (行.contains('=') && !行.startsWith("paper") && !行.startsWith('#') && 随机.bounded(25) == 0)
            行.replace(数字, QString::fromLatin1(数[随机.bounded(数.size())]));
          变体 += 行.toUtf8() + '\n';
        }
        break;
      }
      case 6: {  // drop or repeat whole sections
        QList<QByteArray> 节;
        for (const QByteArray& l : 行们) {
          if (l.startsWith('[') || 节.isEmpty()) 节 << QByteArray();
          节.last() += l + '\n';
        }
        变体 = 节.takeFirst();
        for (const QByteArray& n : 节) {
          const int r = 随机.bounded(8);
          if (r == 0) continue;
          变体 += n;
          if (r == 1 && !n.startsWith("[page]") && !n.startsWith("[grid]") && !n.startsWith("[footer]")) 变体 += n;
        }
        break;
      }
      case 2:  // cut short
        变体 = 底本.left(随机.bounded(底本.size()));
        break;
      case 3: {  // splice in pieces
        变体 = 底本;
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
      报表.detailGrid()->recordset()->setConnectionString("Data Source=" + 库路径 + ";Jet OLEDB:Database Password=" +
                                                          connectionValue(原始密钥));
      const auto 结果 = 报表.generate();
      ASSERT_FALSE(结果->pages.isEmpty());
      if (!结果->rows.isEmpty()) ++有行;
      EXPECT_FALSE(结果->pdfName.contains('/'));
      for (int p = 0; p < 结果->pages.size(); ++p) {
        画布.fill(Qt::white);
        paintPage(画, *结果, p);
        ++页数;
      }
    } else {
      ++不可用;
      EXPECT_FALSE(报表.loadError().isEmpty());
      const auto 结果 = 报表.generate();
      ASSERT_EQ(结果->pages.size(), 1);
      paintPage(画, *结果, 0);
    }
  }
  设置固定时间(QDateTime());
  // The mutations must reach every road, or the test proves little.
  EXPECT_GT(可用, 250);
  EXPECT_GT(不可用, 500);
  EXPECT_GT(有行, 200);
  EXPECT_GT(页数, 可用);
}

// The shipped template prints the date and every column of the day row, in
// the row's order: amounts and totals with cents, 人次 whole, each summed.
TEST(五日报表版式, 模板按日行的次序印出每一列) {
  const ParseResult 模板 = parseTemplate(读文件(模板源文件()));
  ASSERT_TRUE(模板.ok) << 模板.error.toStdString();
  const QVector<ColumnSpec>& 列们 = 模板.tmpl.grid.columns;
  QStringList 字段, 期望字段{QString::fromUtf8(日期列.字段)};
  for (const ColumnSpec& 列 : 列们) 字段 << 列.field;
  for (const 日数据列& 列 : 日数据各列) 期望字段 << QString::fromUtf8(列.字段);
  ASSERT_EQ(字段, 期望字段);
  EXPECT_EQ(列们[0].type, ColumnType::Text);
  for (const 日数据列& 列 : 日数据各列) {
    const ColumnSpec& 印 = 列们[int(列号(列.列)) + 1];
    SCOPED_TRACE(印.field.toStdString());
    EXPECT_EQ(印.type, ColumnType::Number);
    EXPECT_EQ(印.decimals, 列.种 == 列种::人次 ? 0 : 2);
    EXPECT_TRUE(印.summed);
  }
}

// The data set's reader finds each column by its header, wherever it stands;
// a header it cannot place in the day row gives no days rather than wrong ones.
TEST(十年数据, 按表头的列名读各列) {
  QTemporaryDir 目录;
  ASSERT_TRUE(目录.isValid());
  struct 情形 { const char* 名; QByteArray 文件; QList<QStringList> 期望; };
  QStringList 一天(17);
  一天[int(列号(日列::挂号))] = "1.5";
  一天[int(列号(日列::人次))] = "7";
  一天[int(列号(日列::西药))] = "2";
  一天[int(列号(日列::防疫收入))] = "0.25";
  一天[int(列号(日列::医疗收入合计))] = "1.5";
  一天[int(列号(日列::药品收入合计))] = "2";
  一天[int(列号(日列::医疗加药品总计收入))] = "3.5";
  一天[int(列号(日列::各项收入总合计))] = "3.75";
  const QList<情形> 情形们 = {
      {"shuffled, some columns absent", "防疫收入,人次,日期,西药,挂号\n0.25,7,2024-03-05,2,1.5\n",
       {QStringList{"2024-03-05"} + 一天}},
      {"a column the day row does not have", "日期,挂号,超声\n2024-03-05,1.5,9\n", {}},
      {"a total, which is computed, not read", "日期,挂号,医疗收入合计\n2024-03-05,1.5,9\n", {}},
      {"no date", "挂号,人次\n1.5,7\n", {}},
  };
  const QByteArray 原来 = qgetenv("TOLLVANE_TEST_DATA");
  qputenv("TOLLVANE_TEST_DATA", QFile::encodeName(目录.path()));
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    ASSERT_TRUE(写到文件(目录.path() + "/days-10y.csv", c.文件));
    EXPECT_EQ(十年各天(), QVector<QStringList>(c.期望.begin(), c.期望.end()));
  }
  if (原来.isNull()) qunsetenv("TOLLVANE_TEST_DATA");
  else qputenv("TOLLVANE_TEST_DATA", 原来);
}

// The ten-year data set as read rows, grouped by the first `前缀长` characters of the day.
std::map<QString, QVector<DataRow>> 按期分组(int 前缀长) {
  std::map<QString, QVector<DataRow>> 组;
  for (const QStringList& 天 : 十年各天()) 组[天[0].left(前缀长)].push_back(DataRow{天});
  return 组;
}

TEST(五日报表版式, 月和年的合计在A4横向上与其他格同样大小) {
  const ParseResult 模板 = parseTemplate(读文件(模板源文件()));
  ASSERT_TRUE(模板.ok) << 模板.error.toStdString();
  EXPECT_EQ(模板.tmpl.page.id, QPageSize::A4);
  EXPECT_TRUE(模板.tmpl.page.landscape);
  QTemporaryDir 临时;
  QPdfWriter 纸(临时.path() + "/量.pdf");
  纸.setResolution(600);
  const auto 月 = 按期分组(7), 年 = 按期分组(4);
  ASSERT_EQ(月.size(), 120u);
  ASSERT_EQ(年.size(), 10u);
  int 合计格 = 0;
  for (const auto* 组 : {&月, &年}) {
    for (const auto& [期, 行们] : *组) {
      SCOPED_TRACE(期.toStdString());
      GeneratedReport 报表;
      报表.tmpl = 模板.tmpl;
      报表.rows = 行们;
      报表.printedOn = QDate(2025, 1, 6);
      layoutReport(报表, {});
      if (!截图目录().isEmpty() && (期 == "2024-02" || 期 == "2024"))
        saveReportAsPdf(报表, 截图目录() + "/五日报表-" + 期 + ".pdf");
      for (const Page& 页 : 报表.pages)
        for (const PageItem& it : 页.items) {
          if (it.role != ItemRole::Cell && it.role != ItemRole::Total) continue;
          合计格 += it.role == ItemRole::Total;
          ASSERT_DOUBLE_EQ(paintedPointSize(it, &纸), it.font.pointSize) << it.text.toStdString();
        }
    }
  }
  EXPECT_EQ(合计格, 130 * 18);
  // Ten years' totals may shrink, but only a little.
  GeneratedReport 十年;
  十年.tmpl = 模板.tmpl;
  十年.printedOn = QDate(2025, 1, 6);
  for (const auto& [期, 行们] : 年) 十年.rows += 行们;
  layoutReport(十年, {});
  if (!截图目录().isEmpty()) saveReportAsPdf(十年, 截图目录() + "/五日报表-十年.pdf");
  EXPECT_EQ(十年.totals.value(17), "31921933.87");
  for (const PageItem* it : 项目(十年.pages.last(), ItemRole::Total))
    EXPECT_GE(paintedPointSize(*it, &纸), 0.9 * it->font.pointSize) << it->text.toStdString();
}

// The shipped template with rows for two full pages: each page holds as many
// lines as fit above the footer, nothing printed or ruled reaches into the
// footer's band, and every row is printed once, whole, in order.
TEST(五日报表版式, 两整页的明细都不压到页脚且每行只印一次) {
  const ParseResult 模板 = parseTemplate(读文件(模板源文件()));
  ASSERT_TRUE(模板.ok) << 模板.error.toStdString();
  ASSERT_TRUE(模板.tmpl.footer.present);
  const int 每页 = 模板.tmpl.rowsPerPage();
  ASSERT_GE(每页, 2);
  GeneratedReport 报表;
  报表.tmpl = 模板.tmpl;
  报表.printedOn = QDate(2024, 3, 10);
  const int 行数 = 2 * 每页 - 1;  // and the totals line fills the second page
  for (int i = 0; i < 行数; ++i)
    报表.rows.push_back(DataRow{QStringList{QDate(2024, 1, 1).addDays(i).toString(Qt::ISODate)} + 一天(i + 1)});
  layoutReport(报表, {"某某卫生院", "admin"});
  ASSERT_EQ(报表.pages.size(), 2);

  const int 列数 = 报表.tmpl.grid.columns.size();
  const double 行高 = 报表.tmpl.grid.rowHeight;
  QVector<int> 印过(行数, 0);
  int 上一行 = -1;
  for (int p = 0; p < 报表.pages.size(); ++p) {
    SCOPED_TRACE(p);
    const Page& 页 = 报表.pages[p];
    const QVector<const PageItem*> 页脚 = 项目(页, ItemRole::Footer);
    ASSERT_EQ(页脚.size(), 1);
    const QRectF 页脚带 = 页脚[0]->rect;
    EXPECT_DOUBLE_EQ(页脚带.bottom(), 报表.paperMm().height() - 报表.tmpl.page.margins.bottom());
    EXPECT_DOUBLE_EQ(页脚带.height(), 报表.tmpl.footer.height);
    double 最低 = 0;
    for (const PageItem& it : 页.items) {
      if (it.role == ItemRole::Footer) continue;
      const double 底 = it.role == ItemRole::Rule ? std::max(it.line.y1(), it.line.y2()) : it.rect.bottom();
      EXPECT_LE(底, 页脚带.top() + 1e-9) << int(it.role) << " " << it.text.toStdString();
      最低 = std::max(最低, 底);
      if (it.role == ItemRole::Cell) {
        ASSERT_GE(it.row, 0);
        ASSERT_LT(it.row, 行数);
        EXPECT_EQ(it.text, cellText(报表.tmpl.grid.columns[it.column], 报表.rows[it.row].texts[it.column]));
        ++印过[it.row];
        if (it.column == 0) {
          EXPECT_EQ(it.row, 上一行 + 1);
          上一行 = it.row;
        }
      }
    }
    // A full page: one line more would not have fit above the footer.
    EXPECT_GT(最低 + 行高, 页脚带.top() + 1e-9);
    EXPECT_EQ(项目(页, ItemRole::Total).isEmpty(), p == 0);
  }
  for (int i = 0; i < 行数; ++i) EXPECT_EQ(印过[i], 列数) << "row " << i;
}

TEST(引擎字段, 文本和文件名取首末行或程序给的范围与时钟而程序的文本照印) {
  const QByteArray 文本 = QByteArray(小模板).replace("[grid]",
      "[text]\nrect = 0, 0, 90, 5\ntext = {first:日期} 至 {last:日期}\n"
      "[text]\nrect = 0, 0, 90, 5\ntext = {today}：{month-first}…{month-last}，第 {page}/{pages} 页\n"
      "[text]\nrect = 0, 0, 90, 5\ntext = {未知} {page {pages} {} {first:日期\n"
      "[grid]").replace("margins = 5, 5, 5, 5", "margins = 5, 5, 5, 5\npdf-name = 报表_{first:日期}_{last:挂号}.pdf");
  const ParseResult 模板 = parseTemplate(文本);
  ASSERT_TRUE(模板.ok) << 模板.error.toStdString();
  struct 情形 {
    const char* 名;
    QVector<DataRow> 行们;
    FieldRange 范围;
    QDate 今天;
    QStringList 框;
    QString 文件名;
  };
  const QVector<DataRow> 两行 = {DataRow{{"2024-02-26", "1", "2"}}, DataRow{{"2024-03-25", "3/4", "5"}}};
  const FieldRange 期间{"日期", "2024-02-20", "2024-03-31"};
  const QList<情形> 情形们 = {
      {"rows", 两行, {}, QDate(2024, 2, 10),
       {"{today}", "制表：", "2024-02-26 至 2024-03-25", "2024-02-10：2024-02-01…2024-02-29，第 1/1 页",
        "{未知} {page 1 {} {first:日期"},
       "报表_2024-02-26_3_4.pdf"},
      {"no rows", {}, {}, QDate(2023, 12, 31),
       {"{today}", "制表：", "", "2023-12-31：2023-12-01…2023-12-31，第 1/1 页", "{未知} {page 1 {} {first:日期"},
       "报表.pdf"},
      // The range wins over the rows for its own field only.
      {"a range of 日期 wider than the rows", 两行, 期间, QDate(2024, 2, 10),
       {"{today}", "制表：", "2024-02-20 至 2024-03-31", "2024-02-10：2024-02-01…2024-02-29，第 1/1 页",
        "{未知} {page 1 {} {first:日期"},
       "报表_2024-02-20_3_4.pdf"},
      {"a range of 日期 and no rows", {}, 期间, QDate(2024, 2, 10),
       {"{today}", "制表：", "2024-02-20 至 2024-03-31", "2024-02-10：2024-02-01…2024-02-29，第 1/1 页",
        "{未知} {page 1 {} {first:日期"},
       "报表.pdf"},
      {"a range of another field", 两行, {"人次", "1", "9"}, QDate(2024, 2, 10),
       {"{today}", "制表：", "2024-02-26 至 2024-03-25", "2024-02-10：2024-02-01…2024-02-29，第 1/1 页",
        "{未知} {page 1 {} {first:日期"},
       "报表_2024-02-26_3_4.pdf"},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.名);
    GeneratedReport 报表;
    报表.tmpl = 模板.tmpl;
    报表.rows = c.行们;
    报表.range = c.范围;
    报表.printedOn = c.今天;
    layoutReport(报表, {"{today}"});  // the memo box holds what the program set
    EXPECT_EQ(页上文本(报表.pages[0], ItemRole::Box), c.框.join('|'));
    EXPECT_EQ(报表.pdfName, c.文件名);
  }
  EXPECT_EQ(expandQueryFields("#{month-first}#{month-last}#{today}{page}", QDate(2024, 2, 29)),
            "#2024-02-01#2024-02-29#2024-02-29{page}");
}

// The range goes with the query it was given with: a query set without one,
// or a template loaded again, prints the days read once more.
TEST_F(报表引擎测试, 程序给的期间随它的查询印出) {
  for (const char* 日 : {"2024-03-05", "2024-03-07"}) ASSERT_TRUE(存入一天(库, 日, 一天(1)));
  const QString 语句 = "select * from [项目数据] where [日期]>=#2024/3/1# and [日期]<=#2024/3/31# order by [日期]";
  auto 报表 = 五日报表(语句);
  Recordset* 记录 = 报表->detailGrid()->recordset();
  记录->setQuerySql(语句, {"日期", "2024-03-01", "2024-03-31"});
  auto 结果 = 报表->generate();
  EXPECT_TRUE(页上文本(结果->pages[0], ItemRole::Box).split('|').contains("2024-03-01 至 2024-03-31"));
  EXPECT_EQ(结果->pdfName, "五日报表_2024-03-01_2024-03-31.pdf");
  EXPECT_EQ(结果->rows.size(), 2);

  记录->setQuerySql(语句);
  结果 = 报表->generate();
  EXPECT_TRUE(页上文本(结果->pages[0], ItemRole::Box).split('|').contains("2024-03-05 至 2024-03-07"));

  记录->setQuerySql(语句, {"日期", "2024-03-01", "2024-03-31"});
  ASSERT_TRUE(报表->loadFromFile(模板源文件()));
  EXPECT_TRUE(报表->detailGrid()->recordset()->queryRange().field.isEmpty());
}

TEST_F(报表引擎测试, 没有给查询时模板自己的查询列出时钟的这个月) {
  for (const char* 日 : {"2024-01-31", "2024-02-01", "2024-02-29", "2024-03-01", "2024-03-31", "2024-04-01"})
    ASSERT_TRUE(存入一天(库, 日, 一天(1)));
  struct 情形 { QDate 今天; QStringList 日期; QString 范围; };
  const QList<情形> 情形们 = {
      {QDate(2024, 2, 10), {"2024-02-01", "2024-02-29"}, "2024-02-01 至 2024-02-29"},
      {QDate(2024, 3, 31), {"2024-03-01", "2024-03-31"}, "2024-03-01 至 2024-03-31"},
      {QDate(2024, 5, 1), {}, ""},
  };
  for (const 情形& c : 情形们) {
    SCOPED_TRACE(c.今天.toString().toStdString());
    置今天(c.今天.year(), c.今天.month(), c.今天.day());
    Report 报表;
    ASSERT_TRUE(报表.loadFromFile(模板源文件()));
    报表.detailGrid()->recordset()->setConnectionString(连接串(数据库密码()));
    const auto 结果 = 报表.generate();
    EXPECT_TRUE(结果->notice.isEmpty()) << 结果->notice.toStdString();
    QStringList 日期;
    for (const DataRow& r : 结果->rows) 日期 << r.texts[0];
    EXPECT_EQ(日期, c.日期);
    // Under the title: the first and last day printed.
    EXPECT_TRUE(页上文本(结果->pages[0], ItemRole::Box).split('|').contains(c.范围));
  }
}

}  // namespace
