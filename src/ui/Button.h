#pragma once
#include "host/SceneObject.h"
#include <QPointer>
#include <QUrl>
#include <functional>
#include <vector>

namespace Ui {

/// A button: a scene object that raises `clicked` when a press is released inside it while
/// it is interactable (its own flag and every group alpha above it). Listeners set in the
/// scene (`onClicked`) run first and always stay; listeners added by code run after them in
/// the order added, and `RemoveAllListeners` removes only those. Pointer events (down, up,
/// drag) are raised whether or not it is interactable; a group that lets pointers through
/// gives it none. Positions are in the button's own coordinates (Qt's, y down).
class Button : public Host::SceneObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int buttonId MEMBER buttonId NOTIFY buttonIdChanged)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY stateChanged)
    Q_PROPERTY(bool pressed READ IsPressed NOTIFY stateChanged)
    Q_PROPERTY(bool disabled READ IsDisabled NOTIFY stateChanged)
    Q_PROPERTY(bool selected READ IsSelected WRITE SetSelected NOTIFY stateChanged)
    Q_PROPERTY(QUrl selectedSprite MEMBER selectedSprite NOTIFY selectedSpriteChanged)
    Q_PROPERTY(Navigation navigation MEMBER navigation NOTIFY navigationChanged)

public:
    /// Keyboard and controller navigation; `None` also keeps a click from selecting it.
    enum class Navigation { None, Horizontal, Vertical, Automatic, Explicit };
    Q_ENUM(Navigation)

    explicit Button(QQuickItem* parent = nullptr);

    int AddListener(QObject* owner, std::function<void()> listener);
    void RemoveListener(int id);
    void RemoveAllListeners();
    int ListenerCount() const { return int(listeners.size()); }

    bool Interactable() const { return interactable; }
    void SetInteractable(bool on);
    /// Interactable here and under every group alpha above.
    bool IsInteractable() const;
    bool IsDisabled() const { return !IsInteractable(); }
    bool IsPressed() const { return pressed; }
    bool IsSelected() const { return selected; }
    void SetSelected(bool on);
    Navigation NavigationMode() const { return navigation; }
    void SetNavigation(Navigation mode);
    QUrl SelectedSprite() const { return selectedSprite; }

    /// Runs a click as a release inside would (when interactable).
    Q_INVOKABLE void Click();
    /// Re-reads the group alphas above; they call it when they change.
    void RefreshState();

    int buttonId = 0;

Q_SIGNALS:
    void clicked();
    void pointerDown(QPointF position);
    void pointerUp(QPointF position);
    void dragStarted(QPointF position);
    void dragged(QPointF position);
    void dragEnded(QPointF position);
    void stateChanged();
    void buttonIdChanged();
    void selectedSpriteChanged();
    void navigationChanged();

protected:
    /// What a click does beyond raising it (a toggle flips); runs before the listeners.
    virtual void OnClick() {}
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseUngrabEvent() override;

private:
    struct Listener {
        int id;
        QPointer<QObject> owner;
        bool owned; // dropped once its owner is gone
        std::function<void()> fn;
    };
    void SetPressed(bool on);
    std::vector<Listener> listeners;
    int lastListener = 0;
    bool interactable = true, pressed = false, selected = false, dragging = false;
    bool wasDisabled = false;
    QPointF pressPosition;
    QUrl selectedSprite;
    Navigation navigation = Navigation::Automatic;
};

} // namespace Ui
