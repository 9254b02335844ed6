/*
 * Places child items in a row or column and derives the group's needed size from them. Property,
 * child and size changes only schedule a polish, which ends in Arrange; RebuildNow instead walks
 * the item tree at once, children before parents. The arranging flag is shared by Arrange and the
 * change handlers, so the sizes Arrange sets don't schedule another polish.
 */
#include "ui/LayoutGroup.h"

namespace Ui {

namespace {
// Pending polishes of every item at or below `item`, innermost first; true when any ran.
bool PolishInsideOut(QQuickItem* item) {
    bool ran = false;
    // The recursive call stands before the `||`, so a child that reported a change doesn't keep
    // its later siblings from being polished.
    for (QQuickItem* child : item->childItems())
        ran = PolishInsideOut(child) || ran;
    if (auto* group = qobject_cast<LayoutGroup*>(item)) {
        const QSizeF before = group->size();
        group->Arrange();
        // Only a group whose own size changed asks for another pass; a polished plain item
        // doesn't.
        ran = ran || group->size() != before;
    } else {
        item->ensurePolished();
    }
    return ran;
}
} // namespace

LayoutGroup::LayoutGroup(QQuickItem* parent)
    : QQuickItem(parent) {
    // Writing the fields directly from C++ emits nothing, so such a caller must emit changed or
    // call Arrange itself.
    connect(this, &LayoutGroup::changed, this, &QQuickItem::polish);
}

void LayoutGroup::SetPadding(double all) {
    paddingLeft = paddingRight = paddingTop = paddingBottom = all;
    Q_EMIT changed();
}

void LayoutGroup::RebuildNow(QQuickItem* root) {
    if (!root)
        return;
    // A group that changes its own size may change its parent's layout, and a width given
    // to a child may rewrap its text: go round until nothing moves (a few passes at most).
    for (int pass = 0; pass < 4 && PolishInsideOut(root); ++pass) {
    }
}

void LayoutGroup::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemChildAddedChange) {
        Watch(data.item);
        polish();
    } else if (change == ItemChildRemovedChange) {
        // Without this, a child moved to another parent would go on scheduling polishes here, and
        // adding it back would connect it twice.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
}

void LayoutGroup::Watch(QQuickItem* child) {
    for (auto signal : {&QQuickItem::widthChanged, &QQuickItem::heightChanged, &QQuickItem::visibleChanged,
                        &QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged})
        connect(child, signal, this, [this] {
            if (!arranging)
                polish();
        });
}

void LayoutGroup::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (!arranging && newGeometry.size() != oldGeometry.size())
        polish();
}

void LayoutGroup::updatePolish() {
    Arrange();
}

void LayoutGroup::Arrange() {
    arranging = true;
    const bool vertical = orientation == Orientation::Vertical;
    double along = vertical ? paddingTop : paddingLeft;
    double cross = 0;
    bool first = true;
    for (QQuickItem* child : childItems()) {
        // Skipped before the spacing is added, so a hidden child leaves no gap.
        if (!child->isVisible() || child->inherits("QQuickRepeater"))
            continue;
        if (!first)
            along += spacing;
        first = false;
        if (vertical) {
            if (controlChildWidth)
                child->setWidth(std::max(0.0, width() - paddingLeft - paddingRight));
            child->ensurePolished(); // a text given a new width reports its new height
            child->setPosition({paddingLeft, along});
            along += child->height();
            cross = std::max(cross, child->width());
        } else {
            if (controlChildHeight)
                child->setHeight(std::max(0.0, height() - paddingTop - paddingBottom));
            child->ensurePolished();
            child->setPosition({along, paddingTop});
            along += child->width();
            cross = std::max(cross, child->height());
        }
    }
    // Vertical, padding 10, spacing 5, children 20 and 30 high: `along` runs 10, 30, 35, 65 and
    // the height is 75. With no shown children only the padding remains.
    const double w = vertical ? cross + paddingLeft + paddingRight : along + paddingRight;
    const double h = vertical ? along + paddingBottom : cross + paddingTop + paddingBottom;
    setImplicitSize(w, h);
    if (fitWidth)
        setWidth(w);
    if (fitHeight)
        setHeight(h);
    // Cleared only after the group's own size is set, since that also reaches geometryChange.
    arranging = false;
}

} // namespace Ui
