/*
 * Exposes an item's own hover setting to QML as an attached property. No copy of the flag is kept,
 * and the attached object is a child of its item, so it does not outlive it.
 */
#include "ui/Hover.h"
#include <QQmlInfo>
#include <QQuickItem>

namespace Ui {

HoverAttached::HoverAttached(QQuickItem* item)
    : QObject(item)
    , item(item) {}

bool HoverAttached::Taken() const {
    return item->acceptHoverEvents();
}

void HoverAttached::SetTaken(bool taken) {
    if (taken == Taken())
        return;
    item->setAcceptHoverEvents(taken);
    Q_EMIT takenChanged();
}

HoverAttached* Hover::qmlAttachedProperties(QObject* object) {
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        qmlWarning(object) << "Hover is attached to items only";
        return nullptr;
    }
    return new HoverAttached(item);
}

} // namespace Ui
