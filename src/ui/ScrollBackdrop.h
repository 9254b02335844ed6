#pragma once
#include "ui/ScrollView.h"
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace Ui {

/// What an item of the view's content says of itself to the backdrop behind the view: a
/// rectangle of it, in its own units, that it paints opaque over everything behind it on
/// every frame it is painted (a bubble's paper between its rounded ends). The held picture
/// is not drawn there, since it would be painted over anyway.
class ScrollBackdropAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QRectF cover READ Cover WRITE SetCover NOTIFY coverChanged)

public:
    using QObject::QObject;
    QRectF Cover() const { return cover; }
    void SetCover(const QRectF& rect);

Q_SIGNALS:
    void coverChanged();

private:
    QRectF cover;
};

/// What lies behind a scroll view, held still while its content moves. Placed just below the
/// view, over the same rectangle, it draws nothing while the view rests. Once the content
/// moves it keeps the pixels the window painted under it in that frame and, until the
/// content has rested for `REST_SECONDS` of the app's clock, draws them back as one opaque picture, so the
/// software renderer no longer blends every layer behind a see-through panel on each frame
/// of a glide. The look is the same: the picture is what was painted there. What changes
/// behind the view while its content moves shows once the content rests. On other
/// renderers, or under a fade, it draws nothing. Where an item of the content covers it
/// with opaque paint (`ScrollBackdrop.cover`), the held picture is not drawn.
class ScrollBackdrop : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(Ui::ScrollBackdropAttached)
    Q_PROPERTY(Ui::ScrollView* view READ View WRITE SetView NOTIFY viewChanged)
    /// Whether it may hold at all: false while something behind the view moves on its own
    /// (a fade of what lies behind), which a held picture would not show.
    Q_PROPERTY(bool active READ Active WRITE SetActive NOTIFY activeChanged)
    /// It draws a held picture now.
    Q_PROPERTY(bool holding READ Holding NOTIFY holdingChanged)

public:
    static constexpr double REST_SECONDS = 0.3;

    explicit ScrollBackdrop(QQuickItem* parent = nullptr);

    ScrollView* View() const { return view; }
    void SetView(ScrollView* view);
    bool Holding() const { return holding; }
    bool Active() const { return active; }
    void SetActive(bool on);
    static ScrollBackdropAttached* qmlAttachedProperties(QObject* object);

Q_SIGNALS:
    void viewChanged();
    void activeChanged();
    void holdingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData* data) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void Moved();
    /// Lets go of the held picture once the content has rested long enough.
    void LookForRest();
    double Now() const;
    bool CanHold() const;
    /// Its rectangle in the window's pixels, whole pixels inside it.
    QRect WindowRect() const;
    void SetHolding(bool on);
    /// Each frame: the whole window pixels that items of the content cover in it.
    void FindCovers();

    QPointer<ScrollView> view;
    QPointer<QQuickWindow> watched;
    // Shared with the node, which reads it when it draws the frame it was found for.
    std::shared_ptr<QRegion> covered = std::make_shared<QRegion>();
    QTimer rest; // looks again while nothing else paints
    QElapsedTimer wall;
    double lastMove = 0;
    bool moving = false, holding = false, active = true;
};

} // namespace Ui
