#include "ui/HitTest.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/Input.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/TextField.h"
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace Ui {

namespace {
// Children in paint order: by z, ties in declaration order.
QList<QQuickItem*> PaintOrder(const QQuickItem* item) {
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
    return children;
}

// Appends hits in paint order (bottom first).
void Collect(QQuickItem* item, QPointF scenePoint, QList<QQuickItem*>& out) {
    if (!item->isVisible() || !GroupAlpha::BlocksInputAt(item))
        return;
    const QPointF local = item->mapFromScene(scenePoint);
    const bool inside = item->width() > 0 && item->height() > 0 && item->contains(local);
    if (item->clip() && !inside)
        return;
    if (inside)
        out.append(item);
    for (QQuickItem* child : PaintOrder(item))
        Collect(child, scenePoint, out);
}
} // namespace

QList<QQuickItem*> HitTest(QPointF windowPoint, QQuickItem* root) {
    if (!root) {
        Input* input = Input::Get();
        if (!input || !input->Window())
            return {};
        root = input->Window()->contentItem();
    }
    QList<QQuickItem*> out;
    // Items report positions in their window's scene; an item outside a window uses its own.
    Collect(root, windowPoint, out);
    std::reverse(out.begin(), out.end());
    return out;
}

bool IsControl(const QQuickItem* item) {
    return qobject_cast<const Button*>(item) || qobject_cast<const Slider*>(item) ||
           qobject_cast<const ScrollView*>(item) || TextField::OnItem(item);
}

} // namespace Ui
