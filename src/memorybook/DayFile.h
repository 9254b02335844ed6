#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

/// The texts of the recorder's plain day file, "记忆_<yyyy-MM-dd>.txt": UTF-8 with a
/// byte-order mark, a framed title, then appended lines, until a rewrite replaces it whole.
namespace DayFile {

/// The file's name for a date key.
QString FileName(const QString& dateKey);
/// The framed title: rule, "          今日记忆 - <date>", rule, an empty line.
QString Header(const QString& dateKey);
/// The whole rewritten text: the title, one "NN. [type] content" line per entry, an empty
/// line, the rule, "  最后更新: <now>", the rule.
QString Rewritten(const QString& dateKey, const QStringList& typedLines, const QDateTime& now);

/// The file's bytes for `text`: the mark, then the text as UTF-8.
QByteArray Bytes(const QString& text);
/// `bytes` (a file's, or nothing) with one more line; a file without its mark gets one.
QByteArray Appended(const QByteArray& bytes, const QString& line);

} // namespace DayFile
