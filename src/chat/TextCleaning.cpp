#include "chat/TextCleaning.h"

namespace DeepSeek::TextCleaning {

namespace {
// The line breaks and the invisible or wide spaces a reply loses.
bool Invisible(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x1680 || c == 0x180E ||
           (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000 || c == 0xFEFF;
}
} // namespace

QString TrimWhitespace(const QString& text) {
    // In one pass over the trimmed text: a run of spaces and tabs counts as one space, and
    // the run is whole before the invisible characters go, so "a \u200B b" keeps two. A
    // typed piece is cleaned on every frame and most need nothing: those are handed back.
    const QStringView trimmed = QStringView(text).trimmed();
    bool changes = trimmed.size() != text.size();
    for (qsizetype i = 0; i < trimmed.size() && !changes; ++i) {
        const char16_t c = trimmed[i].unicode();
        changes =
            c == u'\t' || Invisible(c) ||
            (c == u' ' && i + 1 < trimmed.size() && (trimmed[i + 1] == u' ' || trimmed[i + 1] == u'\t'));
    }
    if (!changes)
        return text;
    QString out;
    out.reserve(trimmed.size());
    bool inRun = false;
    for (const QChar ch : trimmed) {
        const char16_t c = ch.unicode();
        if (c == u' ' || c == u'\t') {
            if (!inRun)
                out += QLatin1Char(' ');
            inRun = true;
            continue;
        }
        inRun = false;
        if (!Invisible(c))
            out += ch;
    }
    return out;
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
