#pragma once
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

/// An SVG drawing multiplied by `tint` (each channel and the alpha), drawn at the pixel size
/// it covers in the window so that it stays crisp. The tinted picture is made on the CPU once
/// per source, size and tint, so it looks the same on every renderer.
class TintedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor tint READ Tint WRITE SetTint NOTIFY tintChanged)

public:
    explicit TintedImage(QQuickItem* parent = nullptr);

    QUrl Source() const { return source; }
    void SetSource(const QUrl& url);
    QColor Tint() const { return tint; }
    void SetTint(const QColor& colour);

    /// `image` with every premultiplied channel scaled by the tint's.
    static QImage Multiplied(QImage image, QColor tint);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void tintChanged();

protected:
    void geometryChange(const QRectF& now, const QRectF& before) override;
    void itemChange(ItemChange change, const ItemChangeData& data) override;

private:
    QSize PixelSize() const;
    void Refresh();

    QUrl source;
    QColor tint = Qt::white;
    QImage picture;
    QMetaObject::Connection windowWatch[2];
};
