#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace Drive {

/// One parsed line of a driver script. Words (keys, paths, names, scenes, files) are in
/// `words`, numbers in `numbers` and a TEXT argument (written as a JSON string) in `text`,
/// each in the order the line gives them. A command whose last part has forms of its own
/// (`platform`) gets that part as written in `text`.
struct ScriptLine {
    int number = 0;  ///< 1-based line number
    QString command; ///< empty for a blank line or a comment (`# ...`)
    QStringList words;
    QList<double> numbers;
    QString text;
};

/// Parses one line against the table of commands; false with the reason in `error`.
bool ParseLine(const QString& source, int number, ScriptLine& out, QString* error);

/// The names of every command the grammar knows.
QStringList CommandNames();

} // namespace Drive
