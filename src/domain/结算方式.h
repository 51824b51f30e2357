#pragma once
// The settlement mode kept in 1021.ini, and the period it gives for a day.

#include <QDate>
#include <QString>

enum class 结算方式 { 二十五号结算, 月末结算, 未设置 };

QString 配置文件路径();
extern const QString 配置节;
extern const QString 键_25号结算;
extern const QString 键_月末结算;

// A key counts as set only when it reads exactly "1".
bool 默认显示方式已设置(const QString& 键);

// The two keys as stored; both may read "1".
struct 结算方式键 {
  bool 二十五号结算 = false;
  bool 月末结算 = false;
};
结算方式键 读取结算方式键();
// 25号结算 wins when both keys are set.
结算方式 生效结算方式(const 结算方式键& 键);
结算方式 读取结算方式();

// The first and last day of the period holding 今天; invalid dates when unset.
struct 结算期 {
  QDate 首日;
  QDate 末日;
};
结算期 取结算期(结算方式 方式, const QDate& 今天);
// The days of the period holding 今天, in date order; empty when unset.
QString 取结算期语句(结算方式 方式, const QDate& 今天);

// The rows between two day texts (Jet date literals), in date order.
QString 取日期范围语句(const QString& 首日, const QString& 末日);
// The settlement period that holds today (the clock's date).
QString 取25号结算语句();
QString 取月末结算语句();
