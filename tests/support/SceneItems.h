#pragma once
#include <QQuickItem>
#include <QString>

namespace TestSupport {

/// The first item of the visual tree below `root` (itself included) named `name`, shown or
/// not; items placed elsewhere with `parent:` are found where they are drawn.
inline QQuickItem* FindItem(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> todo{root};
    while (!todo.isEmpty()) {
        QQuickItem* item = todo.takeFirst();
        if (item->objectName() == name)
            return item;
        todo << item->childItems();
    }
    return nullptr;
}

} // namespace TestSupport
