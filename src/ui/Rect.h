#pragma once
#include <QPointF>
#include <QSizeF>

class QQuickItem;

namespace Ui {

/// The one conversion between component code and Qt's items. Component code works in
/// interface units with y pointing up; an anchored position is where the item's pivot stands
/// relative to an anchor point of its parent. Anchor and pivot are fractions of the parent's
/// and the item's size, measured from their bottom-left corners (0.5, 0.5: the centres).
namespace Rect {

QPointF AnchoredPosition(const QQuickItem* item, QPointF anchor = {0.5, 0.5}, QPointF pivot = {0.5, 0.5});
void SetAnchoredPosition(QQuickItem* item, QPointF position, QPointF anchor = {0.5, 0.5},
                         QPointF pivot = {0.5, 0.5});

QSizeF Size(const QQuickItem* item);
/// Sets the height and keeps the pivot where it stands.
void SetHeight(QQuickItem* item, double height, QPointF pivot = {0.5, 0.5});

/// A y-up offset in interface units as Qt's y-down offset, and back.
inline QPointF ToQt(QPointF upward) {
    return {upward.x(), -upward.y()};
}
inline QPointF FromQt(QPointF downward) {
    return {downward.x(), -downward.y()};
}

} // namespace Rect
} // namespace Ui
