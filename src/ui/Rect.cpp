/*
 * Converts between y-up anchored positions and Qt's y-down top-left positions by expressing both
 * anchor and pivot in the parent's coordinates.
 */
#include "ui/Rect.h"
#include <QQuickItem>

namespace Ui::Rect {

namespace {
QSizeF ParentSize(const QQuickItem* item) {
    const QQuickItem* parent = item->parentItem();
    return parent ? parent->size() : QSizeF();
}

// The anchor point in the parent's Qt coordinates (y down).
QPointF AnchorPoint(const QQuickItem* item, QPointF anchor) {
    const QSizeF p = ParentSize(item);
    return {anchor.x() * p.width(), (1.0 - anchor.y()) * p.height()};
}

// The pivot inside the item, in its own Qt coordinates.
QPointF PivotPoint(const QQuickItem* item, QPointF pivot) {
    return {pivot.x() * item->width(), (1.0 - pivot.y()) * item->height()};
}
} // namespace

QPointF AnchoredPosition(const QQuickItem* item, QPointF anchor, QPointF pivot) {
    if (!item)
        return {};
    // A 40x20 item at (80, 30) in a 200x100 parent, all centred: pivot (100, 40) less anchor (100,
    // 50) is (0, -10), returned as (0, 10).
    const QPointF pivotInParent = item->position() + PivotPoint(item, pivot);
    return FromQt(pivotInParent - AnchorPoint(item, anchor));
}

void SetAnchoredPosition(QQuickItem* item, QPointF position, QPointF anchor, QPointF pivot) {
    if (!item)
        return;
    item->setPosition(AnchorPoint(item, anchor) + ToQt(position) - PivotPoint(item, pivot));
}

// A null item gives an invalid size (-1 by -1), not a zero one.
QSizeF Size(const QQuickItem* item) {
    return item ? item->size() : QSizeF();
}

void SetHeight(QQuickItem* item, double height, QPointF pivot) {
    if (!item)
        return;
    // Taken before the height changes, since it depends on the old height.
    const double pivotY = item->y() + (1.0 - pivot.y()) * item->height();
    item->setHeight(height);
    item->setY(pivotY - (1.0 - pivot.y()) * height);
}

} // namespace Ui::Rect
