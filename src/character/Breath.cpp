#include "character/Breath.h"
#include "character/IdleMotion.h"
#include "host/Engine.h"
#include <cmath>

void Breath::Start() {
    QQuickItem* item = Item();
    if (!item)
        return;
    originalScale = item->scale();
    // Kept in the world, not in window pixels: the stage rescales the world on a resize, and a
    // position taken in pixels would pull the head away from the body.
    QQuickItem* world = IdleMotion::World(item);
    originalPosition = world == item ? item->position() : item->mapToItem(world, QPointF(0, 0));
}

void Breath::Update() {
    QQuickItem* item = Item();
    const double t = Host()->Clock().Time();
    if (!item || !IdleMotion::Due(t, lastFrame))
        return;
    item->setScale(originalScale * (1 + breathAmplitude * std::sin(t * breathSpeed)));
    // The recorded position is in the world: bring it back into the parent's terms.
    QQuickItem* parent = item->parentItem();
    QQuickItem* world = IdleMotion::World(item);
    const QPointF origin =
        parent && world != item ? parent->mapFromItem(world, originalPosition) : originalPosition;
    IdleMotion::PlaceAt(item, origin, {0, floatAmplitude * std::sin(t * floatSpeed)});
}
