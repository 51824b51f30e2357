#pragma once
// Amount texts and numbers: one reading for the ledger's sums and the report.

#include <QString>

// A plain decimal number gives its value; anything else (empty, letters, a
// second point) gives 0. Never fails.
double 文本到数值(const QString& 文本);
// The decimal text of the value, rounded to at most 10 decimals and 15
// significant digits, without trailing zeros or an exponent: 30.5, 0.3, 0.
QString 数值到文本(double 值);
