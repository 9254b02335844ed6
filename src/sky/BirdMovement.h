#pragma once
#include "host/Component.h"
#include <QPointer>
#include <QVector2D>
#include <QtQml/qqmlregistration.h>

namespace Host {
class Animator;
}

/// Flies a pooled bird, called by the sky each frame: along `direction` at about `baseSpeed`
/// sky units a second on a wavy path, shrinking from `initialScale` towards 0.1; after about
/// 3.3 s it resets and switches its object off, and the sky takes it back. Its wing beat is
/// the object's animator, whose "Speed" follows the speed; the drawing faces left and is
/// mirrored to fly right.
class BirdMovement : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float baseSpeed MEMBER baseSpeed NOTIFY changed)
    Q_PROPERTY(float initialScale MEMBER initialScale NOTIFY changed)

public:
    using Host::Component::Component;

    void SetSpeed(float speed);
    void SetDirection(QVector2D direction);
    void SetInitialScale(float scale) { initialScale = scale; }
    void UpdateMovement(double dt, double unit);

    float FlightProgress() const { return flightProgress; }
    QVector2D Direction() const { return direction; }

    float baseSpeed = 0;
    float flightTime = 0;
    QVector2D direction{1, 0};
    float flightProgress = 0;
    float curveAmplitude = 2, curveFrequency = 1;
    float initialScale = 0.7f;

Q_SIGNALS:
    void changed();

protected:
    void OnEnable() override;

private:
    void Mirror(bool right);
    QPointer<Host::Animator> animator;
};
