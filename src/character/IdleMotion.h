#pragma once
#include <QPointF>
#include <QQuickItem>
#include <QQuickWindow>

/// What the idle-motion components share: they compute in y-up terms (as all component code
/// does) and draw ambient motion at 30 frames a second.
namespace IdleMotion {

constexpr double FRAME = 1.0 / 30.0;

/// True when a new ambient frame is due at `now`; moves `last` on.
inline bool Due(double now, double& last) {
    if (last >= 0 && now - last < FRAME - 1e-9)
        return false;
    last = now;
    return true;
}

/// The one conversion from y-up component terms to the item's y-down ones: an offset, and
/// an angle counter-clockwise in degrees.
inline QPointF ToItemOffset(QPointF upOffset) {
    return {upOffset.x(), -upOffset.y()};
}
inline double ToItemRotation(double upDegrees) {
    return -upDegrees;
}

/// The world an item lives in: its top ancestor below the window's content (the stage, in
/// interface units), so that a position kept there holds whatever the window's size.
inline QQuickItem* World(QQuickItem* item) {
    QQuickItem* top = item;
    const QQuickItem* content = item->window() ? item->window()->contentItem() : nullptr;
    while (top->parentItem() && top->parentItem() != content)
        top = top->parentItem();
    return top;
}

/// Moves `item` to `origin` (its position in the parent at start) plus a y-up offset.
inline void PlaceAt(QQuickItem* item, QPointF origin, QPointF upOffset) {
    const QPointF to = origin + ToItemOffset(upOffset);
    if (item->position() != to)
        item->setPosition(to);
}

} // namespace IdleMotion
