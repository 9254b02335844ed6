#pragma once
#include "host/AnimatorTrack.h"
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <algorithm>
#include <cmath>

namespace Host {

/// One state of an animator layer: a clip of `duration` seconds whose tracks animate
/// properties of the scene's items. Its time runs at `speed`, times the float parameter
/// `speedParameter` when one is named; a looping state wraps, another holds its last pose.
class AnimatorState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_CLASSINFO("DefaultProperty", "tracks")
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double duration MEMBER duration)
    Q_PROPERTY(bool loop MEMBER loop)
    Q_PROPERTY(double speed MEMBER speed)
    Q_PROPERTY(QString speedParameter MEMBER speedParameter)
    Q_PROPERTY(QQmlListProperty<Host::AnimatorTrack> tracks READ Tracks)

public:
    using QObject::QObject;

    QQmlListProperty<AnimatorTrack> Tracks() { return {this, &tracks}; }
    /// Seconds into the clip at a normalised time (1 is one run through the clip).
    double ClipSeconds(double normalisedTime) const {
        if (duration <= 0)
            return 0;
        const double run =
            loop ? normalisedTime - std::floor(normalisedTime) : std::clamp(normalisedTime, 0.0, 1.0);
        return run * duration;
    }

    QString name;
    double duration = 1;
    bool loop = false;
    double speed = 1;
    QString speedParameter;
    QList<AnimatorTrack*> tracks;
};

} // namespace Host
