#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <array>
#include <vector>

namespace Host {

/// A value a track can hold: a number (first slot), a point (x, y) or a colour (r, g, b, a).
/// Blending works on all four slots alike.
using AnimValue = std::array<double, 4>;
/// What a property holds, as far as blending goes.
enum class AnimKind { Number, Point, Colour };

/// A property's value as an AnimValue; false when it is not of `kind`.
bool ToAnimValue(const QVariant& value, AnimKind kind, AnimValue& out);
/// An AnimValue back as a value for a property of `kind` and metatype `type`.
QVariant FromAnimValue(const AnimValue& value, AnimKind kind, QMetaType type);
AnimValue Lerp(const AnimValue& a, const AnimValue& b, double t);

/// One animated property of a state: keys at `times` (seconds into the state) holding
/// `values`, eased between keys. The values are written as the property is in QML (an
/// item's y grows downward): numbers, `Qt.point(x, y)` or colours ("#rrggbb"), matching the
/// target property's type. Before the first key the first value holds, after the last the
/// last one.
class AnimatorTrack : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* target MEMBER target)
    Q_PROPERTY(QString property MEMBER property)
    Q_PROPERTY(QList<double> times MEMBER times)
    Q_PROPERTY(QVariantList values MEMBER values)
    Q_PROPERTY(Host::AnimatorTrack::Ease ease MEMBER ease)

public:
    /// Between two keys: straight, smoothstep, quadratic in or out, or holding the earlier key.
    enum Ease { Linear, InOut, In, Out, Step };
    Q_ENUM(Ease)

    using QObject::QObject;

    /// Converts the keys for a property of `kind`; false, with the reason, when they don't
    /// fit (no keys, counts that differ, times going back, a value of another type).
    bool Prepare(AnimKind kind, QString* error);
    /// The value at `seconds` into the state. Needs a successful Prepare.
    AnimValue Sample(double seconds) const;
    static double Eased(Ease ease, double u);

    QPointer<QObject> target;
    QString property;
    QList<double> times;
    QVariantList values;
    Ease ease = Linear;

private:
    std::vector<AnimValue> keys;
};

} // namespace Host
