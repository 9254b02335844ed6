/*
 * Runs a conversion over the fixtures of a folder and compares its output with stored references.
 * Fixtures are visited in name order, so reports come out in a stable order. In bless mode the
 * output becomes the reference and nothing is compared.
 */
#include "support/Golden.h"
#include <QDir>
#include <QFile>

namespace TestSupport {

namespace {
QString ReadText(const QString& path) {
    QFile f(path);
    // A file that can't be opened reads as empty text, so a missing reference shows up as a
    // mismatch for output that isn't empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
void WriteText(const QString& path, const QString& text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(text.toUtf8());
}
} // namespace

// Compares by position and doesn't realign: after one inserted line, the lines that follow usually
// differ too.
QString LineDiff(const QString& expected, const QString& actual, int maxLines) {
    const QStringList a = expected.split(QLatin1Char('\n'));
    const QStringList b = actual.split(QLatin1Char('\n'));
    QString out;
    int shown = 0;
    for (qsizetype i = 0; i < std::max(a.size(), b.size()) && shown < maxLines; ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<none>");
        const QString y = i < b.size() ? b[i] : QStringLiteral("<none>");
        if (x == y)
            continue;
        // Filling in both texts with one arg call keeps a "%3" inside the first from being taken
        // for a placeholder.
        out += QStringLiteral("  line %1\n  - %2\n  + %3\n").arg(i + 1).arg(x, y);
        ++shown;
    }
    return out;
}

GoldenResult RunGolden(const QString& folder, const std::function<QString(const QString&)>& produce) {
    GoldenResult result;
    const bool bless = qEnvironmentVariableIntValue("VELMORA_BLESS") == 1;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*.in")}, QDir::Files, QDir::Name)) {
        ++result.rows;
        const QString input = ReadText(dir.filePath(name));
        // Drops the three characters of ".in": "a.in" becomes "a.out".
        const QString reference = dir.filePath(name.chopped(3) + QStringLiteral(".out"));
        const QString actual = produce(input);
        if (bless) {
            WriteText(reference, actual);
            continue;
        }
        const QString expected = ReadText(reference);
        if (expected == actual) {
            // Clears the output left by an earlier failed run.
            QFile::remove(reference + QStringLiteral(".fail"));
            continue;
        }
        WriteText(reference + QStringLiteral(".fail"), actual);
        result.failures.append(name);
        result.report += name + QStringLiteral(":\n") + LineDiff(expected, actual);
    }
    return result;
}

} // namespace TestSupport
