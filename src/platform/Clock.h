#pragma once
#include <QDateTime>
#include <QElapsedTimer>

namespace Platform {

/// App time and the calendar. The host advances app time once per logic tick; scaled time
/// moves by the time scale, real time by the tick's length. In stepped mode (tests and the
/// driver) the calendar is the start instant plus the real time that has passed, so an hour
/// of app time takes milliseconds; otherwise the calendar is the system's.
class Clock {
public:
    /// A clock that follows the system calendar.
    Clock();
    /// A stepped clock whose calendar starts at `start`.
    explicit Clock(const QDateTime& start);

    bool IsStepped() const { return stepped; }
    void Advance(double realSeconds);

    double Time() const { return scaledTime; }   ///< scaled seconds since start
    double RealTime() const { return realTime; } ///< unscaled seconds since start
    double DeltaTime() const { return lastDelta * timeScale; }
    double UnscaledDeltaTime() const { return lastDelta; }
    double TimeScale() const { return timeScale; }
    void SetTimeScale(double scale) { timeScale = scale; }
    qint64 FrameCount() const { return frames; }

    QDateTime Now() const;    ///< local calendar time
    QDateTime UtcNow() const; ///< the same instant in UTC
    /// China Standard Time (UTC+8, no daylight saving), or local time where no zone data exists.
    QDateTime ChinaNow() const;

private:
    bool stepped = false;
    QDateTime start;
    double scaledTime = 0;
    double realTime = 0;
    double lastDelta = 0;
    double timeScale = 1;
    qint64 frames = 0;
};

} // namespace Platform
