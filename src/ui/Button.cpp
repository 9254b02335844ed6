/*
 * Translates mouse events into a pressed state, pointer and drag signals, and a click on release.
 * A press starts the gesture, moves update it, and a release or a lost grab ends it; Click then
 * checks again whether the button may act before it runs the listeners. wasDisabled holds the last
 * disabled state that RefreshState saw, so it signals only a real change.
 */
#include "ui/Button.h"
#include "host/Engine.h"
#include "ui/GroupAlpha.h"
#include <QGuiApplication>
#include <QMouseEvent>
#include <QStyleHints>

namespace Ui {

Button::Button(QQuickItem* parent)
    : Host::SceneObject(parent) {
    // An item accepts no mouse buttons by default, so no press would arrive without this.
    setAcceptedMouseButtons(Qt::LeftButton);
}

// Entries whose owner has died are dropped here; the owned flag tells them from listeners added
// with a null owner, which stay until removed. Ids count up from 1, so Click can use them to tell
// whether a listener is still present.
int Button::AddListener(QObject* owner, std::function<void()> listener) {
    std::erase_if(listeners, [](const Listener& l) { return l.owned && !l.owner; });
    listeners.push_back({++lastListener, owner, owner != nullptr, std::move(listener)});
    return lastListener;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners, [id](const Listener& l) { return l.id == id; });
}

void Button::RemoveAllListeners() {
    listeners.clear();
}

void Button::SetInteractable(bool on) {
    if (interactable == on)
        return;
    interactable = on;
    if (!on)
        SetPressed(false);
    RefreshState();
}

bool Button::IsInteractable() const {
    return interactable && GroupAlpha::InteractableAt(this);
}

void Button::SetSelected(bool on) {
    if (selected == on)
        return;
    selected = on;
    Q_EMIT stateChanged();
}

void Button::SetNavigation(Navigation mode) {
    if (navigation == mode)
        return;
    navigation = mode;
    if (mode == Navigation::None)
        SetSelected(false);
    Q_EMIT navigationChanged();
}

void Button::RefreshState() {
    const bool disabledNow = IsDisabled();
    if (disabledNow != wasDisabled) {
        wasDisabled = disabledNow;
        Q_EMIT stateChanged();
    }
}

void Button::SetPressed(bool on) {
    if (pressed == on)
        return;
    pressed = on;
    Q_EMIT stateChanged();
}

void Button::Click() {
    if (!IsInteractable() || !IsActiveInHierarchy())
        return;
    if (navigation != Navigation::None)
        SetSelected(true);
    OnClick();
    Q_EMIT clicked();
    // A listener may remove others or itself: run over a copy, skipping the removed.
    const auto snapshot = listeners;
    // If the listeners are 1, 2, 3 and 1 removes 2, then 3 still runs; one added meanwhile waits
    // for the next click.
    for (const Listener& l : snapshot) {
        const bool present =
            std::any_of(listeners.begin(), listeners.end(), [&](const Listener& x) { return x.id == l.id; });
        if (!present || (l.owned && !l.owner))
            continue;
        Host::Engine::Guard("button listener", l.fn);
    }
}

void Button::mousePressEvent(QMouseEvent* event) {
    // An ignored press passes on to the items below.
    if (!GroupAlpha::BlocksInputAt(this)) {
        event->ignore();
        return;
    }
    pressPosition = event->position();
    dragging = false;
    SetPressed(IsInteractable());
    Q_EMIT pointerDown(event->position());
}

void Button::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // With a start distance of 10, a move of 6 across and 5 down makes 11 and starts a drag;
    // dragStarted reports where the press began.
    if (!dragging &&
        (p - pressPosition).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
        dragging = true;
        Q_EMIT dragStarted(pressPosition);
    }
    if (dragging)
        Q_EMIT dragged(p);
    SetPressed(IsInteractable() && contains(p));
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    const bool inside = contains(p);
    SetPressed(false);
    if (dragging)
        Q_EMIT dragEnded(p);
    dragging = false;
    Q_EMIT pointerUp(p);
    if (inside)
        Click();
}

// When the grab is taken away no release comes, so without this the button would stay pressed.
// Neither dragEnded nor pointerUp is raised here.
void Button::mouseUngrabEvent() {
    SetPressed(false);
    dragging = false;
}

} // namespace Ui
