/*
 * Fills engine fields into texts: replaceFields walks a text for {name} and {name:argument} and
 * asks a callback for each one, keeping whatever it declines as written. dataFieldsNamed reuses
 * that walk only to collect arguments, and expandQueryFields feeds it clockField.
 */
#include "platform/reportengine/fields.h"

namespace reportengine {

namespace {

// Only lowercase ASCII letters and '-' make a name, so "{Today}" or "{ x}" is never a field.
bool isNameChar(QChar c) { return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c == QLatin1Char('-'); }

}  // namespace

QString replaceFields(const QString& text,
                      const std::function<std::optional<QString>(const QString&, const QString&)>& value) {
  if (!text.contains(QLatin1Char('{'))) return text;
  QString out;
  out.reserve(text.size());
  int i = 0;
  const int n = text.size();
  while (i < n) {
    const int open = text.indexOf(QLatin1Char('{'), i);
    if (open < 0) break;
    out += QStringView(text).mid(i, open - i);
    int j = open + 1;
    while (j < n && isNameChar(text[j])) ++j;
    const QString name = text.mid(open + 1, j - open - 1);
    QString argument;
    // A name that runs to the end of the text has no closing brace; the j < n test also keeps
    // text[j] below in range.
    bool wellFormed = !name.isEmpty() && j < n;
    if (wellFormed && text[j] == QLatin1Char(':')) {
      const int close = text.indexOf(QLatin1Char('}'), j + 1);
      const int reopen = text.indexOf(QLatin1Char('{'), j + 1);
      // An argument may not hold '{': in "{a:b{c}" this candidate is dropped and the scan later
      // finds {c} on its own.
      wellFormed = close > j && (reopen < 0 || reopen > close);
      if (wellFormed) {
        argument = text.mid(j + 1, close - j - 1);
        j = close;
      }
    }
    wellFormed = wellFormed && text[j] == QLatin1Char('}');
    const std::optional<QString> v = wellFormed ? value(name, argument) : std::nullopt;
    if (v) {
      out += *v;
      i = j + 1;
    } else {
      out += QLatin1Char('{');
      // Only the '{' is emitted and the scan resumes just after it, so in "{{today}" the inner
      // field is still replaced.
      i = open + 1;
    }
  }
  out += QStringView(text).mid(i);
  return out;
}

QStringList dataFieldsNamed(const QString& text) {
  QStringList fields;
  // The callback always declines, so the rewritten text is discarded; duplicates and the empty
  // argument of "{first}" are kept.
  replaceFields(text, [&](const QString& name, const QString& argument) -> std::optional<QString> {
    if (name == QLatin1String("first") || name == QLatin1String("last")) fields << argument;
    return std::nullopt;
  });
  return fields;
}

std::optional<QString> clockField(const QString& name, const QDate& today) {
  if (name == QLatin1String("today")) return today.toString(QStringLiteral("yyyy-MM-dd"));
  if (name == QLatin1String("month-first"))
    return QDate(today.year(), today.month(), 1).toString(QStringLiteral("yyyy-MM-dd"));
  if (name == QLatin1String("month-last"))
    return QDate(today.year(), today.month(), today.daysInMonth()).toString(QStringLiteral("yyyy-MM-dd"));
  return std::nullopt;
}

QString expandQueryFields(const QString& sql, const QDate& today) {
  // Only clock names are replaced; {page} or {first:...} in a query stay as written.
  return replaceFields(sql, [&](const QString& name, const QString&) { return clockField(name, today); });
}

}  // namespace reportengine
