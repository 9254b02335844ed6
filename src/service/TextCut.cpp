/*
 * Left and Excerpt both cut through SafeEnd, which also clamps the position, so a negative length
 * yields an empty cut.
 */
#include "service/TextCut.h"

namespace DeepSeek::TextCut {

qsizetype SafeEnd(const QString& text, qsizetype pos) {
    if (pos <= 0 || pos >= text.size())
        return qBound(qsizetype(0), pos, text.size());
    // With a pair at units 3 and 4, a cut at 4 becomes 3.
    return text.at(pos - 1).isHighSurrogate() && text.at(pos).isLowSurrogate() ? pos - 1 : pos;
}

QString Left(const QString& text, qsizetype length) {
    return text.left(SafeEnd(text, length));
}

QString Excerpt(const QString& text, qsizetype length, const QString& ellipsis) {
    return text.size() > length ? Left(text, length) + ellipsis : text;
}

} // namespace DeepSeek::TextCut
