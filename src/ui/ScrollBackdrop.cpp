#include "ui/ScrollBackdrop.h"
#include "host/Engine.h"
#include "platform/Clock.h"
#include <QPainter>
#include <QQuickWindow>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QThread>
#include <QtQml/qqml.h>
#include <cmath>
#include <private/qquickitem_p.h>

namespace Ui {

namespace {

/// Under the software renderer a render node paints with the window's own painter, in the
/// order of the scene, so when it paints, everything below it in its rectangle is already
/// in the window's picture. A taking node copies that; a holding node draws the copy back
/// and says it is opaque, so the renderer skips what lies under it. It leaves out what the
/// content covers with opaque paint: the renderer paints every item above a repainted pixel
/// again in the same frame, so those pixels are painted over whatever lies there.
class BackdropNode : public QSGRenderNode {
public:
    BackdropNode(QQuickWindow* window, QRectF itemRect, QRect windowRect, QImage held,
                 std::shared_ptr<const QRegion> covered)
        : window(window)
        , itemRect(itemRect)
        , windowRect(windowRect)
        , held(std::move(held))
        , covered(std::move(covered)) {}

    bool Holding() const { return !held.isNull(); }
    bool Taken() const { return !taken.isNull(); }
    QImage TakeTaken() { return std::move(taken); }
    QRect WindowRect() const { return windowRect; }

    RenderingFlags flags() const override {
        return Holding() ? RenderingFlags(BoundedRectRendering | OpaqueRendering) : BoundedRectRendering;
    }
    QRectF rect() const override { return itemRect; }

    void render(const RenderState* state) override {
        auto* painter = static_cast<QPainter*>(
            window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        if (Holding())
            Draw(*painter, state->clipRegion());
        else
            Take(*painter, state->clipRegion());
    }

private:
    void Draw(QPainter& painter, const QRegion* clip) {
        painter.save();
        painter.resetTransform();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.setOpacity(1);
        if (clip && held.devicePixelRatio() == 1) {
            // One copy a rectangle of the clip: through a clip of several rectangles the
            // raster engine would copy the picture span by span, split over its thread pool.
            painter.setClipping(false);
            const QRect whole(windowRect.topLeft(), held.size());
            for (const QRect& r : *clip - *covered) {
                const QRect piece = r & whole;
                if (!piece.isEmpty())
                    painter.drawImage(piece.topLeft(), held, piece.translated(-whole.topLeft()));
            }
        } else {
            if (clip)
                painter.setClipRegion(*clip);
            painter.drawImage(windowRect.topLeft(), held);
        }
        painter.restore();
    }

    void Take(QPainter& painter, const QRegion* clip) {
        // Only a frame that painted the whole rectangle again shows what lies below: pixels
        // left from earlier frames may hold what was drawn over it then.
        if (!clip || !(QRegion(windowRect) - *clip).isEmpty())
            return;
        QPaintDevice* device = painter.device();
        if (!device || device->devType() != QInternal::Image)
            return;
        auto* picture = static_cast<QImage*>(device);
        const qreal ratio = picture->devicePixelRatio();
        const QRectF scaled(QPointF(windowRect.topLeft()) * ratio, QSizeF(windowRect.size()) * ratio);
        const QRect pixels = scaled.toRect();
        if (QRectF(pixels) != scaled || !picture->rect().contains(pixels))
            return;
        taken = picture->copy(pixels);
        taken.setDevicePixelRatio(ratio);
    }

    QQuickWindow* window;
    QRectF itemRect;
    QRect windowRect;
    QImage held, taken;
    std::shared_ptr<const QRegion> covered;
};

} // namespace

void ScrollBackdropAttached::SetCover(const QRectF& rect) {
    if (cover == rect)
        return;
    cover = rect;
    Q_EMIT coverChanged();
}

ScrollBackdropAttached* ScrollBackdrop::qmlAttachedProperties(QObject* object) {
    return new ScrollBackdropAttached(object);
}

ScrollBackdrop::ScrollBackdrop(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    wall.start();
    rest.setInterval(int(REST_SECONDS * 1000 / 3));
    connect(&rest, &QTimer::timeout, this, &ScrollBackdrop::LookForRest);
}

void ScrollBackdrop::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    if (watched)
        disconnect(watched, nullptr, this, nullptr);
    watched = value.window;
    // Before each frame, so that a frame drawn after the rest already shows what lies behind;
    // and once the frame is synced, so that the covers are those of the frame drawn.
    if (watched) {
        connect(watched, &QQuickWindow::beforeSynchronizing, this, &ScrollBackdrop::LookForRest,
                Qt::DirectConnection);
        connect(watched, &QQuickWindow::afterSynchronizing, this, &ScrollBackdrop::FindCovers,
                Qt::DirectConnection);
    }
}

double ScrollBackdrop::Now() const {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Clock().RealTime() : double(wall.elapsed()) / 1000;
}

void ScrollBackdrop::SetView(ScrollView* next) {
    if (view == next)
        return;
    if (view)
        disconnect(view, nullptr, this, nullptr);
    view = next;
    if (view)
        connect(view, &QQuickFlickable::contentYChanged, this, &ScrollBackdrop::Moved);
    Q_EMIT viewChanged();
}

void ScrollBackdrop::SetActive(bool on) {
    if (active == on)
        return;
    active = on;
    update();
    Q_EMIT activeChanged();
}

void ScrollBackdrop::Moved() {
    lastMove = Now();
    moving = true;
    rest.start();
    update();
}

void ScrollBackdrop::LookForRest() {
    // The window may sync on its own thread; the item is changed on its own only.
    if (!moving || QThread::currentThread() != thread() || Now() - lastMove < REST_SECONDS)
        return;
    moving = false;
    rest.stop();
    update();
}

bool ScrollBackdrop::CanHold() const {
    QQuickWindow* w = window();
    if (!active || !w || !w->rendererInterface() ||
        w->rendererInterface()->graphicsApi() != QSGRendererInterface::Software)
        return false;
    for (const QQuickItem* item = this; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() < 1 || item->rotation() != 0)
            return false;
    return true;
}

namespace {

/// The whole pixels inside a rectangle of the window.
QRect InnerPixels(const QRectF& r) {
    const int left = int(std::ceil(r.left())), top = int(std::ceil(r.top()));
    const int right = int(std::floor(r.right())), bottom = int(std::floor(r.bottom()));
    return QRect(left, top, right - left, bottom - top);
}

/// Drawn at full opacity: shown, and neither it nor any item above it faded.
bool Shown(const QQuickItem* item) {
    for (; item; item = item->parentItem())
        if (!item->isVisible() || item->opacity() < 1)
            return false;
    return true;
}

} // namespace

QRect ScrollBackdrop::WindowRect() const {
    return InnerPixels(mapRectToScene(boundingRect()));
}

void ScrollBackdrop::FindCovers() {
    // Read once the window has synced the frame it is about to draw: the items stand as drawn.
    QRegion found;
    QQuickItem* content = view ? view->Content() : nullptr;
    if (holding && content && Shown(content)) {
        const QRect inside = WindowRect() & InnerPixels(view->mapRectToScene(view->boundingRect()));
        for (QQuickItem* item : content->childItems()) {
            if (!item->isVisible() || item->opacity() < 1) // most of a long chat's items: out of sight
                continue;
            // Every attached object of this type is made by qmlAttachedProperties above.
            const auto* attached = static_cast<const ScrollBackdropAttached*>(
                qmlAttachedPropertiesObject<ScrollBackdrop>(item, false));
            if (!attached || attached->Cover().isEmpty())
                continue;
            const QTransform toWindow = QQuickItemPrivate::get(item)->itemToWindowTransform();
            if (toWindow.type() <= QTransform::TxScale)
                found += InnerPixels(toWindow.mapRect(attached->Cover())) & inside;
        }
    }
    *covered = found;
}

void ScrollBackdrop::SetHolding(bool on) {
    if (holding == on)
        return;
    holding = on;
    Q_EMIT holdingChanged();
}

QSGNode* ScrollBackdrop::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<BackdropNode*>(old);
    const QRect rect = WindowRect();
    const auto report = [this](bool on) {
        QMetaObject::invokeMethod(
            this, [this, on] { SetHolding(on); }, Qt::QueuedConnection);
    };
    if (!moving || rect.width() <= 0 || rect.height() <= 0 || !CanHold()) {
        delete node;
        report(false);
        return nullptr;
    }
    if (node && node->WindowRect() == rect) {
        if (node->Holding())
            return node;
        if (node->Taken()) {
            // A new node, so the renderer takes it as opaque from its first frame.
            auto* holder = new BackdropNode(window(), boundingRect(), rect, node->TakeTaken(), covered);
            delete node;
            report(true);
            return holder;
        }
    }
    // A new node marks its whole rectangle to be painted again, which a taking frame needs;
    // the next frame looks whether it took.
    delete node;
    report(false);
    QMetaObject::invokeMethod(this, &QQuickItem::update, Qt::QueuedConnection);
    return new BackdropNode(window(), boundingRect(), rect, QImage(), covered);
}

} // namespace Ui
