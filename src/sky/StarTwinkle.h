#pragma once
#include "host/Component.h"
#include <QColor>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Ui {
class Sprite;
}

/// Twinkles a pooled star, called by the sky each frame: its drawing's alpha follows
/// 0.3 + 0.7 × sin of a timer that runs at `twinkleSpeed`, clamped to 0 to 1, so the star
/// goes out for part of each cycle.
class StarTwinkle : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(float twinkleSpeed MEMBER twinkleSpeed NOTIFY changed)

public:
    using Host::Component::Component;

    void SetTwinkleSpeed(float speed) { twinkleSpeed = speed; }
    void UpdateTwinkle(double dt);
    /// The alpha at timer value `t`.
    static double AlphaAt(double t);

    float twinkleSpeed = 1;
    float twinkleTimer = 0;

Q_SIGNALS:
    void changed();

protected:
    void OnEnable() override;

private:
    QPointer<Ui::Sprite> sprite;
    QColor startColor;
    bool seen = false;
};
