#pragma once
#include "host/Component.h"
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// A gentle float of the item that carries it, with optional rotation and scale jitter,
/// by sines of the scaled app time. Each instance draws its own phase (`randomOffset`, 0 to
/// 100) from the engine's seeded generator, so that two of them move out of step. Drawn at
/// 30 frames a second. Settings outside their ranges are kept within them.
class FloatJitter : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double amplitudeX MEMBER amplitudeX) // 0 to 100 units
    Q_PROPERTY(double amplitudeY MEMBER amplitudeY) // 0 to 100 units, upward
    Q_PROPERTY(double speed MEMBER speed)           // 0.1 to 5
    Q_PROPERTY(bool enableRotation MEMBER enableRotation)
    Q_PROPERTY(double rotationAngle MEMBER rotationAngle) // 0 to 10 degrees
    Q_PROPERTY(double rotationSpeed MEMBER rotationSpeed) // 0.1 to 3
    Q_PROPERTY(bool enableScale MEMBER enableScale)
    Q_PROPERTY(double scaleAmount MEMBER scaleAmount) // 0.01 to 0.1 of the scale
    Q_PROPERTY(double scaleSpeed MEMBER scaleSpeed)   // 0.5 to 3

public:
    using Host::Component::Component;

    double amplitudeX = 5, amplitudeY = 3, speed = 1;
    bool enableRotation = false;
    double rotationAngle = 1, rotationSpeed = 0.5;
    bool enableScale = false;
    double scaleAmount = 0.02, scaleSpeed = 1;

    QPointF originPos;
    double originRot = 0, originScale = 1;
    float randomOffset = 0;

protected:
    void Start() override;
    void Update() override;

private:
    double lastFrame = -1;
};
