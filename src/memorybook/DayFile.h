#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

/// The plain day file of the recorder, "记忆_<yyyy-MM-dd>.txt": UTF-8 with a byte-order mark,
/// a framed title, then appended lines, until a rewrite replaces it whole. Both appends and
/// rewrites go through the durable file writer, so a failed write leaves the old file.
namespace DayFile {

/// The file's name for a date key.
QString FileName(const QString& dateKey);
/// The framed title: rule, "          今日记忆 - <date>", rule, an empty line.
QString Header(const QString& dateKey);
/// The whole rewritten text: the title, one "NN. [type] content" line per entry, an empty
/// line, the rule, "  最后更新: <now>", the rule.
QString Rewritten(const QString& dateKey, const QStringList& typedLines, const QDateTime& now);

/// Appends one line (creating the file, with its mark, when missing).
bool Append(const QString& path, const QString& line, QString* error);
/// Replaces the file with `text` (the mark is added).
bool Replace(const QString& path, const QString& text, QString* error);

} // namespace DayFile
