#pragma once
#include <QList>
#include <QPointF>

class QQuickItem;

namespace Ui {

/// The items under `windowPoint` (window pixels) below `root`, topmost first: shown, of some
/// size, not cut off by a clipping parent, and not inside a group that lets pointers through.
/// Containers are listed as well as what they hold; callers pick the kinds they care about
/// (for instance `IsControl`). Without a root, the content of the window the input service
/// watches is searched.
QList<QQuickItem*> HitTest(QPointF windowPoint, QQuickItem* root = nullptr);

/// Whether `item` is a control that takes pointer input of its own: a button, toggle, slider,
/// scroll view or text field.
bool IsControl(const QQuickItem* item);

} // namespace Ui
