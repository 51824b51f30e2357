#pragma once
// Amount texts and numbers: one exact reading for the ledger's sums and the
// report. Money never passes through a binary fraction: a text is read as a
// whole number of units (cents for the ledger), rounded half up.

#include <QString>
#include <QtGlobal>
#include <initializer_list>

// The largest value, in units, that is read or summed; beyond it a value is
// held at this bound, so that no sum can overflow.
constexpr qint64 定点上限 = 999'999'999'999'999'999;
// The most decimals a value can be read with.
constexpr int 定点最多小数位 = 10;

// A plain decimal number (an optional sign, ASCII digits and at most one
// point) gives its value in units of 10^-小数位, rounded half up (四舍五入,
// away from zero for a negative number): with 2 decimals "2.675" gives 268,
// "1.005" 101. Anything else (empty, letters, blanks, a second point) gives
// 0. Never fails.
qint64 文本到定点(const QString& 文本, int 小数位);
// 值 units of 10^-小数位 with exactly that many decimals: "2.68", "-3.50", "12".
QString 定点到文本(qint64 值, int 小数位);
// a + b, held within ±定点上限.
qint64 定点相加(qint64 a, qint64 b);

// The ledger's amounts are read in cents.
inline qint64 文本到分(const QString& 文本) { return 文本到定点(文本, 2); }
// The text of a total in cents, without trailing zeros: 30.5, 0, 1446933.56.
QString 分到文本(qint64 分);
// The ledger's total of amount texts: each read in cents, added exactly.
QString 金额合计(std::initializer_list<QString> 文本们);
