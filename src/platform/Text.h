#pragma once
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <initializer_list>
#include <variant>

/// Text helpers. Lengths count UTF-16 units, as QString does; every cut goes through Cut or
/// Mid, which never split a surrogate pair.
namespace Platform::Text {

/// The first `maxUnits` units of `s`, one fewer when the cut would fall inside a surrogate pair.
QString Cut(const QString& s, qsizetype maxUnits);
/// At most `n` units from `pos` (all the rest when `n` < 0). A start inside a pair moves past its
/// second half, an end inside a pair backs off by one, so the piece is never longer than `n`.
QString Mid(const QString& s, qsizetype pos, qsizetype n = -1);

/// One argument of Format.
struct FormatArg {
    FormatArg(const QString& v)
        : value(v) {}
    FormatArg(const char* v)
        : value(QString::fromUtf8(v)) {}
    FormatArg(const char16_t* v)
        : value(QString::fromUtf16(v)) {}
    FormatArg(int v)
        : value(qint64(v)) {}
    FormatArg(qint64 v)
        : value(v) {}
    FormatArg(unsigned v)
        : value(qint64(v)) {}
    FormatArg(float v)
        : value(v) {}
    FormatArg(double v)
        : value(v) {}
    FormatArg(bool v)
        : value(QString::fromLatin1(v ? "True" : "False")) {}
    FormatArg(const QDateTime& v)
        : value(v) {}
    FormatArg(const QDate& v)
        : value(v.startOfDay()) {}
    std::variant<QString, qint64, float, double, QDateTime> value;
};

/// Composite formatting with indexed placeholders: "{0}", "{1}"; "{0:F1}" fixed decimals
/// (F alone: 2); "{0:D2}" integers padded with zeros; "{0:yyyyMMdd_HHmmss}" date-time
/// patterns; "{{" and "}}" for braces. Floats without a format print in their shortest
/// round-trip form (0.7f prints 0.7). A placeholder without its argument stays as written.
QString FormatList(QStringView pattern, std::initializer_list<FormatArg> args);
template <class... A> QString Format(QStringView pattern, const A&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

/// A regular expression with Unicode properties on, so that \w, \s, \d and \b know more than
/// ASCII (\s matches the ideographic space U+3000).
QRegularExpression Regex(const QString& pattern,
                         QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption);

} // namespace Platform::Text
