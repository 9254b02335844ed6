/*
 * Tests dates, hours and channel pairs against the unlock conditions, and turns durations and
 * stored counters into usable values. Each function works from its arguments alone and keeps no
 * state, so a caller hands in the moment or the values to test and may call them in any order.
 */
#include "unlocks/UnlockRules.h"
#include <cmath>
#include <limits>

namespace Backpack::UnlockRules {

// Both bounds take their year from `now`, so the window returns each year without a stored date.
bool InSpringFestivalWindow(const QDateTime& now) {
    const int y = now.date().year();
    const QDateTime start(QDate(y, 2, 13), QTime(0, 0));
    const QDateTime end(QDate(y, 2, 28), QTime(0, 0));
    return now >= start && now <= end;
}

QStringList SpringFestivalCheckLines(const QDateTime& now) {
    const QDate day = now.date();
    const QString format = QStringLiteral("yyyy-MM-dd");
    return {QStringLiteral("当前系统时间: ") + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
            QStringLiteral("当前日期: %1月%2日, 年份: %3").arg(day.month()).arg(day.day()).arg(day.year()),
            QStringLiteral("春节时段: %1 ~ %2")
                .arg(QDate(day.year(), 2, 13).toString(format), QDate(day.year(), 2, 28).toString(format))};
}

bool IsValentinesDay(const QDate& date) {
    return date.month() == 2 && date.day() == 14;
}

bool InHourWindow(int hour, int startHour, int endHour) {
    // Strictly below: equal ends do not wrap, so 5 to 5 holds for hour 5 alone.
    if (endHour < startHour)
        return hour >= startHour || hour <= endHour;
    return hour >= startHour && hour <= endHour;
}

// Without `requireBoth` one channel matching in its own place is enough and `allowSwap` is not
// consulted. Channels 3 and 5 against wanted 5 and 3 pass only with both flags set.
bool PairMatches(int w1, int w2, int c1, int c2, bool requireBoth, bool allowSwap) {
    if (!requireBoth)
        return w1 == c1 || w2 == c2;
    if (allowSwap)
        return (w1 == c1 && w2 == c2) || (w1 == c2 && w2 == c1);
    return w1 == c1 && w2 == c2;
}

// For example 3725.9 seconds gives h 1, m 2 and s 5, so the first form is used.
QString FormatDuration(double seconds) {
    const auto h = qint64(std::trunc(seconds / 3600));
    const auto m = qint64(std::trunc(std::fmod(seconds, 3600) / 60));
    const auto s = qint64(std::trunc(std::fmod(seconds, 60)));
    if (h >= 1)
        return QStringLiteral("%1小时%2分%3秒").arg(h).arg(m).arg(s);
    if (m >= 1)
        return QStringLiteral("%1分%2秒").arg(m).arg(s);
    return QStringLiteral("%1秒").arg(s);
}

int ValidCount(int stored) {
    return stored < 0 ? 0 : stored;
}

int Increment(int count) {
    return count >= std::numeric_limits<int>::max() ? count : count + 1;
}

} // namespace Backpack::UnlockRules
