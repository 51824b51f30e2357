/*
 * Turns decimal texts into exact scaled integers and back, and adds them. Every value stays within
 * ±定点上限, so the ledger's totals neither overflow nor round through floating point.
 */
#include "platform/system/数值文本.h"

#include <algorithm>

namespace {

// 十的幂[k] is 10^k, the unit of a value with k decimals.
constexpr qint64 十的幂[定点最多小数位 + 1] = {1,         10,         100,         1000,         10000,       100000,
                                              1000000,   10000000,   100000000,   1000000000,   10000000000};

qint64 限定(qint64 v) { return std::clamp(v, -定点上限, 定点上限); }

int 数字值(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : -1; }

}  // namespace

qint64 文本到定点(const QString& 文本, int 小数位) {
  小数位 = std::clamp(小数位, 0, 定点最多小数位);
  const qint64 单位 = 十的幂[小数位];
  const int n = int(文本.size());
  int i = 0;
  bool 负 = false;
  if (i < n && (文本[i] == QLatin1Char('+') || 文本[i] == QLatin1Char('-'))) 负 = 文本[i++] == QLatin1Char('-');

  // The whole part, held at the bound once it passes it.
  qint64 整 = 0;
  bool 过大 = false;
  int 数字数 = 0;
  for (int d; i < n && (d = 数字值(文本[i])) >= 0; ++i, ++数字数) {
    if (过大) continue;
    // Once 整*10+d would pass 定点上限/单位, 整 stops growing, so 整*单位 cannot overflow. Digits are still
    // counted, so the rest of the text is still checked.
    if (整 > (定点上限 / 单位 - d) / 10) 过大 = true;
    else 整 = 整 * 10 + d;
  }
  // The kept decimals, and the first one dropped, which decides the rounding.
  qint64 小 = 0;
  int 小数数 = 0, 舍去 = 0;
  if (i < n && 文本[i] == QLatin1Char('.')) {
    for (++i; i < n; ++i, ++数字数, ++小数数) {
      const int d = 数字值(文本[i]);
      if (d < 0) break;
      if (小数数 < 小数位) 小 = 小 * 10 + d;
      else if (小数数 == 小数位) 舍去 = d;
    }
  }
  // A stray character, or a text with no digit at all such as "." or "-", gives 0.
  if (i != n || 数字数 == 0) return 0;
  if (过大) return 负 ? -定点上限 : 定点上限;
  // Short decimals are scaled up: with 2 decimals, "1.5" has 小=5 and 小数数=1, so it becomes 50.
  小 *= 十的幂[小数位 - std::min(小数数, 小数位)];
  // "2.675" with 2 decimals: 整=2, 小=67, 舍去=5, so 200+67+1=268.
  const qint64 值 = std::min(整 * 单位 + 小 + (舍去 >= 5 ? 1 : 0), 定点上限);
  return 负 ? -值 : 值;
}

QString 定点到文本(qint64 值, int 小数位) {
  小数位 = std::clamp(小数位, 0, 定点最多小数位);
  值 = 限定(值);
  const qint64 单位 = 十的幂[小数位];
  const qint64 绝对 = 值 < 0 ? -值 : 值;
  QString t = 值 < 0 ? QStringLiteral("-") : QString();
  t += QString::number(绝对 / 单位);
  if (小数位 > 0) t += QLatin1Char('.') + QString::number(绝对 % 单位).rightJustified(小数位, QLatin1Char('0'));
  return t;
}

qint64 定点相加(qint64 a, qint64 b) { return 限定(限定(a) + 限定(b)); }

QString 分到文本(qint64 分) {
  QString t = 定点到文本(分, 2);
  while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  return t;
}

QString 金额合计(std::initializer_list<QString> 文本们) {
  qint64 和 = 0;
  for (const QString& t : 文本们) 和 = 定点相加(和, 文本到分(t));
  return 分到文本(和);
}
