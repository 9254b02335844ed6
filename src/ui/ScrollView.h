#pragma once
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <private/qquickflickable_p.h>

namespace Ui {

/// A vertical scroll view over one content item (its `content`, laid out at the view's
/// width; its height sets how far the view scrolls). The normalised position is 1 at the
/// top and 0 at the bottom; the velocity is the content's, in units a second, upward
/// positive. A content shorter than the view stands at the top (position 1).
class ScrollView : public QQuickFlickable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* content READ Content WRITE SetContent NOTIFY contentChanged)
    Q_PROPERTY(double verticalNormalizedPosition READ NormalizedPosition WRITE SetNormalizedPosition NOTIFY
                   positionChanged)
    Q_PROPERTY(double velocity READ Velocity NOTIFY positionChanged)

public:
    explicit ScrollView(QQuickItem* parent = nullptr);

    QQuickItem* Content() const { return content; }
    void SetContent(QQuickItem* content);

    double NormalizedPosition() const;
    /// Scrolls at once; stops a flick under way.
    void SetNormalizedPosition(double position);
    double Velocity() const;
    /// Stops any flick, leaving the content where it stands.
    Q_INVOKABLE void StopMovement();
    Q_INVOKABLE void ScrollToTop() { SetNormalizedPosition(1); }
    Q_INVOKABLE void ScrollToBottom() { SetNormalizedPosition(0); }
    /// How far the content can travel: its height less the view's, at least 0.
    double Range() const;

Q_SIGNALS:
    void contentChanged();
    void positionChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void Fit();
    QPointer<QQuickItem> content;
};

} // namespace Ui
