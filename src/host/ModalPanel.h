#pragma once
#include "host/Component.h"
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace Host {

class Engine;

/// Marks its scene object as a panel or dialog over the room. Placing it is all a panel
/// does: while the object is active in the hierarchy, the swipe-to-hide takes no gesture and
/// Brimmo's touch is off (a touch held when it opens ends there). Nothing keeps a list by
/// hand; the open panels are read from the engine's components.
///
///     SceneObject { id: panel; active: false; ModalPanel {} ... }
class ModalPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    using Host::Component::Component;

    /// The panels of `engine` whose objects are active now, in registration order.
    static QList<SceneObject*> OpenPanels(const Engine& engine);
    /// Whether any panel of `engine` is open.
    static bool AnyOpen(const Engine& engine);
};

} // namespace Host
