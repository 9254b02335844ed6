#include "character/Breath.h"
#include "character/IdleMotion.h"
#include "host/Engine.h"
#include <cmath>

void Breath::Start() {
    QQuickItem* item = Item();
    if (!item)
        return;
    originalScale = item->scale();
    originalPosition = item->mapToScene(QPointF(0, 0));
}

void Breath::Update() {
    QQuickItem* item = Item();
    const double t = Host()->Clock().Time();
    if (!item || !IdleMotion::Due(t, lastFrame))
        return;
    item->setScale(originalScale * (1 + breathAmplitude * std::sin(t * breathSpeed)));
    // The recorded position is in the scene: bring it back into the parent's terms.
    const QPointF origin =
        item->parentItem() ? item->parentItem()->mapFromScene(originalPosition) : originalPosition;
    IdleMotion::PlaceAt(item, origin, {0, floatAmplitude * std::sin(t * floatSpeed)});
}
