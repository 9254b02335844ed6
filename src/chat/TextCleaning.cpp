#include "chat/TextCleaning.h"
#include <QRegularExpression>

namespace DeepSeek::TextCleaning {

QString TrimWhitespace(const QString& text) {
    if (text.isEmpty())
        return text;
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    static const QRegularExpression invisible(
        QStringLiteral("[\\r\\n\\x{00A0}\\x{1680}\\x{180E}\\x{2000}-\\x{200B}\\x{2028}\\x{2029}\\x{202F}"
                       "\\x{205F}\\x{3000}\\x{FEFF}]"));
    return QString(text).replace(spaces, QStringLiteral(" ")).trimmed().remove(invisible);
}

QString CleanSpecialCharacters(const QString& text) {
    if (text.isEmpty())
        return text;
    static const QString marks = QStringLiteral("。，！？");
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : char32_t(text.at(i).unicode());
        const qsizetype width = c > 0xFFFF ? 2 : 1;
        if (QChar::isLetterOrNumber(c) || (c >= 0x4E00 && c <= 0x9FFF) || marks.contains(text.at(i)))
            out += text.mid(i, width);
        i += width - 1;
    }
    return out;
}

} // namespace DeepSeek::TextCleaning
