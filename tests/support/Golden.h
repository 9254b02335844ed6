#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace TestSupport {

/// Golden files: every `*.in` fixture of a folder is a row. `produce` turns a fixture's text
/// into output, which must equal the reference `<name>.out` beside it. A mismatch writes
/// `<name>.out.fail` with the output and adds a line diff to `report`; with VELMORA_BLESS=1
/// set, the references are rewritten instead.
struct GoldenResult {
    int rows = 0;
    QStringList failures;
    QString report;
};
GoldenResult RunGolden(const QString& folder, const std::function<QString(const QString& input)>& produce);

/// A short line diff of two texts (the first lines that differ, with line numbers).
QString LineDiff(const QString& expected, const QString& actual, int maxLines = 20);

} // namespace TestSupport
