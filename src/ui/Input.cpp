/*
 * Turns window events into state that can be asked for once per frame. Attach installs an event
 * filter on the window; the filter hands each event to Feed, which reduces mouse and touch to one
 * pointer in PointerAt and records keys itself. Presses and releases are stored as frame numbers,
 * which the query methods compare with the engine's current frame, so nothing has to be cleared
 * afterwards.
 */
#include "ui/Input.h"
#include "host/Engine.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>

namespace Ui {

namespace {
enum Change { Move, Press, Release };
}

// The service is made on first use and held by the engine, so each engine has its own; without an
// engine the result is null.
Input* Input::Get() {
    Host::Engine* engine = Host::Engine::Current();
    if (!engine)
        return nullptr;
    if (Input* existing = engine->Service<Input>())
        return existing;
    auto made = std::make_shared<Input>();
    engine->SetService<Input>(made);
    return made.get();
}

void Input::Attach(QQuickWindow* w) {
    if (window)
        window->removeEventFilter(this);
    window = w;
    // The filter is taken off the old window first, so events from one window at most are counted.
    // A null window just detaches.
    if (window)
        window->installEventFilter(this);
}

qint64 Input::ThisFrame() const {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Clock().FrameCount() : 0;
}

qint64 Input::NextFrame() const {
    // Events are stamped for the coming frame, so that every update in it can see them. A press
    // arriving at count 41 is stamped 42: PointerDown is true while the count is 42 and false at
    // 43.
    return ThisFrame() + 1;
}

bool Input::PointerDown() const {
    return downFrame == ThisFrame();
}

bool Input::PointerUp() const {
    return upFrame == ThisFrame();
}

bool Input::KeyDown(int key) const {
    // The default of -1 matches no frame, so a key never pressed does not read as down.
    return keyDownFrame.value(key, -1) == ThisFrame();
}

bool Input::KeyUp(int key) const {
    return keyUpFrame.value(key, -1) == ThisFrame();
}

bool Input::eventFilter(QObject*, QEvent* event) {
    Feed(event);
    // Returning false lets the event travel on to the window; input is watched here, not consumed.
    return false;
}

void Input::PointerAt(QPointF p, int change) {
    position = p;
    if (change == Press) {
        held = true;
        downFrame = NextFrame();
        ++presses;
    } else if (change == Release) {
        // A press and release between two frames leave `held` false, but both stamps name the same
        // frame, so PointerDown and PointerUp both report the tap.
        held = false;
        upFrame = NextFrame();
    }
}

void Input::Feed(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Mouse events synthesised from touch are already counted as touches.
        if (e->source() != Qt::MouseEventNotSynthesized)
            return;
        const bool left = e->button() == Qt::LeftButton;
        // Moves are tested first because they carry no button of their own. Presses of other
        // buttons give -1 and leave even the position alone.
        const int change = event->type() == QEvent::MouseMove          ? Move
                           : !left                                     ? -1
                           : event->type() == QEvent::MouseButtonPress ? Press
                                                                       : Release;
        if (change >= 0)
            PointerAt(e->scenePosition(), change);
        return;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* e = static_cast<QTouchEvent*>(event);
        if (e->points().isEmpty())
            return;
        // Only the first point in the list drives the pointer; further fingers are ignored.
        const QEventPoint& first = e->points().first();
        const int change = first.state() == QEventPoint::Pressed    ? Press
                           : first.state() == QEventPoint::Released ? Release
                                                                    : Move;
        PointerAt(first.scenePosition(), change);
        return;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* e = static_cast<QKeyEvent*>(event);
        // Repeats are dropped, so a key held down reads as KeyDown for one frame only.
        if (e->isAutoRepeat())
            return;
        if (event->type() == QEvent::KeyPress) {
            heldKeys.insert(e->key());
            keyDownFrame[e->key()] = NextFrame();
        } else {
            heldKeys.remove(e->key());
            keyUpFrame[e->key()] = NextFrame();
        }
        return;
    }
    default:
        return;
    }
}

} // namespace Ui
