#pragma once
#include "host/Component.h"
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

/// The wall clock: turns its hands to the local time, once a minute. Each hand is drawn
/// pointing at twelve and turns about the centre of its item.
class WallClock : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* hourHand MEMBER hourHand)
    Q_PROPERTY(QQuickItem* minuteHand MEMBER minuteHand)

public:
    using Host::Component::Component;

    /// Clockwise degrees from twelve of each hand at `minutes` past midnight.
    static double HourAngle(int minutes) { return (minutes % 720) * 0.5; }
    static double MinuteAngle(int minutes) { return (minutes % 60) * 6.0; }

    QPointer<QQuickItem> hourHand, minuteHand;

protected:
    void Start() override;
    void Update() override;

private:
    int shown = -1;      ///< minutes past midnight that the hands show
    double nextLook = 0; ///< the app's real time at which a frame reads the time again
};
