/*
 * Keeps one channel for each animated property, so that tracks from different states and layers
 * meet at the same index. Add reads the rest value and hands out the index; Rest starts a mix in
 * that order, and Write takes the finished mix back in the same order.
 */
#include "host/AnimatorChannels.h"
#include <QColor>
#include <QPointF>
#include <cmath>

namespace Host {

namespace {

bool KindOf(QMetaType type, AnimKind& kind) {
    switch (type.id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
        kind = AnimKind::Number;
        return true;
    case QMetaType::QPointF:
        kind = AnimKind::Point;
        return true;
    case QMetaType::QColor:
        kind = AnimKind::Colour;
        return true;
    default:
        return false;
    }
}

// The comparison is with the value last written, so small steps add up: three of 4e-7 make 1.2e-6
// and are written.
bool Same(const AnimValue& a, const AnimValue& b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(a[i] - b[i]) > 1e-6)
            return false;
    return true;
}

} // namespace

int AnimatorChannels::Add(AnimatorTrack* track, QString* error) {
    if (!track->target) {
        *error = QStringLiteral("has no target");
        return -1;
    }
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].target == track->target && channels[i].property.name() == track->property)
            return int(i);
    QQmlProperty property(track->target, track->property);
    AnimKind kind;
    // KindOf comes last because it needs a valid property; kind is set only when it returns true.
    if (!property.isValid() || !property.isWritable() || !KindOf(property.propertyMetaType(), kind)) {
        *error = QStringLiteral("can't animate \"%1\"").arg(track->property);
        return -1;
    }
    AnimValue rest;
    ToAnimValue(property.read(), kind, rest);
    // last starts as the rest value, so a first pose equal to it writes nothing.
    channels.push_back(Channel{track->target, property, kind, rest, rest});
    return int(channels.size()) - 1;
}

std::vector<AnimValue> AnimatorChannels::Rest() const {
    std::vector<AnimValue> out;
    out.reserve(channels.size());
    for (const auto& c : channels)
        out.push_back(c.rest);
    return out;
}

int AnimatorChannels::Write(const std::vector<AnimValue>& values) {
    int written = 0;
    for (size_t i = 0; i < channels.size() && i < values.size(); ++i) {
        Channel& c = channels[i];
        // A destroyed target is skipped but keeps its channel, so the other indices stay valid.
        if (!c.target || Same(c.last, values[i]))
            continue;
        c.last = values[i];
        c.property.write(FromAnimValue(values[i], c.kind, c.property.propertyMetaType()));
        ++written;
    }
    return written;
}

} // namespace Host
