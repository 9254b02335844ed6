/*
 * Supplies the time, a text hash, text cleaning, and conversion of date-times to and from text and
 * ticks. The time comes from a per-thread fixed value if one is set, then from the engine's clock,
 * then from the system clock. The date-time writer and parser are a pair: the parser accepts the
 * form written for years 1 to 9999. Apart from the fixed time, the functions keep no changing
 * state of their own.
 */
#include "memory/MemoryText.h"
#include "host/Engine.h"
#include <QTimeZone>
#include <cstdlib>

namespace DeepSeek::MemoryText {

namespace {
// Invalid means "not fixed". Being per thread, a value set on a worker leaves the other threads on
// the running clock.
thread_local QDateTime fixedNow;
}

ScopedNow::ScopedNow(const QDateTime& when) {
    fixedNow = when;
}

ScopedNow::~ScopedNow() {
    // Clears the value instead of restoring an earlier one, so keep to one scope at a time on a
    // thread: an inner scope would end the outer one's fixed time too.
    fixedNow = QDateTime();
}

QDateTime Now() {
    if (fixedNow.isValid())
        return fixedNow;
    if (auto* engine = Host::Engine::Current())
        return engine->Clock().Now();
    return QDateTime::currentDateTime();
}

double ScaledTime() {
    if (auto* engine = Host::Engine::Current())
        return engine->Clock().Time();
    return 0;
}

std::uint32_t Hash32(const QString& text) {
    std::uint32_t h = 2166136261u;
    for (const char byte : text.toUtf8()) {
        // The cast keeps bytes above 127 from being sign-extended into the upper bits of h. The
        // multiplication is meant to wrap at 32 bits. MemoryVectorizer seeds its word vectors with
        // this number, so any change here changes those vectors.
        h ^= std::uint8_t(byte);
        h *= 16777619u;
    }
    return h;
}

QRegularExpression Unicode(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

bool Matches(const QRegularExpression& re, const QString& text) {
    return re.match(text).hasMatch();
}

QString DropAstral(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSurrogate())
            out.append(c);
    return out;
}

QString CleanText(const QString& text) {
    static const QRegularExpression junk = Unicode(QStringLiteral("[^\\w\\x{4e00}-\\x{9fff}\\s]"));
    static const QRegularExpression space = Unicode(QStringLiteral("\\s+"));
    if (text.isEmpty())
        return {};
    QString out = DropAstral(text);
    // Junk goes before white space is folded, because removing it can leave two spaces side by
    // side: "a , b" becomes "a  b", then "a b". Nothing takes its place, so "a,b" becomes "ab".
    out.remove(junk);
    out.replace(space, QStringLiteral(" "));
    return out.trimmed();
}

bool HasCjk(const QString& text) {
    for (const QChar c : text)
        if (IsCjk(c))
            return true;
    return false;
}

QString DateTimeText(const QDateTime& local) {
    if (!local.isValid())
        return DateTimeText(Earliest());
    // Written digit by digit: this runs for every tag and memory of each save, and Qt's
    // formatter costs several times as much.
    const QDate date = local.date();
    const QTime time = local.time();
    const int offset = local.offsetFromUtc();
    // Offset size in whole minutes; the sign is written separately. For -12600 seconds this is
    // 210, written as -03:30.
    const int a = std::abs(offset) / 60;
    // The digit writer below keeps only the last four digits of a year, so other years go through
    // Qt's formatter.
    if (date.year() < 1 || date.year() > 9999)
        return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("0000") +
               (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
               QStringLiteral("%1:%2")
                   .arg(a / 60, 2, 10, QLatin1Char('0'))
                   .arg(a % 60, 2, 10, QLatin1Char('0'));
    // Exactly the length of the text: 10 for the date, 1 for T, 8 for the time, 8 for the fraction
    // with its point, 6 for the offset. A longer format needs a larger array.
    char16_t out[33];
    char16_t* at = out;
    const auto digits = [&at](int value, int count) {
        // Fills from the right, which pads with zeros: 7 in two places gives 07.
        for (int i = count - 1; i >= 0; --i, value /= 10)
            at[i] = char16_t(u'0' + value % 10);
        at += count;
    };
    const auto put = [&at](char16_t c) { *at++ = c; };
    digits(date.year(), 4);
    put(u'-');
    digits(date.month(), 2);
    put(u'-');
    digits(date.day(), 2);
    put(u'T');
    digits(time.hour(), 2);
    put(u':');
    digits(time.minute(), 2);
    put(u':');
    digits(time.second(), 2);
    put(u'.');
    digits(time.msec(), 3);
    // QDateTime stops at milliseconds, so the last four of the seven fraction digits are zeros.
    digits(0, 4);
    put(offset < 0 ? u'-' : u'+');
    digits(a / 60, 2);
    put(u':');
    digits(a % 60, 2);
    return QString(reinterpret_cast<const QChar*>(out), at - out);
}

QDateTime ParseDateTime(const QString& text) {
    static const QRegularExpression form = Unicode(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,7}))?(Z|[+-]\\d{2}:\\d{2})?$"));
    const auto m = form.match(text.trimmed());
    if (!m.hasMatch())
        return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Pads or cuts the fraction to three digits: "5" gives 500, "1234567" gives 123, and a missing
    // one gives 0.
    const int ms = m.captured(7).leftJustified(3, QLatin1Char('0')).left(3).toInt();
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), ms);
    if (!date.isValid() || !time.isValid())
        return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty())
        return QDateTime(date, time);
    int offset = 0;
    if (zone != QLatin1String("Z")) {
        offset = zone.mid(1, 2).toInt() * 3600 + zone.mid(4, 2).toInt() * 60;
        if (zone[0] == QLatin1Char('-'))
            offset = -offset;
    }
    return QDateTime(date, time, QTimeZone(offset)).toLocalTime();
}

qint64 Ticks(const QDateTime& local) {
    // 0001-01-01 to 1970-01-01 in ticks.
    constexpr qint64 epochTicks = 621355968000000000LL;
    // Adding the offset turns UTC into wall-clock time. Midnight of 1970-01-01 at +08:00 is
    // -28800000 ms in UTC, plus 28800000 is 0, so the result is epochTicks.
    const qint64 wallMs = local.toMSecsSinceEpoch() + qint64(local.offsetFromUtc()) * 1000;
    return epochTicks + wallMs * 10000;
}

QDateTime Earliest() {
    return QDateTime(QDate(1, 1, 1), QTime(0, 0));
}

} // namespace DeepSeek::MemoryText
