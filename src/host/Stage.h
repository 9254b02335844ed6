#pragma once
#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace Host {

/// Lays the interface, 1080 × 1920 units, into a window: scaled to fit and centred, with the
/// persistent objects on the same layer above the scene.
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

private:
    QPointer<QQuickWindow> window;
    QQuickItem* root = nullptr;
    QQuickItem* sceneLayer = nullptr;
    QQuickItem* persistentLayer = nullptr;
};

} // namespace Host
