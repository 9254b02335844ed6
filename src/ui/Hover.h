#pragma once
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQuickItem;

namespace Ui {

/// Whether an item takes hover events, for items that offer no property of their own for it.
/// Qt's text edit takes hover to follow the pointer over the links of rich text; a plain-text
/// one has none, and while any item in a window takes hover, the window walks its items for
/// hover on every frame in which something moves under a resting pointer.
class HoverAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool taken READ Taken WRITE SetTaken NOTIFY takenChanged)

public:
    explicit HoverAttached(QQuickItem* item);
    bool Taken() const;
    void SetTaken(bool taken);

Q_SIGNALS:
    void takenChanged();

private:
    QQuickItem* item;
};

/// `Hover.taken: false` on an item.
class Hover : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Hover is an attached property")
    QML_ATTACHED(Ui::HoverAttached)

public:
    static HoverAttached* qmlAttachedProperties(QObject* object);
};

} // namespace Ui
