/*
 * Cuts text without halving surrogate pairs and fills numbered placeholders. Cut and Mid share one
 * test for a position inside a pair. FormatList walks the pattern once and hands each valid
 * placeholder to Render, which chooses the output by the type the argument was stored as.
 */
#include "platform/Text.h"
#include <charconv>

namespace Platform::Text {

namespace {

// `at` lies between two units; the start and end of the text are never inside a pair, and testing
// them first keeps both reads in range.
bool SplitsPair(const QString& s, qsizetype at) {
    return at > 0 && at < s.size() && s.at(at - 1).isHighSurrogate() && s.at(at).isLowSurrogate();
}

// The type must stay as given: 0.7f widened to double would print 0.699999988079071.
template <class T> QString Shortest(T v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, qsizetype(res.ptr - buf));
}

/// The digits after a one-letter format ("F2" -> 2), or `fallback` when there are none.
int Precision(QStringView spec, int fallback) {
    bool ok = false;
    const int n = spec.mid(1).toInt(&ok);
    return ok && n >= 0 && n < 100 ? n : fallback;
}

QString Render(const FormatArg& arg, QStringView spec) {
    const QChar kind = spec.isEmpty() ? QChar() : spec.at(0).toUpper();
    return std::visit(
        [&](const auto& v) -> QString {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, QString>) {
                return v;
            } else if constexpr (std::is_same_v<V, QDateTime>) {
                return spec.isEmpty() ? v.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v.toString(spec);
            } else {
                // Tested before the integer case, so whole numbers take decimals too: 5 with "F1"
                // gives "5.0".
                if (kind == u'F')
                    return QString::number(double(v), 'f', Precision(spec, 2));
                if constexpr (std::is_same_v<V, qint64>) {
                    if (kind == u'D') {
                        // The sign comes off before padding, so the width counts digits only: -5
                        // with "D3" gives "-005".
                        const QString digits = QString::number(v < 0 ? -v : v);
                        const auto width = qsizetype(Precision(spec, 0));
                        return (v < 0 ? QStringLiteral("-") : QString()) + digits.rightJustified(width, u'0');
                    }
                    return QString::number(v);
                } else {
                    return Shortest(v);
                }
            }
        },
        arg.value);
}

} // namespace

QString Cut(const QString& s, qsizetype maxUnits) {
    if (maxUnits <= 0)
        return {};
    if (maxUnits >= s.size())
        return s;
    // With "a" followed by an emoji (three units), a cut at 2 would halve the pair, so one unit is
    // kept.
    return s.left(SplitsPair(s, maxUnits) ? maxUnits - 1 : maxUnits);
}

QString Mid(const QString& s, qsizetype pos, qsizetype n) {
    pos = qBound(qsizetype(0), pos, s.size());
    if (SplitsPair(s, pos))
        ++pos;
    const qsizetype left = s.size() - pos;
    return Cut(s.mid(pos), n < 0 || n > left ? left : n);
}

QString FormatList(QStringView pattern, std::initializer_list<FormatArg> args) {
    QString out;
    out.reserve(pattern.size() + 16 * qsizetype(args.size()));
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern.at(i);
        // Doubled braces go first, so "{{0}}" yields "{0}" and is not read as a placeholder.
        if ((c == u'{' || c == u'}') && i + 1 < pattern.size() && pattern.at(i + 1) == c) {
            out += c;
            i += 2;
            continue;
        }
        const qsizetype close = c == u'{' ? pattern.indexOf(u'}', i) : -1;
        if (close < 0) {
            out += c;
            ++i;
            continue;
        }
        const QStringView inner = pattern.mid(i + 1, close - i - 1);
        // Only the first colon separates, so "{0:HH:mm}" keeps "HH:mm" as its format.
        const qsizetype colon = inner.indexOf(u':');
        bool ok = false;
        const qsizetype index = inner.left(colon < 0 ? inner.size() : colon).toInt(&ok);
        if (ok && index >= 0 && index < qsizetype(args.size()))
            out += Render(*(args.begin() + index), colon < 0 ? QStringView() : inner.mid(colon + 1));
        else
            out += pattern.mid(i, close - i + 1);
        // Scanning resumes after the placeholder; braces inside an inserted argument are never
        // expanded.
        i = close + 1;
    }
    return out;
}

QRegularExpression Regex(const QString& pattern, QRegularExpression::PatternOptions options) {
    return QRegularExpression(pattern, options | QRegularExpression::UseUnicodePropertiesOption);
}

} // namespace Platform::Text
