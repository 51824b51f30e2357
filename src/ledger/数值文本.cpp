/*
 * Converts between decimal text and numbers: 文本到数值 reads a plain signed decimal, and anything else
 * gives 0; 数值到文本 writes at most ten decimals, with trailing zeros dropped.
 */
#include "ledger/数值文本.h"

#include <QRegularExpression>
#include <cmath>

double 文本到数值(const QString& 文本) {
  static const QRegularExpression 十进制(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
  // Exponents, spaces and empty text fail the pattern, so "1e5" reads as 0.
  if (!十进制.match(文本).hasMatch()) return 0.0;
  bool ok = false;
  const double v = 文本.toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0.0;
}

QString 数值到文本(double 值) {
  if (!std::isfinite(值)) return QStringLiteral("0");
  QString t = QString::number(值, 'f', 10);
  if (t.contains('.')) {
    while (t.endsWith('0')) t.chop(1);
    if (t.endsWith('.')) t.chop(1);
  }
  // A tiny negative such as -0.00000000001 prints as "-0.0000000000" and trims to "-0".
  if (t == QLatin1String("-0")) t = QStringLiteral("0");
  return t;
}
