#pragma once
#include "ui/PictureTiles.h"
#include <QColor>
#include <QImage>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace Ui {

/// An image: an SVG (or raster) source drawn crisp at the window's scale, multiplied by
/// `color` on the CPU (each tint kept by the shared pictures, on disk too), faded by the
/// colour's alpha, and optionally filled part-way: horizontally, vertically or radially over
/// 360 degrees. Without a source it is a block of `color` with rounded corners of `radius`.
/// It is painted with QPainter at the pixel size it covers into one texture, again only when
/// what it shows changes; its fade is the node's opacity, so a fade repaints nothing. Drawing
/// is plain QPainter work, so the software renderer shows exactly what a GPU shows; there a
/// sprite shown one to one at whole pixels is drawn as plain copies (`PictureTiles`).
class Sprite : public QQuickItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(SpriteImage)
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ Color WRITE SetColor NOTIFY colorChanged)
    Q_PROPERTY(double alpha READ Alpha WRITE SetAlpha NOTIFY colorChanged)
    Q_PROPERTY(FillMethod fillMethod READ Method WRITE SetMethod NOTIFY fillChanged)
    Q_PROPERTY(int fillOrigin READ Origin WRITE SetOrigin NOTIFY fillChanged)
    Q_PROPERTY(double fillAmount READ Amount WRITE SetAmount NOTIFY fillChanged)
    Q_PROPERTY(bool fillClockwise READ Clockwise WRITE SetClockwise NOTIFY fillChanged)
    Q_PROPERTY(bool preserveAspect MEMBER preserveAspect NOTIFY shapeChanged)
    Q_PROPERTY(double radius MEMBER radius NOTIFY shapeChanged)

public:
    /// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0 bottom,
    /// 1 right, 2 top, 3 left.
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    Q_ENUM(FillMethod)

    explicit Sprite(QQuickItem* parent = nullptr);

    QUrl Source() const { return source; }
    void SetSource(const QUrl& source);
    QColor Color() const { return color; }
    void SetColor(const QColor& color);
    double Alpha() const { return color.alphaF(); }
    void SetAlpha(double alpha);
    FillMethod Method() const { return method; }
    void SetMethod(FillMethod m);
    int Origin() const { return origin; }
    void SetOrigin(int o);
    double Amount() const { return amount; }
    void SetAmount(double a);
    bool Clockwise() const { return clockwise; }
    void SetClockwise(bool c);

    /// The source multiplied by `tint` (premultiplied channels scale alike).
    static QImage Tinted(const QImage& image, QColor tint);
    /// Where the fill lets the picture show, in item coordinates; empty path: all of it.
    QPainterPath FillClip() const;

    /// Draws the sprite in item coordinates at full strength (its fade is applied on top).
    void paint(QPainter* painter);
    bool preserveAspect = true;
    double radius = 0;

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();
    void fillChanged();
    void shapeChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void updatePolish() override;
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    QSize PixelSize() const;
    QImage Picture(QSize pixels) const;
    QImage Painted(QSize pixels);
    /// Before each frame while drawn as copies: back to an image node once it no longer can.
    void WatchPlace();

    QUrl source;
    QColor color = Qt::white;
    FillMethod method = FillMethod::None;
    int origin = 0;
    double amount = 1;
    bool clockwise = true;
    QSize paintedPixels;    // the node's texture: painted at this size
    QImage shown;           // what was painted at that size
    bool placeOnly = false; // the next node only follows a change of place or fade
    PlainCopies copies;
    bool stale = true; // what it shows changed since it was painted
};

} // namespace Ui
