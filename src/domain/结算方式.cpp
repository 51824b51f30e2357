/*
 * Reads the settlement mode from two keys of 1021.ini in the program folder, works out the period
 * that holds a given day, and writes the select of that period's rows in date order.
 */
#include "domain/结算方式.h"

#include "platform/system/系统.h"

const QString 配置节 = QStringLiteral("系统配置");
const QString 键_25号结算 = QStringLiteral("默认显示方式1");
const QString 键_月末结算 = QStringLiteral("默认显示方式2");

QString 配置文件路径() { return 程序目录() + QStringLiteral("\\1021.ini"); }

bool 默认显示方式已设置(const QString& 键) { return 读配置项(配置文件路径(), 配置节, 键) == QLatin1String("1"); }

结算方式键 读取结算方式键() { return {默认显示方式已设置(键_25号结算), 默认显示方式已设置(键_月末结算)}; }

结算方式 生效结算方式(const 结算方式键& 键) {
  if (键.二十五号结算) return 结算方式::二十五号结算;
  if (键.月末结算) return 结算方式::月末结算;
  return 结算方式::未设置;
}

结算方式 读取结算方式() { return 生效结算方式(读取结算方式键()); }

// For 2024-12-10, 25号结算 gives 2024-11-26 to 2024-12-25; for 2024-12-28, 2024-12-26 to 2025-1-25;
// 月末结算 for 2024-2-10 gives 2024-2-1 to 2024-2-29.
结算期 取结算期(结算方式 方式, const QDate& 今天) {
  const int d = 今天.day(), m = 今天.month(), y = 今天.year();
  switch (方式) {
    case 结算方式::二十五号结算:
      if (d > 25) return {QDate(y, m, 26), m == 12 ? QDate(y + 1, 1, 25) : QDate(y, m + 1, 25)};
      return {m == 1 ? QDate(y - 1, 12, 26) : QDate(y, m - 1, 26), QDate(y, m, 25)};
    case 结算方式::月末结算:
      return {QDate(y, m, 1), QDate(y, m, 今天.daysInMonth())};
    case 结算方式::未设置:
      break;
  }
  // 未设置 leaves both dates invalid, which 取结算期语句 turns into an empty statement.
  return {};
}

namespace {
// Unpadded, as the statements have always been written: 2024-3-5.
QString 日文本(const QDate& 日) { return QStringLiteral("%1-%2-%3").arg(日.year()).arg(日.month()).arg(日.day()); }
}  // namespace

QString 取结算期语句(结算方式 方式, const QDate& 今天) {
  const 结算期 期 = 取结算期(方式, 今天);
  if (!期.首日.isValid()) return QString();
  return 取日期范围语句(日文本(期.首日), 日文本(期.末日));
}

QString 取日期范围语句(const QString& 首日, const QString& 末日) {
  // The day texts go between # signs unquoted, so callers must pass texts Jet reads as dates.
  return QStringLiteral("select * from [项目数据] where [日期]>=#") + 首日 + QStringLiteral("# and [日期]<=#") + 末日 +
         QStringLiteral("#order by [日期]");
}

// Today comes from 取现行时间, which the benches pin with 设置固定时间.
QString 取25号结算语句() { return 取结算期语句(结算方式::二十五号结算, 取现行时间().date()); }

QString 取月末结算语句() { return 取结算期语句(结算方式::月末结算, 取现行时间().date()); }
