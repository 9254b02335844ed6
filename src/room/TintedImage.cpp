/*
 * Renders an SVG into a tinted image at device resolution and keeps it between paints. Setters and
 * geometry or window changes go through Refresh, which fits the texture to the covered pixels and
 * schedules a paint; paint rebuilds the picture only when it was cleared or its size differs from
 * the texture's.
 */
#include "room/TintedImage.h"
#include <QPainter>
#include <QQuickWindow>
#include <QSvgRenderer>

TintedImage::TintedImage(QQuickItem* parent)
    : QQuickPaintedItem(parent) {}

void TintedImage::SetSource(const QUrl& url) {
    if (url == source)
        return;
    source = url;
    // An empty picture matches no texture size, which is what makes the next paint render again.
    picture = {};
    Refresh();
    Q_EMIT sourceChanged();
}

void TintedImage::SetTint(const QColor& colour) {
    if (colour == tint)
        return;
    tint = colour;
    picture = {};
    Refresh();
    Q_EMIT tintChanged();
}

// For red 200 with tint red 128 and alpha 128: 200 * 128 / 255 = 100, then 100 * 128 / 255 = 50.
// The conversion comes first because the loop reads each pixel as a 32-bit QRgb.
QImage TintedImage::Multiplied(QImage image, QColor tint) {
    image = std::move(image).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int r = tint.red(), g = tint.green(), b = tint.blue(), a = tint.alpha();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // Colour and alpha both scale, so the premultiplied colour scales by both.
            line[x] = qRgba(qRed(p) * r / 255 * a / 255, qGreen(p) * g / 255 * a / 255,
                            qBlue(p) * b / 255 * a / 255, qAlpha(p) * a / 255);
        }
    }
    return image;
}

// Empty without a window or an area; otherwise at least 1 by 1. The scene mapping brings in
// ancestors' scaling: 100 units scaled by 1.5 at a pixel ratio of 2 give 300 pixels.
QSize TintedImage::PixelSize() const {
    if (!window() || width() <= 0 || height() <= 0)
        return {};
    const QRectF inScene = mapRectToScene(QRectF(0, 0, width(), height()));
    const double dpr = window()->effectiveDevicePixelRatio();
    return QSize(qMax(1, qRound(inScene.width() * dpr)), qMax(1, qRound(inScene.height() * dpr)));
}

void TintedImage::Refresh() {
    const QSize pixels = PixelSize();
    if (pixels.isEmpty())
        return;
    if (textureSize() != pixels) {
        setTextureSize(pixels);
        picture = {};
    }
    update();
}

void TintedImage::paint(QPainter* painter) {
    const QSize pixels = textureSize();
    if (source.isEmpty() || pixels.isEmpty())
        return;
    if (picture.size() != pixels) {
        // QSvgRenderer takes a file name, so "qrc:/a.svg" becomes ":/a.svg".
        const QString path =
            source.scheme() == QLatin1String("qrc") ? u':' + source.path() : source.toLocalFile();
        QSvgRenderer renderer(path);
        QImage drawn(pixels, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        QPainter inner(&drawn);
        inner.setRenderHint(QPainter::Antialiasing);
        renderer.render(&inner, QRectF(QPointF(0, 0), QSizeF(pixels)));
        // The painter must let go of the image before it is moved away.
        inner.end();
        picture = Multiplied(std::move(drawn), tint);
    }
    painter->drawImage(QRectF(0, 0, width(), height()), picture);
}

void TintedImage::geometryChange(const QRectF& now, const QRectF& before) {
    QQuickPaintedItem::geometryChange(now, before);
    if (now.size() != before.size())
        Refresh();
}

void TintedImage::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickPaintedItem::itemChange(change, data);
    if (change == ItemSceneChange && data.window) {
        // The stage scales the scene to the window after a resize: look again once it has.
        disconnect(windowWatch[0]);
        disconnect(windowWatch[1]);
        windowWatch[0] =
            connect(data.window, &QWindow::widthChanged, this, &TintedImage::Refresh, Qt::QueuedConnection);
        windowWatch[1] =
            connect(data.window, &QWindow::heightChanged, this, &TintedImage::Refresh, Qt::QueuedConnection);
    }
    // An item sized before it had a window got no texture size then, so entering a scene has to
    // measure again.
    if (change == ItemSceneChange || change == ItemDevicePixelRatioHasChanged)
        Refresh();
}
