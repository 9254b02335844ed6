#pragma once
#include "host/Component.h"
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// Idle breathing of the item that carries it: its scale swells and its position floats up
/// and down by sines of the scaled app time. Drawn at 30 frames a second.
class Breath : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double breathSpeed MEMBER breathSpeed)         // radians of the sine per second
    Q_PROPERTY(double breathAmplitude MEMBER breathAmplitude) // fraction of the scale
    Q_PROPERTY(double floatSpeed MEMBER floatSpeed)           // radians per second
    Q_PROPERTY(double floatAmplitude MEMBER floatAmplitude)   // interface units, upward

public:
    using Host::Component::Component;

    double breathSpeed = 1;
    double breathAmplitude = 0.1;
    double floatSpeed = 0.5;
    double floatAmplitude = 0.1;

    double originalScale = 1;
    /// At start, in the world: the stage's interface units, which a resize leaves alone.
    QPointF originalPosition;

protected:
    void Start() override;
    void Update() override;

private:
    double lastFrame = -1;
};
