#pragma once
#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <cstdint>

/// Small helpers shared by the memory engine: the clock it reads, its text hash, Unicode
/// regular expressions, cutting and cleaning of text.
namespace DeepSeek::MemoryText {

/// Local time of the current engine's clock (the system clock when there is no engine).
QDateTime Now();
/// Makes `Now` answer `when` on this thread while it lives (a worker thread's fixed time).
class ScopedNow {
public:
    explicit ScopedNow(const QDateTime& when);
    ~ScopedNow();
    ScopedNow(const ScopedNow&) = delete;
    ScopedNow& operator=(const ScopedNow&) = delete;
};
/// Scaled seconds since the app started (0 when there is no engine).
double ScaledTime();

/// 32-bit FNV-1a over the UTF-8 bytes of `text`: the same number on every run and device.
std::uint32_t Hash32(const QString& text);

/// A compiled pattern with Unicode properties, so that \w, \s and \b know every script.
QRegularExpression Unicode(const QString& pattern);
/// Whether `re` finds a match anywhere in `text`.
bool Matches(const QRegularExpression& re, const QString& text);

/// `text` without any surrogate code unit: characters outside the Basic Multilingual Plane
/// (and broken halves) go, so that no later substring can split a pair.
QString DropAstral(const QString& text);
/// Removes everything but word characters, CJK ideographs and white space, folds white-space
/// runs to one space and trims. Astral characters go first.
QString CleanText(const QString& text);

inline bool IsCjk(QChar c) {
    return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF;
}
bool HasCjk(const QString& text);

/// Date-time text that keeps every tick: 2026-02-14T09:00:00.0000000+08:00.
QString DateTimeText(const QDateTime& local);
/// Parses such a text (also fewer fractional digits, Z, or no offset) into local time;
/// an invalid value when it does not parse.
QDateTime ParseDateTime(const QString& text);
/// 100-nanosecond ticks of the local wall-clock time since the start of year 1.
qint64 Ticks(const QDateTime& local);
/// The earliest representable time (year 1, tick 0): the time of a memory read without one.
QDateTime Earliest();

} // namespace DeepSeek::MemoryText
