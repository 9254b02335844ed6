#pragma once
#include "host/Component.h"
#include <QPointF>
#include <QtQml/qqmlregistration.h>

/// Moves a pooled cloud along x at `speed` sky units a second, called by the sky each frame;
/// past `boundaryX` max + 2 it comes back at min − 2, at a new height and scale.
class CloudMovement : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float speed MEMBER speed NOTIFY changed)
    Q_PROPERTY(QPointF scaleRange MEMBER scaleRange NOTIFY changed)
    Q_PROPERTY(QPointF boundaryX MEMBER boundaryX NOTIFY changed)
    Q_PROPERTY(QPointF boundaryY MEMBER boundaryY NOTIFY changed)

public:
    using Host::Component::Component;

    void SetSpeed(float s) { speed = s; }
    void SetScaleRange(QPointF range) { scaleRange = range; }
    void SetBoundaries(QPointF x, QPointF y) { boundaryX = x, boundaryY = y; }
    /// One step of `dt` scaled seconds, with `unit` interface units to a sky unit.
    void UpdateMovement(double dt, double unit);

    float speed = 0;
    QPointF scaleRange{0.5, 1.5};
    QPointF boundaryX{-8, 8}, boundaryY{-4, 4};

Q_SIGNALS:
    void changed();
};
