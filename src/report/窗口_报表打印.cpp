#include "report/窗口_报表打印.h"

#include <QGuiApplication>
#include <QScreen>

#include "domain/日数据.h"
#include "domain/结算方式.h"
#include "platform/database/数据库连接.h"
#include "platform/reportengine/printviewer.h"
#include "platform/reportengine/report.h"
#include "platform/system/系统.h"
#include "platform/system/设置.h"
#include "app/全局状态.h"

using reportengine::Report;

QString 五日报表连接串(const QString& 目录) {
  // A ';' or a quote in the folder or the password would cut the string short.
  const QString 密码 = reportengine::connectionValue(数据库密码());
  return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Jet OLEDB:Database Password=") + 密码 +
         QStringLiteral(";User ID=Admin;Data Source=") +
         reportengine::connectionValue(目录 + QStringLiteral("\\\\ml.mdb")) +
         QStringLiteral(";Mode=Share Deny None;Extended Properties=;Jet OLEDB:System database=;"
                        "Jet OLEDB:Registry Path=;Jet OLEDB:Database Password=") +
         密码 +
         QStringLiteral(";Jet OLEDB:Engine Type=5;Jet OLEDB:Database Locking Mode=1;"
                        "Jet OLEDB:Global Partial Bulk Ops=2;Jet OLEDB:Global Bulk Transactions=1;"
                        "Jet OLEDB:New Database Password=;Jet OLEDB:Create System Database=False;"
                        "Jet OLEDB:Encrypt Database=False;Jet OLEDB:Don't Copy Locale on Compact=False;"
                        "Jet OLEDB:Compact Without Replica Repair=False;Jet OLEDB:SFP=False");
}

bool 选择五日报表语句(QString* 语句, 结算期* 期间) {
  const 全局状态& 状态 = 全局();
  if (状态.按查询打印 == 1) {
    *语句 = 状态.上次查询语句;
    if (期间) *期间 = {状态.上次查询首日, 状态.上次查询末日};
    return true;
  }
  const 结算方式 方式 = 生效结算方式({状态.打印按25号结算, 状态.打印按月末结算});
  const QDate 今天 = 取现行时间().date();
  const QString 期语句 = 取结算期语句(方式, 今天);
  if (期语句.isEmpty()) return false;
  *语句 = 期语句;
  if (期间) *期间 = 取结算期(方式, 今天);
  return true;
}

namespace {

// The one report object of the run, made on its first use.
std::shared_ptr<Report> 报表对象() {
  auto& 持有者 = 全局().报表对象;
  if (!持有者) 持有者 = std::make_unique<报表对象持有者>();
  if (!持有者->对象) 持有者->对象 = std::make_shared<Report>();
  return 持有者->对象;
}

void 置备注框文本(Report& 报表, const QString& 名称, const QString& 文本) {
  // A missing box, or one that is no memo box, is left as the template has it.
  if (reportengine::Control* 控件 = 报表.controlByName(名称))
    if (reportengine::MemoBox* 备注框 = 控件->asMemoBox()) 备注框->setText(文本);
}

}  // namespace

void 填写报表表头() {
  const auto& 持有者 = 全局().报表对象;
  if (!持有者 || !持有者->对象) return;
  置备注框文本(*持有者->对象, QStringLiteral("单位"), 全局().用户单位名称 + QStringLiteral("五日报表"));
  置备注框文本(*持有者->对象, QStringLiteral("制表"), 全局().当前用户名);
}

窗口_报表打印::窗口_报表打印(QWidget* 父) : QDialog(父) {
  setObjectName(QStringLiteral("窗口_报表打印"));
  setWindowTitle(QStringLiteral("报表打印"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(1024, 720);

  打印显示器1 = new reportengine::PrintViewer(this);
  打印显示器1->setObjectName(QStringLiteral("打印显示器1"));
  打印显示器1->setGeometry(0, 0, 1016, 672);

  报表事件1 = new reportengine::ReportEventReceiver(this);
  报表事件1->setObjectName(QStringLiteral("报表事件1"));
  报表事件1->onInitialize = [] { 填写报表表头(); };

  生成五日报表();
}

void 窗口_报表打印::生成五日报表() {
  const QScreen* 屏幕 = screen() ? screen() : QGuiApplication::primaryScreen();
  setFixedSize(屏幕 ? 屏幕->geometry().width() : width(), height());
  move(0, 0);
  打印显示器1->setGeometry(0, 0, width() - 10, 672);

  const std::shared_ptr<Report> 报表 = 报表对象();
  报表->loadFromFile(本地路径(程序目录() + QStringLiteral("\\report.grf")));

  // A template that could not be loaded has no grid: the viewer says so.
  if (reportengine::DetailGrid* 明细 = 报表->detailGrid()) {
    明细->recordset()->setConnectionString(五日报表连接串(程序目录()));
    QString 语句;
    结算期 期间;
    if (选择五日报表语句(&语句, &期间)) {
      // The template's first and last day are the period's, whether or not
      // a day of it holds a row.
      reportengine::FieldRange 范围;
      if (期间.首日.isValid() && 期间.末日.isValid())
        范围 = {QString::fromUtf8(日期列.字段), 期间.首日.toString(QStringLiteral("yyyy-MM-dd")),
                期间.末日.toString(QStringLiteral("yyyy-MM-dd"))};
      明细->recordset()->setQuerySql(语句, 范围);
    }
  }

  报表->connectEvents(报表事件1);
  打印显示器1->setReport(报表);
  打印显示器1->start();
}
