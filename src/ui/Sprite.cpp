#include "ui/Sprite.h"
#include "ui/Pictures.h"
#include <QPainter>
#include <QPainterPath>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGNode>
#include <QSGRendererInterface>
#include <cmath>

namespace Ui {

Sprite::Sprite(QQuickItem* parent)
    : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &Sprite::shapeChanged, this, [this] {
        stale = true;
        update();
    });
}

void Sprite::SetSource(const QUrl& given) {
    // A relative source is read from where the scene that set it lies.
    const QQmlContext* context = qmlContext(this);
    const QUrl s = given.isRelative() && context ? context->resolvedUrl(given) : given;
    if (source == s)
        return;
    source = s;
    stale = true;
    update();
    polish();
    Q_EMIT sourceChanged();
}

void Sprite::SetColor(const QColor& c) {
    if (color == c)
        return;
    if (color.rgb() != c.rgb()) {
        stale = true;
        polish();
    }
    color = c;
    update();
    Q_EMIT colorChanged();
}

void Sprite::SetAlpha(double a) {
    QColor c = color;
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    SetColor(c);
}

void Sprite::SetMethod(FillMethod m) {
    if (method == m)
        return;
    method = m;
    stale = true;
    update();
    Q_EMIT fillChanged();
}

void Sprite::SetOrigin(int o) {
    if (origin == o)
        return;
    origin = o;
    stale = true;
    update();
    Q_EMIT fillChanged();
}

void Sprite::SetAmount(double a) {
    a = std::clamp(a, 0.0, 1.0);
    if (amount == a)
        return;
    amount = a;
    stale = true;
    update();
    Q_EMIT fillChanged();
}

void Sprite::SetClockwise(bool c) {
    if (clockwise == c)
        return;
    clockwise = c;
    stale = true;
    update();
    Q_EMIT fillChanged();
}

QImage Sprite::Tinted(const QImage& image, QColor tint) {
    return Pictures::Tinted(image, tint.rgb());
}

QPainterPath Sprite::FillClip() const {
    QPainterPath path;
    const double w = width(), h = height();
    switch (method) {
    case FillMethod::None:
        return path;
    case FillMethod::Horizontal:
        path.addRect(origin == 1 ? QRectF(w * (1 - amount), 0, w * amount, h) : QRectF(0, 0, w * amount, h));
        return path;
    case FillMethod::Vertical:
        path.addRect(origin == 1 ? QRectF(0, 0, w, h * amount) : QRectF(0, h * (1 - amount), w, h * amount));
        return path;
    case FillMethod::Radial360: {
        static constexpr double START[] = {270, 0, 90, 180}; // bottom, right, top, left
        const QPointF centre(w / 2, h / 2);
        const double r = std::hypot(w, h) / 2 + 1;
        path.moveTo(centre);
        path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), START[std::clamp(origin, 0, 3)],
                   (clockwise ? -360.0 : 360.0) * amount);
        path.closeSubpath();
        return path;
    }
    }
    return path;
}

QSize Sprite::PixelSize() const {
    const QRectF onScreen = mapRectToScene(QRectF(0, 0, width(), height()));
    const double dpr = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    return QSize(std::max(1, int(std::ceil(onScreen.width() * dpr))),
                 std::max(1, int(std::ceil(onScreen.height() * dpr))));
}

QImage Sprite::Painted(QSize pixels) {
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(pixels.width() / width(), pixels.height() / height());
    paint(&painter);
    return image;
}

void Sprite::WatchPlace() {
    if (isVisible() && copies.Restless(this, QRectF(0, 0, width(), height()), paintedPixels)) {
        // Only the node changes: the picture stays what it was, as it would without copies.
        placeOnly = true;
        update();
    }
}

QSGNode* Sprite::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* root = static_cast<QSGOpacityNode*>(old);
    if (!isVisible())
        return root; // a hidden sprite (a pooled cloud or star, a closed panel) is painted once shown
    const QSize pixels = placeOnly && !stale && root ? paintedPixels : PixelSize();
    placeOnly = false;
    // Faded out and never drawn yet: nothing to draw until it fades in.
    const bool blank = width() <= 0 || height() <= 0 || (method != FillMethod::None && amount <= 0) ||
                       (!root && color.alpha() == 0);
    if (blank) {
        delete root;
        copies.Drawn(this, nullptr, {});
        return nullptr;
    }
    if (!root) {
        root = new QSGOpacityNode;
        stale = true;
    }
    bool repainted = false;
    if (stale || pixels != paintedPixels) {
        shown = Painted(pixels);
        paintedPixels = pixels;
        stale = false;
        repainted = true;
    }
    const QRectF box(0, 0, width(), height());
    QSGNode* child = root->firstChild();
    PictureTiles* tiles = copies.TilesIn(this, child);
    if (copies.Allowed(this, box, shown.size())) {
        if (!tiles || repainted || !tiles->Shows(shown, box)) {
            delete child;
            // Copies are made on the software renderer only, where the image node draws a
            // sprite texel for texel.
            tiles = new PictureTiles(window(), shown, box, false);
            root->appendChildNode(tiles);
        }
        copies.Drawn(this, tiles, [this] { WatchPlace(); });
    } else {
        copies.Drawn(this, nullptr, {});
        if (tiles) {
            delete child;
            child = nullptr;
        }
        auto* node = static_cast<QSGImageNode*>(child);
        const bool made = !node;
        if (made) {
            node = window()->createImageNode();
            node->setOwnsTexture(true);
            // The software renderer draws the texture texel for texel, a GPU filters it: the
            // sharpest each can draw a texture painted at the pixel size it covers.
            const bool software =
                window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
            node->setFiltering(software ? QSGTexture::Nearest : QSGTexture::Linear);
        }
        if (made || repainted) {
            node->setTexture(window()->createTextureFromImage(shown));
            node->setSourceRect(QRectF(QPointF(0, 0), shown.size()));
        }
        node->setRect(box);
        // Added once whole: the renderer looks at a node's texture as soon as it is added.
        if (made)
            root->appendChildNode(node);
    }
    root->setOpacity(color.alphaF());
    return root;
}

QImage Sprite::Picture(QSize pixels) const {
    // Asked for only when the sprite is painted: its texture then holds what it shows.
    return Pictures::Decoded(Pictures::PathOf(source), pixels, color.rgb());
}

void Sprite::updatePolish() {
    // Every sprite of a frame is polished before any is painted: their pictures are made
    // side by side on the store's workers while the rest of the frame is prepared. One faded
    // out is made too, as it is about to fade in.
    if (!source.isEmpty() && isVisible() && width() > 0 && height() > 0) {
        const QSize pixels = PixelSize();
        if (stale || pixels != paintedPixels)
            Pictures::PrefetchDecoded(Pictures::PathOf(source), pixels, color.rgb());
    }
    QQuickItem::updatePolish();
}

void Sprite::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickItem::geometryChange(now, before);
    if (now.size() != before.size()) {
        placeOnly = false;
        polish();
        update();
    }
}

void Sprite::itemChange(ItemChange change, const ItemChangeData& value) {
    if (change == ItemVisibleHasChanged && value.boolValue) {
        placeOnly = false;
        update();
    }
    if ((change == ItemVisibleHasChanged && value.boolValue) || change == ItemSceneChange)
        polish();
    QQuickItem::itemChange(change, value);
}

void Sprite::paint(QPainter* painter) {
    if (width() <= 0 || height() <= 0 || (method != FillMethod::None && amount <= 0))
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    if (method != FillMethod::None && amount < 1)
        painter->setClipPath(FillClip());
    const QRectF box(0, 0, width(), height());
    if (source.isEmpty()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(color.rgb()));
        painter->drawRoundedRect(box, radius, radius);
        return;
    }
    const QImage picture = Picture(PixelSize());
    if (picture.isNull())
        return;
    QRectF target = box;
    if (preserveAspect) {
        QSizeF fitted = QSizeF(picture.size()).scaled(box.size(), Qt::KeepAspectRatio);
        target = QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    }
    painter->drawImage(target, picture);
}

} // namespace Ui
