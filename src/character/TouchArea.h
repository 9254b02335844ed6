#pragma once
#include "character/AnimController.h"
#include "host/Component.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// The touch receiver on the touch image over the character: the scene wires a pointer area
/// over the image to OnPointerDown and OnPointerUp, which become touch starts and ends of
/// `targetAnimController` (set by the controller at its start) while `isEnabled` holds.
/// One that the controller adds at start, for want of one in the scene, has no pointer area.
class TouchArea : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AnimController* targetAnimController MEMBER targetAnimController)
    Q_PROPERTY(bool isEnabled MEMBER isEnabled)

public:
    using Host::Component::Component;

    Q_INVOKABLE void OnPointerDown();
    Q_INVOKABLE void OnPointerUp();
    /// Sets `isEnabled` (not the component's own enabled switch, which stays as it is).
    void SetEnabled(bool enabled) { isEnabled = enabled; }

    QPointer<AnimController> targetAnimController;
    bool isEnabled = true;
};
