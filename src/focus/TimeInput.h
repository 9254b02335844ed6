#pragma once
#include <QString>

/// The rules of the focus timer's three time fields, as plain functions.
namespace TimeInput {

/// The text of a time field after an edit from `before` to `after`: of what the edit put in,
/// only ASCII digits are kept, and only as many as fit within `maxLength` characters; what it
/// took out stays out. Typed keys, input-method commits and pastes are all one edit.
QString Filter(const QString& before, const QString& after, int maxLength);

/// A field's number: 0 for an empty field, -1 for text that is not a whole number. Never throws.
int Parse(const QString& text);

/// The first failing rule's message for a duration, or "" when it may be counted down.
QString Validate(int hours, int minutes, int seconds);

/// A time part as two digits ("07").
QString TwoDigits(int value);

} // namespace TimeInput
