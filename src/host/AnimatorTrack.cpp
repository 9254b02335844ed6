/*
 * Turns a track's QML-written keys into four-number values and samples them at a given time.
 * Prepare must succeed first: it converts each entry of values through ToAnimValue into keys, one
 * per time. Sample then finds the two keys around the time, shapes the fraction between them with
 * Eased and blends with Lerp. FromAnimValue goes the other way, back to a property's type.
 */
#include "host/AnimatorTrack.h"
#include <QColor>
#include <QPointF>
#include <algorithm>
#include <cmath>

namespace Host {

bool ToAnimValue(const QVariant& value, AnimKind kind, AnimValue& out) {
    // Slots the kind doesn't use stay 0, so they blend to 0 as well: the number 5 becomes {5, 0,
    // 0, 0}.
    out = {0, 0, 0, 0};
    switch (kind) {
    case AnimKind::Number: {
        bool ok = false;
        out[0] = value.toDouble(&ok);
        return ok;
    }
    case AnimKind::Point: {
        if (!value.canConvert<QPointF>())
            return false;
        const QPointF p = value.toPointF();
        out = {p.x(), p.y(), 0, 0};
        return true;
    }
    case AnimKind::Colour: {
        QColor c;
        if (value.metaType() == QMetaType::fromType<QColor>())
            c = value.value<QColor>();
        else if (value.metaType() == QMetaType::fromType<QString>())
            c = QColor::fromString(value.toString());
        if (!c.isValid())
            return false;
        out = {c.redF(), c.greenF(), c.blueF(), c.alphaF()};
        return true;
    }
    }
    return false;
}

QVariant FromAnimValue(const AnimValue& v, AnimKind kind, QMetaType type) {
    switch (kind) {
    case AnimKind::Number:
        // An int property gets the nearest whole number, not a truncated one: 2.6 gives 3.
        if (type == QMetaType::fromType<int>())
            return int(std::lround(v[0]));
        if (type == QMetaType::fromType<float>())
            return float(v[0]);
        return v[0];
    case AnimKind::Point:
        return QPointF(v[0], v[1]);
    case AnimKind::Colour:
        return QColor::fromRgbF(float(v[0]), float(v[1]), float(v[2]), float(v[3]));
    }
    return {};
}

AnimValue Lerp(const AnimValue& a, const AnimValue& b, double t) {
    AnimValue out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

double AnimatorTrack::Eased(Ease ease, double u) {
    switch (ease) {
    case Linear:
        return u;
    case InOut:
        return u * u * (3 - 2 * u);
    case In:
        return u * u;
    case Out:
        return 1 - (1 - u) * (1 - u);
    case Step:
        return 0;
    }
    return u;
}

bool AnimatorTrack::Prepare(AnimKind kind, QString* error) {
    keys.clear();
    if (values.isEmpty() || values.size() != times.size()) {
        *error = QStringLiteral("needs as many times as values, at least one");
        return false;
    }
    // Sample searches times by bisection, which needs them sorted. Equal neighbours pass and make
    // a jump.
    if (!std::is_sorted(times.begin(), times.end())) {
        *error = QStringLiteral("times must not go back");
        return false;
    }
    for (const QVariant& v : values) {
        AnimValue key;
        if (!ToAnimValue(v, kind, key)) {
            *error = QStringLiteral("value %1 does not fit the property").arg(v.toString());
            keys.clear();
            return false;
        }
        keys.push_back(key);
    }
    return true;
}

AnimValue AnimatorTrack::Sample(double seconds) const {
    if (keys.empty())
        return {0, 0, 0, 0};
    // Finds the first key later than seconds, so at a duplicate time the last of the equals
    // counts. With times {0, 1, 1, 3} and seconds 2, after is at index 3, k is 2 and u is (2 - 1)
    // / 2 = 0.5.
    const auto after = std::upper_bound(times.begin(), times.end(), seconds);
    if (after == times.begin())
        return keys.front();
    if (after == times.end())
        return keys.back();
    const auto k = size_t(after - times.begin()) - 1;
    const double span = times[k + 1] - times[k];
    const double u = span > 0 ? (seconds - times[k]) / span : 1;
    return Lerp(keys[k], keys[k + 1], Eased(ease, std::clamp(u, 0.0, 1.0)));
}

} // namespace Host
