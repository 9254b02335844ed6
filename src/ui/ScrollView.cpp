/*
 * Keeps one content item as wide as the view and maps contentY, which grows downward, to a
 * position falling from 1 to 0. A change of the content's height or the view's geometry runs Fit.
 * Fit sets the scrollable size from which Range and both position methods work.
 */
#include "ui/ScrollView.h"

namespace Ui {

ScrollView::ScrollView(QQuickItem* parent)
    : QQuickFlickable(parent) {
    setFlickableDirection(QQuickFlickable::VerticalFlick);
    setBoundsBehavior(QQuickFlickable::StopAtBounds);
    setClip(true);
    connect(this, &QQuickFlickable::contentYChanged, this, &ScrollView::positionChanged);
    connect(this, &QQuickFlickable::contentHeightChanged, this, &ScrollView::positionChanged);
    connect(this, &QQuickFlickable::verticalVelocityChanged, this, &ScrollView::positionChanged);
}

void ScrollView::SetContent(QQuickItem* item) {
    if (content == item)
        return;
    if (content)
        disconnect(content, nullptr, this, nullptr);
    content = item;
    if (content) {
        content->setParentItem(contentItem());
        connect(content, &QQuickItem::heightChanged, this, &ScrollView::Fit);
    }
    Fit();
    Q_EMIT contentChanged();
}

void ScrollView::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickFlickable::geometryChange(newGeometry, oldGeometry);
    Fit();
}

void ScrollView::Fit() {
    if (!content)
        return;
    // Width goes first: a content whose height follows from its width, such as wrapped text, may
    // change height here, and that height is read below.
    content->setWidth(width());
    setContentWidth(width());
    setContentHeight(content->height());
    // Keep the content within its range when it shrinks.
    if (contentY() > Range())
        setContentY(Range());
}

double ScrollView::Range() const {
    return std::max(0.0, contentHeight() - height());
}

double ScrollView::NormalizedPosition() const {
    const double range = Range();
    if (range <= 0)
        return 1;
    // With a content of 1000 in a view of 400 the range is 600, so a contentY of 150 gives 0.75.
    return std::clamp(1.0 - contentY() / range, 0.0, 1.0);
}

void ScrollView::SetNormalizedPosition(double position) {
    cancelFlick();
    setContentY((1.0 - std::clamp(position, 0.0, 1.0)) * Range());
}

double ScrollView::Velocity() const {
    return verticalVelocity();
}

void ScrollView::StopMovement() {
    cancelFlick();
}

} // namespace Ui
