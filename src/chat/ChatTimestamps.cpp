#include "chat/ChatTimestamps.h"
#include <QTimeZone>

namespace DeepSeek {

bool ChatTimestamps::ShouldShow(const QDateTime& messageTime) {
    if (last.isValid() && last.secsTo(messageTime) < INTERVAL_MINUTES * 60)
        return false;
    last = messageTime;
    return true;
}

QString ChatTimestamps::Format(const QDateTime& messageTime, const QDateTime& now) {
    // Both in the same zone as `now`, so that the dates compare as the user's calendar has them.
    const QDateTime at = messageTime.toTimeZone(now.timeZone());
    const QString clock = at.toString(QStringLiteral("HH:mm"));
    if (at.date() == now.date())
        return clock;
    if (at.date() == now.date().addDays(-1))
        return QStringLiteral("昨天 ") + clock;
    return QStringLiteral("过去 ") + clock;
}

} // namespace DeepSeek
