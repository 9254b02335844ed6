#include "ui/PictureTiles.h"
#include <QMatrix4x4>
#include <QPainter>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <private/qquickitem_p.h>

namespace Ui {

namespace {

std::atomic<int> copies = 0;
std::atomic<int> refusals = 0;
bool allowed = true;

// Where the tiles of one side meet, in the picture's pixels, and those in item units; a
// side is cut only where every cut falls on a whole unit, which a render node's rectangle
// keeps as it is (the renderer takes it rounded to whole units).
struct Cuts {
    QVarLengthArray<int, 8> pixels;
    QVarLengthArray<double, 8> units;
};

Cuts CutsOf(int pixels, double from, double to, bool whole) {
    const int count = whole ? 1 : std::max(1, (pixels + PictureTiles::TILE - 1) / PictureTiles::TILE);
    const double perPixel = (to - from) / pixels;
    Cuts cuts;
    cuts.pixels.append(0);
    cuts.units.append(from);
    for (int i = 1; i < count; ++i) {
        const int p = int(std::lround(double(i) * pixels / count));
        const double u = from + p * perPixel;
        if (u != std::floor(u))
            return Cuts{{0, pixels}, {from, to}};
        cuts.pixels.append(p);
        cuts.units.append(u);
    }
    cuts.pixels.append(pixels);
    cuts.units.append(to);
    return cuts;
}

// Nothing to draw: blending a pixel of all zeros changes nothing.
bool Blank(const QImage& image, QRect part) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + part.left();
        if (std::any_of(row, row + part.width(), [](QRgb c) { return c != 0; }))
            return false;
    }
    return true;
}

} // namespace

PictureTiles::PictureTiles(QQuickWindow* window, const QImage& image, QRectF painted, bool smooth, bool whole)
    : state(std::make_shared<State>(window, image, painted, smooth, whole, refused)) {
    const Cuts across = CutsOf(image.width(), painted.left(), painted.right(), whole);
    const Cuts down = CutsOf(image.height(), painted.top(), painted.bottom(), whole);
    for (qsizetype row = 0; row + 1 < down.pixels.size(); ++row) {
        for (qsizetype column = 0; column + 1 < across.pixels.size(); ++column) {
            const QRect part(QPoint(across.pixels[column], down.pixels[row]),
                             QPoint(across.pixels[column + 1] - 1, down.pixels[row + 1] - 1));
            const QRectF bounds(QPointF(across.units[column], down.units[row]),
                                QPointF(across.units[column + 1], down.units[row + 1]));
            Qt::Edges outer;
            outer.setFlag(Qt::LeftEdge, column == 0);
            outer.setFlag(Qt::RightEdge, column + 2 == across.pixels.size());
            outer.setFlag(Qt::TopEdge, row == 0);
            outer.setFlag(Qt::BottomEdge, row + 2 == down.pixels.size());
            if (Blank(image, part))
                continue;
            appendChildNode(new Tile(state, part, bounds, outer));
        }
    }
}

bool PictureTiles::Shows(const QImage& image, QRectF painted, bool whole) const {
    return state->image.cacheKey() == image.cacheKey() && state->painted == painted && state->whole == whole;
}

std::optional<QPoint> PictureTiles::PlainPlace(const QTransform& t, QRectF painted, QSize pixels) {
    if (t.type() > QTransform::TxScale || pixels.isEmpty())
        return std::nullopt;
    // Qt's raster engine draws a stretched picture as a plain copy where the stretch it is
    // drawn at is 1 within its own tolerance (a transform within 1e-12 of no scale).
    const double sx = t.m11() * painted.width() / pixels.width();
    const double sy = t.m22() * painted.height() / pixels.height();
    if (std::abs(sx - 1) > 1e-12 || std::abs(sy - 1) > 1e-12)
        return std::nullopt;
    const QPointF at = t.map(painted.topLeft());
    const QPointF whole(std::round(at.x()), std::round(at.y()));
    if (std::abs(at.x() - whole.x()) > 1e-3 || std::abs(at.y() - whole.y()) > 1e-3)
        return std::nullopt;
    return whole.toPoint();
}

int PictureTiles::Copies() {
    return copies.load(std::memory_order_relaxed);
}

int PictureTiles::Refusals() {
    return refusals.load(std::memory_order_relaxed);
}

void PictureTiles::Allow(bool on) {
    allowed = on;
}

QTransform PlainCopies::PlaceOf(const QQuickItem* item) {
    // The renderer keeps its transforms in single precision: the place is judged as the
    // renderer will see it.
    return QMatrix4x4(QQuickItemPrivate::get(item)->itemToWindowTransform()).toTransform();
}

bool PlainCopies::Allowed(const QQuickItem* item, QRectF rect, QSize pixels) const {
    QQuickWindow* w = item->window();
    if (!allowed || !w || !w->rendererInterface() ||
        w->rendererInterface()->graphicsApi() != QSGRendererInterface::Software ||
        w->effectiveDevicePixelRatio() != 1)
        return false;
    for (const QQuickItem* i = item; i; i = i->parentItem()) {
        // Drawn into a layer (or grabbed as an effect's source), whose renderer draws no
        // render nodes here.
        const QQuickItemPrivate* d = QQuickItemPrivate::get(i);
        if (d->extra.isAllocated() && d->extra->effectRefCount > 0)
            return false;
    }
    if (refusal && refusal->load(std::memory_order_relaxed))
        return false;
    const QTransform place = PlaceOf(item);
    return !(refused && place == refusedAt) && PictureTiles::PlainPlace(place, rect, pixels).has_value();
}

bool PlainCopies::MayHaveMoved(const QQuickItem* item) {
    // What the window has yet to synchronise of each item: anything that moves an item's
    // place on the window, or draws it into a layer, marks the item that changed.
    constexpr quint32 PLACE = QQuickItemPrivate::TransformUpdateMask | QQuickItemPrivate::Size |
                              QQuickItemPrivate::ParentChanged | QQuickItemPrivate::EffectReference;
    for (const QQuickItem* i = item; i;) {
        const QQuickItemPrivate* d = QQuickItemPrivate::get(i);
        if (d->dirtyAttributes & PLACE)
            return true;
        i = d->parentItem;
    }
    return false;
}

bool PlainCopies::Restless(const QQuickItem* item, QRectF rect, QSize pixels) const {
    if (refusal && refusal->load(std::memory_order_relaxed))
        return true;
    return MayHaveMoved(item) && !Allowed(item, rect, pixels);
}

PictureTiles* PlainCopies::TilesIn(const QQuickItem* item, QSGNode* node) {
    auto* tiles = node && node->type() == QSGNode::BasicNodeType ? static_cast<PictureTiles*>(node) : nullptr;
    if (tiles && tiles->Refusal()->load(std::memory_order_relaxed)) {
        refused = true;
        refusedAt = PlaceOf(item);
    }
    return tiles;
}

void PlainCopies::Drawn(QQuickItem* item, const PictureTiles* tiles, std::function<void()> look) {
    copied = tiles != nullptr;
    refusal = tiles ? tiles->Refusal() : nullptr;
    if (copied && !watching && item->window())
        watching = QObject::connect(item->window(), &QQuickWindow::afterAnimating, item, std::move(look),
                                    Qt::DirectConnection);
    else if (!copied && watching) {
        QObject::disconnect(watching);
        watching = {};
    }
}

PictureTiles::Tile::Tile(std::shared_ptr<State> state, QRect part, QRectF bounds, Qt::Edges outer)
    : state(std::move(state))
    , part(part)
    , bounds(bounds)
    , outer(outer) {}

void PictureTiles::Tile::render(const RenderState* renderState) {
    QQuickWindow* window = state->window;
    auto* painter = static_cast<QPainter*>(
        window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
    // What the renderer asks to be painted again: the dirty part of this tile, in its clip,
    // in the device's pixels.
    const QRegion* clip = renderState->clipRegion();
    if (!painter || !clip || clip->isEmpty())
        return;
    const QTransform t = matrix()->toTransform();
    const float opacity = inheritedOpacity();
    const QPaintDevice* device = painter->device();
    const std::optional<QPoint> at = device && device->devicePixelRatio() == 1
                                         ? PlainPlace(t, state->painted, state->image.size())
                                         : std::nullopt;
    if (!at) {
        if (!state->refused->exchange(true, std::memory_order_relaxed))
            refusals.fetch_add(1, std::memory_order_relaxed);
        return Draw(painter, t, opacity, *clip);
    }
    painter->resetTransform();
    painter->setClipping(false);
    painter->setOpacity(opacity);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Each rectangle is one blend of the picture's rows onto the device's, at whole pixels,
    // weighed by the opacity as the image node's blend weighs them.
    const QRect mine = part.translated(*at);
    int copied = 0;
    for (const QRect& r : *clip) {
        const QRect piece = r & mine;
        if (piece.isEmpty())
            continue;
        painter->drawImage(piece.topLeft(), state->image, piece.translated(-*at));
        ++copied;
    }
    copies.fetch_add(copied, std::memory_order_relaxed);
}

void PictureTiles::Tile::Draw(QPainter* painter, const QTransform& t, float opacity,
                              const QRegion& clip) const {
    // As the image node draws the picture: stretched through the clip, faded by the
    // opacity, each tile keeping to its own part so that no pixel is blended twice.
    constexpr double FAR = 1e6;
    const QRectF keep(
        QPointF(outer & Qt::LeftEdge ? -FAR : bounds.left(), outer & Qt::TopEdge ? -FAR : bounds.top()),
        QPointF(outer & Qt::RightEdge ? FAR : bounds.right(),
                outer & Qt::BottomEdge ? FAR : bounds.bottom()));
    painter->resetTransform();
    painter->setClipRegion(clip, Qt::ReplaceClip);
    painter->setTransform(t);
    painter->setClipRect(keep, Qt::IntersectClip);
    painter->setOpacity(opacity);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, state->smooth);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->drawImage(state->painted, state->image, QRectF(state->image.rect()));
}

} // namespace Ui
