#pragma once
#include <QImage>
#include <QPoint>
#include <QRectF>
#include <QSGNode>
#include <QSGRenderNode>
#include <QTransform>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QQuickItem;
class QQuickWindow;
class QPainter;

namespace Ui {

/// A still picture drawn on the software renderer as a plain copy. Where the stage scales
/// a picture by exactly the inverse of the pixels it was decoded at, Qt's image node still
/// draws it as a transformed image through the frame's clip: with a clip of many rectangles
/// (a breathing head's region) it blends span by span and hands the blends to a thread
/// pool. At that same net scale its result is the picture's pixels blended at a whole-pixel
/// place (weighed by the opacity), so these nodes blend them so, one blend per rectangle of
/// the clip, on this thread.
///
/// The picture is cut into a few tiles, each a render node of its own: the renderer hands
/// a render node's whole rectangle to the window to be shown again whenever any of it is
/// repainted, so one node over the whole wall would show the whole window on every frame.
/// A tile with nothing painted in it gets no node. A picture that frames never repaint in
/// part while it stands (one that something in front of it covers or uncovers only now and
/// then) is better drawn `whole`, as one node: each tile costs the renderer its bookkeeping
/// on every frame, and the whole rectangle it shows again then is shown only on those frames.
class PictureTiles : public QSGNode {
public:
    /// The largest side of a tile, in the picture's pixels.
    static constexpr int TILE = 128;

    /// Tiles for `image`, stretched over `painted` (item units), `smooth` as the image node
    /// that would draw it filters; one tile over it all if `whole`.
    PictureTiles(QQuickWindow* window, const QImage& image, QRectF painted, bool smooth, bool whole = false);

    /// Whether these tiles draw `image` over `painted`, `whole` or not.
    bool Shows(const QImage& image, QRectF painted, bool whole = false) const;
    /// Set once a tile found itself drawn at a place it can't copy to (it then drew its part
    /// stretched through the clip, as the image node draws the picture): the item should go
    /// back to an image node.
    std::shared_ptr<const std::atomic<bool>> Refusal() const { return refused; }

    /// Where the picture's top-left pixel lands on the device if `t` (item to device) maps
    /// `painted` onto `pixels` one to one at whole pixels: the case in which Qt's image node
    /// draws exactly a copy of the picture. Otherwise nothing.
    static std::optional<QPoint> PlainPlace(const QTransform& t, QRectF painted, QSize pixels);

    /// Rectangles copied so far, over all tiles (what the tests look at).
    static int Copies();
    /// Frames in which a tile found itself at a place it could not copy to, so far.
    static int Refusals();
    /// Whether copies may be made at all (on by default; off, every picture is drawn by Qt's
    /// image node, which the copies must match pixel for pixel).
    static void Allow(bool on);

private:
    struct State {
        QQuickWindow* window;
        QImage image;
        QRectF painted;
        bool smooth;
        bool whole;
        std::shared_ptr<std::atomic<bool>> refused;
    };

    class Tile : public QSGRenderNode {
    public:
        Tile(std::shared_ptr<State> state, QRect part, QRectF bounds, Qt::Edges outer);
        StateFlags changedStates() const override { return {}; }
        RenderingFlags flags() const override { return BoundedRectRendering; }
        QRectF rect() const override { return bounds; }
        void render(const RenderState* state) override;

    private:
        void Draw(QPainter* painter, const QTransform& t, float opacity, const QRegion& clip) const;

        std::shared_ptr<State> state;
        QRect part;      // the picture's pixels this tile copies
        QRectF bounds;   // those in item units
        Qt::Edges outer; // the sides that are the picture's own
    };

    std::shared_ptr<std::atomic<bool>> refused = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<State> state;
};

/// An item's choice between plain copies and Qt's image node, made as it makes its node:
/// copies on the software renderer where the item is shown one to one at whole pixels, not
/// inside a layer. A move or a scale of what holds the item asks for no new node, so while
/// copied the item looks before every frame whether it or what holds it has moved, scaled,
/// changed parent or taken a layer since the last frame, and only then at its place; a place
/// at which a tile found it could not copy after all is kept to the image node.
class PlainCopies {
public:
    /// Whether `item`, drawing `pixels` over `rect` (its units), can be drawn as copies now.
    bool Allowed(const QQuickItem* item, QRectF rect, QSize pixels) const;
    /// Before a frame while copied: whether the item can no longer be drawn as copies.
    bool Restless(const QQuickItem* item, QRectF rect, QSize pixels) const;
    /// The item's node as copies, if it is; a tile that could not copy is remembered here.
    PictureTiles* TilesIn(const QQuickItem* item, QSGNode* node);
    /// Called with the node the item draws with now: `tiles`, or none for an image node.
    /// While copied, `look` runs before each frame on the item's thread.
    void Drawn(QQuickItem* item, const PictureTiles* tiles, std::function<void()> look);
    bool Copied() const { return copied; }

private:
    static QTransform PlaceOf(const QQuickItem* item);
    /// Whether the item or what holds it moved, scaled, changed parent or took a layer since
    /// the window last synchronised its items.
    static bool MayHaveMoved(const QQuickItem* item);

    bool copied = false;
    std::shared_ptr<const std::atomic<bool>> refusal; // the tiles drawn now
    bool refused = false;
    QTransform refusedAt;
    QMetaObject::Connection watching;
};

} // namespace Ui
