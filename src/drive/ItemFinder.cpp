/*
 * Searches the Qt Quick item tree by name, judges whether an item can be seen and finds which item
 * a pointer would reach. Find narrows a set of candidates one path part at a time and uses IsShown
 * to choose among the last ones. HitTest walks the same tree from the top of the drawing order
 * down. Points and rectangles are compared in scene coordinates, which are those of the window.
 */
#include "drive/ItemFinder.h"
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace Drive {

namespace {

// Appends matches parents first, in child order, and goes on below a match. `root` itself is not
// tested.
void Collect(QQuickItem* root, const QString& name, QList<QQuickItem*>& out) {
    for (QQuickItem* child : root->childItems()) {
        if (child->objectName() == name)
            out.append(child);
        Collect(child, name, out);
    }
}

bool TakesPointer(const QQuickItem* item) {
    return (item->acceptedMouseButtons() & Qt::LeftButton) || item->acceptTouchEvents();
}

QQuickItem* Hit(QQuickItem* item, QPointF scenePoint) {
    if (!item->isVisible() || !item->isEnabled())
        return nullptr;
    // Only a clipping item rules out its subtree by position; otherwise children may lie outside
    // their parent and still be hit.
    const QPointF local = item->mapFromScene(scenePoint);
    if (item->clip() && !item->contains(local))
        return nullptr;
    // Children in drawing order, topmost last: by z, ties in child order.
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    // Children A, B, C with z 0, 1, 0 sort to A, C, B and are tried as B, C, A. The item itself
    // comes last.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if (QQuickItem* found = Hit(*it, scenePoint))
            return found;
    return TakesPointer(item) && item->contains(local) ? item : nullptr;
}

// Moves one axis of a flickable so that `at` (in the flickable's coordinates) is in view.
void ScrollAxis(QQuickItem* flick, double at, double extent, const char* content, const char* origin,
                const char* size) {
    if (at >= 0 && at <= extent)
        return;
    const double min = flick->property(origin).toDouble();
    // Content shorter than the view gives max = min, which keeps the bounds in the order
    // std::clamp requires.
    const double max = std::max(min, min + flick->property(size).toDouble() - extent);
    // Puts the point in the middle of the view: content 100, at 500 and extent 300 give 100 + 500
    // - 150 = 450, then limited to the scroll range.
    const double wanted = flick->property(content).toDouble() + at - extent / 2;
    flick->setProperty(content, std::clamp(wanted, min, max));
}

} // namespace

ItemFinder::ItemFinder(QQuickWindow* w)
    : window(w) {}

QQuickItem* ItemFinder::Find(const QString& path, QString* error) const {
    QList<QQuickItem*> found{window->contentItem()};
    for (const QString& name : path.split(QLatin1Char('/'))) {
        QList<QQuickItem*> below;
        for (QQuickItem* root : std::as_const(found))
            Collect(root, name, below);
        found = below;
        // An empty part, as in `a//b`, is refused because it would match every item without an
        // objectName.
        if (name.isEmpty() || found.isEmpty()) {
            if (error)
                *error = QStringLiteral("no object named ") + path;
            return nullptr;
        }
    }
    const auto shown =
        std::find_if(found.cbegin(), found.cend(), [&](const QQuickItem* i) { return IsShown(i); });
    return shown != found.cend() ? *shown : found.first();
}

bool ItemFinder::IsShown(const QQuickItem* item) const {
    if (!item->isVisible())
        return false;
    // isVisible already takes the ancestors into account, but opacity is each item's own, so the
    // chain is walked.
    for (const QQuickItem* i = item; i; i = i->parentItem())
        if (i->opacity() <= 0)
            return false;
    const QRectF rect = item->mapRectToScene(item->boundingRect());
    QRectF area(QPointF(0, 0), QSizeF(window->size()));
    for (const QQuickItem* i = item->parentItem(); i; i = i->parentItem())
        if (i->clip())
            area &= i->mapRectToScene(i->boundingRect());
    // intersects is false for a rectangle without area, so such an item is judged by its centre.
    if (rect.isEmpty())
        return area.contains(rect.center());
    return area.intersects(rect);
}

QQuickItem* ItemFinder::HitTest(QPointF windowPoint) const {
    return Hit(window->contentItem(), windowPoint);
}

QPointF ItemFinder::CentreOf(const QQuickItem* item) {
    return item->mapToScene(item->boundingRect().center());
}

void ItemFinder::ScrollIntoView(QQuickItem* item) {
    for (QQuickItem* p = item->parentItem(); p; p = p->parentItem()) {
        if (!p->inherits("QQuickFlickable"))
            continue;
        // Mapped anew for each flickable, because scrolling an inner one has moved the item within
        // the outer ones.
        const QPointF at = p->mapFromItem(item, item->boundingRect().center());
        ScrollAxis(p, at.y(), p->height(), "contentY", "originY", "contentHeight");
        ScrollAxis(p, at.x(), p->width(), "contentX", "originX", "contentWidth");
    }
}

QString ItemFinder::NameOf(const QQuickItem* item) {
    if (!item)
        return QStringLiteral("nothing");
    return item->objectName().isEmpty() ? QString::fromLatin1(item->metaObject()->className())
                                        : item->objectName();
}

} // namespace Drive
