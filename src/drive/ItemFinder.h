#pragma once
#include <QPointF>
#include <QPointer>
#include <QString>

class QQuickItem;
class QQuickWindow;

namespace Drive {

/// Finds the window's items by path and tells what a pointer at a point would reach.
///
/// A path is an `objectName`, or `outer/inner` for an item named `inner` somewhere below an
/// item named `outer`. Of several matches the first shown one is taken, else the first.
class ItemFinder {
public:
    explicit ItemFinder(QQuickWindow* window);

    QQuickItem* Find(const QString& path, QString* error) const;

    /// Visible, on screen (inside the window and every clipping ancestor) and with every
    /// opacity from it up to the window above zero.
    bool IsShown(const QQuickItem* item) const;

    /// The topmost item under `windowPoint` that takes pointer input, or nothing. Hidden and
    /// disabled items and the parts of items outside a clipping ancestor take nothing.
    QQuickItem* HitTest(QPointF windowPoint) const;

    /// The item's centre in window coordinates.
    static QPointF CentreOf(const QQuickItem* item);

    /// Scrolls each flickable above `item`, innermost first, until its centre is in view.
    static void ScrollIntoView(QQuickItem* item);

    /// A name for messages: the objectName, else the class name.
    static QString NameOf(const QQuickItem* item);

private:
    QPointer<QQuickWindow> window;
};

} // namespace Drive
