/*
 * Converts between an item's top-left corner, y downwards, and its centre in sky units, y upwards.
 */
#include "sky/SkyWorld.h"
#include "host/Engine.h"
#include <QQuickItem>

namespace SkyWorld {

void SetPosition(QQuickItem* item, QVector2D p, double unit) {
    item->setPosition(QPointF(p.x() * unit - item->width() / 2, -p.y() * unit - item->height() / 2));
}

QVector2D Position(const QQuickItem* item, double unit) {
    // A zero unit would divide by zero below, so the origin is returned.
    if (unit == 0)
        return {};
    return QVector2D(float((item->x() + item->width() / 2) / unit),
                     float(-(item->y() + item->height() / 2) / unit));
}

float Within(QPointF range) {
    return Host::Engine::Current()->Random().Range(float(range.x()), float(range.y()));
}

} // namespace SkyWorld
