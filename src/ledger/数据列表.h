#pragma once
// The date-range statements that every listing of day rows uses.

#include <QString>

QString 取日期范围语句(const QString& 首日, const QString& 末日);
// The settlement period that holds today (the clock's date).
QString 取25号结算语句();
QString 取月末结算语句();
