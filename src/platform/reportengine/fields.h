#pragma once
// Engine fields: values from the data and the clock that a template writes
// as {name} or {name:argument} in its texts, its PDF name and its query.

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace reportengine {

// Replaces every {name} and {name:argument} for which `value` gives a text;
// the others stay as written.
QString replaceFields(const QString& text,
                      const std::function<std::optional<QString>(const QString& name, const QString& argument)>& value);

// The record-set fields that {first:FIELD} and {last:FIELD} name in a text.
QStringList dataFieldsNamed(const QString& text);

// Clock fields: {today} (yyyy-MM-dd), {month-first} and {month-last} (the
// first and last day of today's month). Empty for any other name.
std::optional<QString> clockField(const QString& name, const QDate& today);

// The query with its clock fields replaced.
QString expandQueryFields(const QString& sql, const QDate& today);

}  // namespace reportengine
