#pragma once
#include <QString>

/// The two cleaners of chat text.
namespace DeepSeek::TextCleaning {

/// Runs of spaces and tabs become one space, the ends are trimmed, and line breaks and the
/// invisible or wide spaces are deleted: a reply's line breaks vanish.
QString TrimWhitespace(const QString& text);
/// Keeps letters and digits, the ideographs U+4E00 to U+9FFF and "。，！？"; drops the rest.
QString CleanSpecialCharacters(const QString& text);

} // namespace DeepSeek::TextCleaning
