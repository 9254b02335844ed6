#include "ui/TrimmedImage.h"
#include <QQuickWindow>
#include <QSGImageNode>

namespace Ui {

TrimmedImage::TrimmedImage(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void TrimmedImage::SetSource(const QUrl& s) {
    if (source == s)
        return;
    source = s;
    Refresh();
    Q_EMIT sourceChanged();
}

void TrimmedImage::SetSourceSize(QSize size) {
    if (sourceSize == size)
        return;
    sourceSize = size;
    Refresh();
    Q_EMIT sourceSizeChanged();
}

void TrimmedImage::SetDrawnWhole(bool on) {
    if (drawnWhole == on)
        return;
    drawnWhole = on;
    update();
    Q_EMIT drawnWholeChanged();
}

QRectF TrimmedImage::PaintedRect() const {
    if (picture.image.isNull() || picture.whole.isEmpty())
        return {};
    const double kx = width() / picture.whole.width(), ky = height() / picture.whole.height();
    return {picture.offset.x() * kx, picture.offset.y() * ky, picture.image.width() * kx,
            picture.image.height() * ky};
}

bool TrimmedImage::Wanted() const {
    return !source.isEmpty() && sourceSize.width() > 0 && sourceSize.height() > 0;
}

void TrimmedImage::Refresh() {
    loaded = false;
    if (!Wanted()) {
        picture = {};
        textureStale = true;
        Q_EMIT paintedRectChanged();
    } else if (isVisible() || decodeAhead) {
        polish(); // once the frame's bindings have settled on a size
    }
    update();
}

void TrimmedImage::updatePolish() {
    // Every layer of a frame is polished before any is drawn: the shown ones are decoded side
    // by side on the pictures' workers, the hidden ones ahead of their need.
    if (loaded || !Wanted() || !(isVisible() || decodeAhead))
        return;
    Pictures::Prefetch(Pictures::PathOf(source), sourceSize, isVisible());
    // A shown one is taken once every layer has been polished (so that none waits for another's
    // decoding to start), still on this thread and before the frame is synchronised: the new
    // painted rectangle is announced here and drawn in this same frame.
    if (isVisible() && window() && !taking)
        taking = connect(window(), &QQuickWindow::afterAnimating, this, &TrimmedImage::TakeAfterPolish,
                         Qt::DirectConnection);
}

void TrimmedImage::TakeAfterPolish() {
    disconnect(taking);
    taking = {};
    if (isVisible() && Load())
        Q_EMIT paintedRectChanged();
}

bool TrimmedImage::Load() {
    if (loaded || !Wanted())
        return false;
    picture = Pictures::Trimmed(Pictures::PathOf(source), sourceSize);
    loaded = true;
    textureStale = true;
    return true;
}

void TrimmedImage::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemVisibleHasChanged && value.boolValue) {
        polish();
        update();
    }
    QQuickItem::itemChange(change, value);
}

void TrimmedImage::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) {
        update();
        Q_EMIT paintedRectChanged();
    }
}

void TrimmedImage::WatchPlace() {
    if (isVisible() && copies.Restless(this, PaintedRect(), picture.image.size()))
        update();
}

QSGNode* TrimmedImage::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    // The scene graph asks hidden items too: a hidden layer, decoded ahead on a worker, is
    // taken once it shows, so that the first frame never waits for the layers it doesn't draw.
    if (!isVisible())
        return old;
    // Taken after the polish as a rule; a frame made without that step (a grab of a window never
    // shown) takes it here, and the change is announced on the item's own thread.
    if (Load())
        QMetaObject::invokeMethod(this, &TrimmedImage::paintedRectChanged, Qt::QueuedConnection);
    const QRectF painted = PaintedRect();
    if (painted.isEmpty()) {
        delete old;
        copies.Drawn(this, nullptr, {});
        return nullptr;
    }
    PictureTiles* tiles = copies.TilesIn(this, old);
    if (copies.Allowed(this, painted, picture.image.size())) {
        if (!tiles || !tiles->Shows(picture.image, painted, drawnWhole) || textureStale) {
            delete old;
            tiles = new PictureTiles(window(), picture.image, painted, true, drawnWhole);
            textureStale = false;
        }
        copies.Drawn(this, tiles, [this] { WatchPlace(); });
        return tiles;
    }
    copies.Drawn(this, nullptr, {});
    if (tiles) {
        delete old;
        old = nullptr;
    }
    auto* node = static_cast<QSGImageNode*>(old);
    if (!node) {
        node = window()->createImageNode();
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        textureStale = true;
    }
    if (textureStale) {
        node->setTexture(window()->createTextureFromImage(picture.image));
        textureStale = false;
    }
    node->setRect(painted);
    node->setSourceRect(QRectF(QPointF(0, 0), picture.image.size()));
    return node;
}

} // namespace Ui
