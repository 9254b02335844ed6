#pragma once
#include <QPointF>
#include <QVector2D>

class QQuickItem;

/// The sky's own world units: an element's position is its centre, in units of `unit`
/// interface units, about its parent's origin (the middle of the window pane), y upwards.
namespace SkyWorld {

void SetPosition(QQuickItem* item, QVector2D position, double unit);
QVector2D Position(const QQuickItem* item, double unit);
/// A number drawn uniformly from the range (x min, y max) with the engine's random numbers.
float Within(QPointF range);

} // namespace SkyWorld
