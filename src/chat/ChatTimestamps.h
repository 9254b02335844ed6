#pragma once
#include <QDateTime>
#include <QString>

namespace DeepSeek {

/// When the chat would show a time stamp, and how it reads. Nothing shows one yet: bubbles
/// carry no stamps, but the rule is kept with the view it belongs to.
class ChatTimestamps {
public:
    static constexpr int INTERVAL_MINUTES = 20;

    /// True for the first message and for one at least 20 minutes after the last stamp that
    /// was due; a true answer makes `messageTime` the last stamp.
    bool ShouldShow(const QDateTime& messageTime);
    /// Forgets the last stamp (a cleared chat starts anew).
    void Reset() { last = {}; }

    /// "HH:mm" on `now`'s date, "昨天 HH:mm" the day before, "过去 HH:mm" before that.
    static QString Format(const QDateTime& messageTime, const QDateTime& now);

private:
    QDateTime last; ///< invalid: the minimum date-time, no stamp yet
};

} // namespace DeepSeek
