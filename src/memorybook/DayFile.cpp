/*
 * Builds the day file's texts and bytes from its arguments alone and touches no file itself, so
 * the caller passes in the current content and stores the result.
 */
#include "memorybook/DayFile.h"

namespace DayFile {

namespace {
const QByteArray BOM = QByteArrayLiteral("\xEF\xBB\xBF");
QString Rule() {
    return QString(43, QChar(0x2550));
}
} // namespace

QString FileName(const QString& dateKey) {
    return QStringLiteral("记忆_") + dateKey + QStringLiteral(".txt");
}

QString Header(const QString& dateKey) {
    return Rule() + u'\n' + QStringLiteral("          今日记忆 - ") + dateKey + u'\n' + Rule() +
           QStringLiteral("\n\n");
}

QString Rewritten(const QString& dateKey, const QStringList& typedLines, const QDateTime& now) {
    QString text = Header(dateKey);
    // Numbers start at 1 and are padded to two digits, as "01. ". The entry is joined on after
    // arg(), so a "%1" inside it stays as typed.
    for (qsizetype i = 0; i < typedLines.size(); ++i)
        text += QStringLiteral("%1. ").arg(i + 1, 2, 10, QLatin1Char('0')) + typedLines[i] + u'\n';
    text += u'\n' + Rule() + u'\n';
    text += QStringLiteral("  最后更新: ") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + u'\n';
    text += Rule() + u'\n';
    return text;
}

QByteArray Bytes(const QString& text) {
    return BOM + text.toUtf8();
}

QByteArray Appended(const QByteArray& bytes, const QString& line) {
    QByteArray out = bytes.isEmpty() ? BOM : bytes;
    out += line.toUtf8() + '\n';
    return out;
}

} // namespace DayFile
