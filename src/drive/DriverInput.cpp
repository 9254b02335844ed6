// The driver's lines for scenes, time and input: real pointer, key and input-method events
// sent to the window, each followed by one logic tick.
#include "drive/Driver.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "platform/DurableFile.h"
#include "platform/Http.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickItem>
#include <QQuickWindow>

namespace Drive {

namespace {

// Each step takes a tick. With the press and the release a drag lasts 12 ticks, or 0.2 s of app
// time.
constexpr int DRAG_STEPS = 10;
// Real time, since replies arrive by the real clock while no ticks run.
constexpr qint64 SETTLE_LIMIT_MS = 60'000;

// The text a key press carries, as a keyboard would give it.
QString KeyText(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    static const QHash<int, QString> texts = {
        {Qt::Key_Return, QStringLiteral("\r")},    {Qt::Key_Enter, QStringLiteral("\r")},
        {Qt::Key_Backspace, QStringLiteral("\b")}, {Qt::Key_Tab, QStringLiteral("\t")},
        {Qt::Key_Escape, QStringLiteral("\x1b")},  {Qt::Key_Space, QStringLiteral(" ")},
    };
    // A shortcut carries no text, so Ctrl+C can't also type a "c" into the focused field.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Key_C lies 2 past Key_A, which gives "c", or "C" with Shift.
        const QChar letter(u'a' + (key - Qt::Key_A));
        return (modifiers & Qt::ShiftModifier) ? letter.toUpper() : letter;
    }
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return QChar(u'0' + (key - Qt::Key_0));
    // Keys outside the table, such as the arrows, give an empty string.
    return texts.value(key);
}

} // namespace

bool Driver::Open(const ScriptLine& l, QString* e) {
    if (!engine.Scenes().LoadScene(l.words[0])) {
        *e = QStringLiteral("the scene %1 can't be loaded").arg(l.words[0]);
        return false;
    }
    // Frame also waits for a scene file being read, so that the next line can find the new scene's
    // items.
    Frame();
    return true;
}

bool Driver::Click(const ScriptLine& l, QString* e) {
    // The empty line has no words, so Release lets go exactly where Press went down, even if the
    // item moved in the tick between. If Press fails, no release is sent.
    return Press(l, e) && Release(ScriptLine{}, e);
}

bool Driver::Press(const ScriptLine& l, QString* e) {
    const auto at = PointerTarget(l.words[0], e);
    if (!at)
        return false;
    // The pointer arrives before the button goes down, so hover handling comes first, as with a
    // real mouse.
    Mouse(QEvent::MouseMove, *at, false);
    Mouse(QEvent::MouseButtonPress, *at, true);
    pressedAt = at;
    Frame();
    return true;
}

bool Driver::Release(const ScriptLine& l, QString* e) {
    std::optional<QPointF> at = pressedAt;
    // A target that can't be reached fails here with `pressedAt` still set, so the button counts
    // as held and a later release can end the press.
    if (!l.words.isEmpty() && !(at = PointerTarget(l.words[0], e)))
        return false;
    // Must come before the comparison below, which reads both points.
    if (!pressedAt) {
        *e = QStringLiteral("release: nothing is pressed");
        return false;
    }
    if (*at != *pressedAt)
        Mouse(QEvent::MouseMove, *at, true);
    Mouse(QEvent::MouseButtonRelease, *at, false);
    pressedAt.reset();
    Frame();
    return true;
}

bool Driver::Drag(const ScriptLine& l, QString* e) {
    const auto from = PointerTarget(l.words[0], e);
    if (!from)
        return false;
    // DX and DY are interface units, converted with the scale the scene is drawn at.
    QQuickItem* units = engine.SceneRoot();
    // Taking away the mapped origin leaves only the scale. With the root at 100,0 and scale 2, a
    // drag of 10,5 maps to 120,10, and less 100,0 that is 20,10.
    const QPointF delta =
        units->mapToScene(QPointF(l.numbers[0], l.numbers[1])) - units->mapToScene(QPointF());
    Mouse(QEvent::MouseMove, *from, false);
    Mouse(QEvent::MouseButtonPress, *from, true);
    Frame();
    for (int i = 1; i <= DRAG_STEPS; ++i) {
        // For a delta of 200,0 the moves land at 20, 40 and so on up to 200, each seen by a tick.
        // The end point is reached before the release; unlike the start, it isn't checked for a
        // covering item.
        Mouse(QEvent::MouseMove, *from + delta * (double(i) / DRAG_STEPS), true);
        Frame();
    }
    Mouse(QEvent::MouseButtonRelease, *from + delta, false);
    // The button is up now, which also ends a press left open by an earlier line.
    pressedAt.reset();
    Frame();
    return true;
}

bool Driver::Type(const ScriptLine& l, QString* e) {
    if (!window->activeFocusItem()) {
        *e = QStringLiteral("type: no field has the focus");
        return false;
    }
    // The whole text arrives as one commit in one tick, without key events. Code that listens for
    // keys needs the `key` line instead.
    QInputMethodEvent event;
    event.setCommitString(l.text);
    QCoreApplication::sendEvent(window, &event);
    Frame();
    return true;
}

bool Driver::Key(const ScriptLine& l, QString* e) {
    // The portable form reads names such as Ctrl+Return the same in every locale.
    const QKeySequence sequence = QKeySequence::fromString(l.words[0], QKeySequence::PortableText);
    // The count is tested first because `sequence[0]` needs an entry. Chords of several strokes,
    // such as "Ctrl+K, Ctrl+C", are refused.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        *e = QStringLiteral("key: not a key: ") + l.words[0];
        return false;
    }
    const Qt::Key key = sequence[0].key();
    const Qt::KeyboardModifiers modifiers = sequence[0].keyboardModifiers();
    const QString text = KeyText(key, modifiers);
    // The modifiers go down first and come up last, as on a keyboard, so that code asking
    // whether Shift is held sees it held.
    static const std::pair<Qt::KeyboardModifier, Qt::Key> MODIFIER_KEYS[] = {
        {Qt::ControlModifier, Qt::Key_Control},
        {Qt::AltModifier, Qt::Key_Alt},
        {Qt::MetaModifier, Qt::Key_Meta},
        {Qt::ShiftModifier, Qt::Key_Shift},
    };
    // Every event gets its own tick, so polling code sees each state between them.
    auto send = [this](QEvent::Type type, int k, Qt::KeyboardModifiers held, const QString& t = {}) {
        QKeyEvent event(type, k, held, t);
        QCoreApplication::sendEvent(window, &event);
        Frame();
    };
    // Holds the modifiers down after each event. Ctrl+Shift+A sends Ctrl down, Shift down, A down,
    // A up, Shift up, Ctrl up: six ticks.
    Qt::KeyboardModifiers held;
    for (const auto& [flag, modifierKey] : MODIFIER_KEYS)
        if (modifiers & flag)
            send(QEvent::KeyPress, modifierKey, held |= flag);
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    for (auto it = std::rbegin(MODIFIER_KEYS); it != std::rend(MODIFIER_KEYS); ++it)
        if (modifiers & it->first)
            send(QEvent::KeyRelease, it->second, held &= ~it->first);
    return true;
}

bool Driver::Size(const ScriptLine& l, QString* e) {
    const QStringList wh = l.words[0].split(QLatin1Char('x'));
    bool okW = false, okH = false;
    const QSize size = wh.size() == 2 ? QSize(wh[0].toInt(&okW), wh[1].toInt(&okH)) : QSize();
    // isEmpty refuses a zero or negative side, so `0x600` fails although both numbers parse.
    if (!okW || !okH || size.isEmpty()) {
        *e = QStringLiteral("size: not WIDTHxHEIGHT: ") + l.words[0];
        return false;
    }
    window->resize(size);
    // Lets the resize reach the window before the tick that should see it.
    QCoreApplication::processEvents();
    Frame();
    return true;
}

bool Driver::Wait(const ScriptLine& l, QString*) {
    Step(l.numbers[0]);
    return true;
}

bool Driver::Settle(const ScriptLine&, QString* e) {
    QElapsedTimer waited;
    waited.start();
    // The service is asked for anew in each round, as handling events may change it; when there is
    // none, the wait ends. No ticks run meanwhile, so app time stands still however slow the
    // replies are.
    while (auto* http = engine.Service<Platform::HttpClient>()) {
        if (http->InFlight() == 0)
            break;
        if (waited.elapsed() > SETTLE_LIMIT_MS) {
            *e = QStringLiteral("settle: requests still under way after %1 s").arg(SETTLE_LIMIT_MS / 1000);
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    // Saves under way land (or fail) first, so that what the app says of them is seen.
    engine.Settings().WaitForSaves();
    Platform::DurableFile::WaitForSaves();
    // Gives the app 60 ticks to act on the replies and saves. Requests started during these ticks
    // are not waited for.
    Step(1.0);
    return true;
}

bool Driver::Pause(const ScriptLine&, QString*) {
    engine.Pause(true);
    Frame();
    return true;
}

bool Driver::Resume(const ScriptLine&, QString*) {
    engine.Pause(false);
    Frame();
    return true;
}

bool Driver::Quit(const ScriptLine&, QString*) {
    auto done = std::move(quit);
    // HasQuit tests for an empty function, and a moved-from one isn't sure to be empty, so it is
    // cleared by hand. This comes before the call, so HasQuit is already true while the callback
    // runs.
    quit = nullptr;
    done();
    return true;
}

} // namespace Drive
