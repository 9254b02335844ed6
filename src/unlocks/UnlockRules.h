#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

/// The plain rules of the unlock rules: date and hour windows, the white-noise pair test and
/// the focus-time durations. No scene needed.
namespace Backpack::UnlockRules {

/// The Spring Festival window: from 00:00 on 13 February up to and including 00:00 on
/// 28 February of the date's own year (so 28 February is outside after its first instant).
bool InSpringFestivalWindow(const QDateTime& now);
bool IsValentinesDay(const QDate& date);
/// The lines the date checks log about the moment they looked at: the system time, the date
/// and the year's Spring Festival window.
QStringList SpringFestivalCheckLines(const QDateTime& now);
/// The hour window, both ends whole hours and included; it wraps past midnight when the end
/// is below the start (22 to 2 holds from 22:00 to 02:59).
bool InHourWindow(int hour, int startHour, int endHour);
/// The white-noise pair test in its three modes.
bool PairMatches(int white1, int white2, int want1, int want2, bool requireBoth, bool allowSwap);
/// "{h}小时{m}分{s}秒", "{m}分{s}秒" or "{s}秒", each part truncated toward zero.
QString FormatDuration(double seconds);
/// A counter read back from the store: never negative.
int ValidCount(int stored);
/// A counter raised by one that never overflows.
int Increment(int count);

} // namespace Backpack::UnlockRules
