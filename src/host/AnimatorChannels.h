#pragma once
#include "host/AnimatorTrack.h"
#include <QPointer>
#include <QQmlProperty>
#include <vector>

namespace Host {

/// The properties an animator drives, one channel each however many tracks animate it.
/// A channel remembers the property's value when it was added (its rest value) and the
/// value written last, so that only changes are written.
class AnimatorChannels {
public:
    /// The channel of the track's property, added when new; -1, with the reason, when the
    /// property can't be animated (missing, read-only, not a number, point or colour).
    int Add(AnimatorTrack* track, QString* error);
    AnimKind Kind(int channel) const { return channels[size_t(channel)].kind; }
    size_t Count() const { return channels.size(); }
    /// Every channel's rest value, the start of a mix.
    std::vector<AnimValue> Rest() const;
    /// Writes each value that differs from the last one written; the number written.
    int Write(const std::vector<AnimValue>& values);

private:
    struct Channel {
        QPointer<QObject> target;
        QQmlProperty property;
        AnimKind kind;
        AnimValue rest, last;
    };
    std::vector<Channel> channels;
};

} // namespace Host
