#pragma once
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <functional>

class QQuickItem;
class QQuickWindow;

namespace Host {

/// Lays the interface, 1080 × 1920 units, into a window: scaled to fit and centred, with the
/// persistent objects on the same layer above the scene. A scaling rule (the scene's camera)
/// may replace the plain fit: it gives the scale for a window size.
class Stage : public QObject {
    Q_OBJECT

public:
    static constexpr double WIDTH = 1080, HEIGHT = 1920;

    explicit Stage(QQuickWindow* window);
    QQuickItem* SceneLayer() const { return sceneLayer; }
    QQuickItem* PersistentLayer() const { return persistentLayer; }
    /// Scale from interface units to window pixels.
    double Scale() const;
    void Fit();
    using ScaleRule = std::function<double(QSizeF window)>;
    /// Sets the rule and fits at once; an empty rule brings the plain fit back.
    void SetScaleRule(ScaleRule rule);
    /// The stage of the window that shows `item`, or nothing.
    static Stage* Of(const QQuickItem* item);

private:
    QPointer<QQuickWindow> window;
    ScaleRule rule;
    QQuickItem* root = nullptr;
    QQuickItem* sceneLayer = nullptr;
    QQuickItem* persistentLayer = nullptr;
};

} // namespace Host
