#include "platform/Clock.h"
#include <QTimeZone>

namespace Platform {

Clock::Clock() = default;

Clock::Clock(const QDateTime& startAt)
    : stepped(true)
    , start(startAt) {}

void Clock::Advance(double realSeconds) {
    lastDelta = realSeconds;
    realTime += realSeconds;
    scaledTime += realSeconds * timeScale;
    ++frames;
}

QDateTime Clock::Now() const {
    if (!stepped)
        return QDateTime::currentDateTime();
    return start.addMSecs(qint64(realTime * 1000.0)).toLocalTime();
}

QDateTime Clock::UtcNow() const {
    return Now().toUTC();
}

QDateTime Clock::ChinaNow() const {
    // UTC+8 all year round; a fixed offset needs no zone data on the device.
    static const QTimeZone china(8 * 3600);
    return Now().toTimeZone(china);
}

} // namespace Platform
