#pragma once
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickWindow>
#include <QSet>

namespace Ui {

/// Per-frame pointer and key state, fed by an event filter on the window. "This frame" is the
/// logic tick that follows the event: an event that arrives between two ticks counts as down
/// (or up) during the next tick, and during that tick only. The pointer is the primary one
/// (the first touch or the left mouse button), in window pixels with y down, as Qt gives it.
class Input : public QObject {
    Q_OBJECT

public:
    /// The input service of the current engine, made on first use.
    static Input* Get();

    /// Starts watching `window`; events still reach their items.
    void Attach(QQuickWindow* window);
    QQuickWindow* Window() const { return window; }

    QPointF PointerPosition() const { return position; }
    bool PointerDown() const;
    bool PointerHeld() const { return held; }
    bool PointerUp() const;
    /// Presses of the primary pointer seen so far. A press and its release can both arrive
    /// before the next tick (a quick tap); what began during that gap can tell by this count
    /// that the press came before it.
    quint64 PointerPresses() const { return presses; }

    /// Keys by Qt code: Qt::Key_Return, Qt::Key_Enter (keypad), Qt::Key_Shift, Qt::Key_F1...
    bool KeyDown(int key) const;
    bool Key(int key) const { return heldKeys.contains(key); }
    bool KeyUp(int key) const;

    /// Feeds one event as the filter would: for tests and the driver.
    void Feed(QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 NextFrame() const;
    qint64 ThisFrame() const;
    void PointerAt(QPointF p, int change);

    QPointer<QQuickWindow> window;
    QPointF position;
    bool held = false;
    qint64 downFrame = -1, upFrame = -1;
    quint64 presses = 0;
    QSet<int> heldKeys;
    QHash<int, qint64> keyDownFrame, keyUpFrame;
};

} // namespace Ui
