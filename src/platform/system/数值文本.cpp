#include "platform/system/数值文本.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

double 文本到数值(const QString& 文本) {
  static const QRegularExpression 十进制(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  if (!十进制.match(文本).hasMatch()) return 0.0;
  bool ok = false;
  const double v = 文本.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

QString 数值到文本(double 值) {
  if (!std::isfinite(值)) return QStringLiteral("0");
  // At most 10 decimals and at most 15 significant digits: the digits beyond
  // those are the double's own noise (1234567.891 would show as
  // 1234567.8910000001, 99999999.99 + 95.8 as 100000095.7899999917).
  int 小数位 = 10;
  if (值 != 0) 小数位 = std::clamp(15 - (int(std::floor(std::log10(std::abs(值)))) + 1), 0, 10);
  QString t = QString::number(值, 'f', 小数位);
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}
