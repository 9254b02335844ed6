/*
 * Turns script lines into actions on the running app. Run reads and parses one line at a time,
 * Execute finds the command's member function in a table and calls it, and the first failure ends
 * the run. Handlers reach the app through shared helpers: PointerTarget turns an item path into a
 * window point, Mouse sends a pointer event there, and Frame advances the app by one tick and
 * leaves its layout settled for the next lookup. Failure reasons travel back to Run through the
 * `error` string.
 */
#include "drive/Driver.h"
#include "drive/ChatStandIn.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "platform/FaultPlan.h"
#include "ui/Polish.h"
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <cstdio>

namespace Drive {

namespace {
// Script time, not real time: `wait 2` is 120 ticks, however long they take to run.
constexpr double TICK = 1.0 / 60.0;
// Real time. When it runs out, Frame carries on without an error, and a later line may then miss
// the items it looks for.
constexpr qint64 READ_LIMIT_MS = 10'000;
} // namespace

// `q` must hold a function: HasQuit takes an empty one to mean that the script has quit, and Run
// would return 0 without reading a line. `s` may be null; the `requests` line then fails.
Driver::Driver(Host::Engine& e, QQuickWindow& w, ChatStandIn* s, std::function<void()> q)
    : engine(e)
    , window(&w)
    , standIn(s)
    , quit(std::move(q))
    , finder(&w) {}

const QHash<QString, Driver::Handler>& Driver::Handlers() {
    // Built on the first call and shared by Execute and Handles, so both agree on which commands
    // exist.
    static const QHash<QString, Handler> table = {
        {QStringLiteral("set"), &Driver::Set},
        {QStringLiteral("seti"), &Driver::SetInt},
        {QStringLiteral("setf"), &Driver::SetFloat},
        {QStringLiteral("delete"), &Driver::Delete},
        {QStringLiteral("get"), &Driver::Get},
        {QStringLiteral("kill"), &Driver::Kill},
        {QStringLiteral("open"), &Driver::Open},
        {QStringLiteral("click"), &Driver::Click},
        {QStringLiteral("press"), &Driver::Press},
        {QStringLiteral("release"), &Driver::Release},
        {QStringLiteral("drag"), &Driver::Drag},
        {QStringLiteral("type"), &Driver::Type},
        {QStringLiteral("key"), &Driver::Key},
        {QStringLiteral("wait"), &Driver::Wait},
        {QStringLiteral("settle"), &Driver::Settle},
        {QStringLiteral("pause"), &Driver::Pause},
        {QStringLiteral("resume"), &Driver::Resume},
        {QStringLiteral("quit"), &Driver::Quit},
        {QStringLiteral("text"), &Driver::Text},
        {QStringLiteral("shown"), &Driver::Shown},
        {QStringLiteral("chat"), &Driver::Chat},
        {QStringLiteral("prop"), &Driver::Prop},
        {QStringLiteral("requests"), &Driver::Requests},
        {QStringLiteral("shot"), &Driver::Shot},
        {QStringLiteral("trigger"), &Driver::Trigger},
        {QStringLiteral("param"), &Driver::Param},
        {QStringLiteral("platform"), &Driver::PlatformLine},
        {QStringLiteral("secrets"), &Driver::Secrets},
        {QStringLiteral("disk"), &Driver::Disk},
        {QStringLiteral("size"), &Driver::Size},
        {QStringLiteral("within"), &Driver::Within},
        {QStringLiteral("drawn"), &Driver::Drawn},
    };
    return table;
}

int Driver::Run(QTextStream& script) {
    QString source;
    // HasQuit is tested before the next line is read, so whatever follows `quit` is left unread
    // and the result is still 0. Blank lines count too, which keeps the reported number equal to
    // the line's place in the script.
    for (int number = 1; !HasQuit() && script.readLineInto(&source); ++number) {
        ScriptLine line;
        QString error;
        if (!ParseLine(source, number, line, &error) || !Execute(line, &error)) {
            fprintf(stderr, "line %d: %s\n", number, qPrintable(error));
            return 1;
        }
    }
    return 0;
}

bool Driver::Execute(const ScriptLine& line, QString* error) {
    if (line.command.isEmpty())
        return true;
    // A missing key yields a null member pointer, which is how an unknown command shows.
    const Handler handler = Handlers().value(line.command);
    if (!handler) {
        *error = QStringLiteral("unknown command: ") + line.command;
        return false;
    }
    // Handlers such as Open and Drag index `words` and `numbers` without checking their length, so
    // the parsed line must already hold the arguments its command needs.
    return (this->*handler)(line, error);
}

void Driver::Frame() {
    engine.Tick(TICK);
    QCoreApplication::processEvents();
    // A scene file is read in real time; let it land before the next tick, as it would
    // between two frames of the app.
    QElapsedTimer reading;
    reading.start();
    while (engine.Scenes().IsReading() && reading.elapsed() < READ_LIMIT_MS)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    // processEvents alone can leave objects given to deleteLater alive. Destroying them here keeps
    // the next line from finding an item the app has already dropped.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The app draws every frame it ticks, and each drawn frame is laid out first. Here frames
    // are stepped faster than they are drawn, so the layout of the step is settled now:
    // otherwise what the next line finds where would depend on when the window last happened
    // to be drawn, in real time.
    Ui::PolishPending(window);
}

void Driver::Step(double seconds) {
    // Rounds to whole ticks: 0.5 s gives 30, 0.01 s gives 1 (0.6 rounded) and 0.005 s gives none.
    // An engine that starts quitting ends the step early.
    for (qint64 n = qRound64(seconds / TICK); n > 0 && !engine.IsQuitting(); --n)
        Frame();
}

void Driver::Print(const QByteArray& json) {
    fwrite(json.constData(), 1, size_t(json.size()), stdout);
    fputc('\n', stdout);
    // Flushed for each value, so that a program reading through a pipe gets it at once.
    fflush(stdout);
}

std::optional<QPointF> Driver::PointerTarget(const QString& path, QString* error) {
    // "@X,Y": a point of the screen in interface units, whatever lies there.
    if (path.startsWith(QLatin1Char('@'))) {
        const QStringList xy = path.mid(1).split(QLatin1Char(','));
        bool okX = false, okY = false;
        // With other than two parts both flags stay false, so `@10` ends in the same error as
        // `@a,b`.
        const QPointF units =
            xy.size() == 2 ? QPointF(xy[0].toDouble(&okX), xy[1].toDouble(&okY)) : QPointF();
        if (!okX || !okY) {
            *error = QStringLiteral("not a point: %1 (write @X,Y)").arg(path);
            return std::nullopt;
        }
        // With the scene root drawn at twice its size from the window's corner, `@10,20` becomes
        // the window point 20,40.
        return engine.SceneRoot()->mapToScene(units);
    }
    QQuickItem* item = finder.Find(path, error);
    if (!item)
        return std::nullopt;
    // Scrolling moves the item, so events and layout are settled before its visibility and centre
    // are read. No tick runs here, so the app's time stands still.
    ItemFinder::ScrollIntoView(item);
    QCoreApplication::processEvents();
    Ui::PolishPending(window);
    if (!finder.IsShown(item)) {
        *error = path + QStringLiteral(" is hidden");
        return std::nullopt;
    }
    const QPointF at = ItemFinder::CentreOf(item);
    QQuickItem* hit = finder.HitTest(at);
    // A hit on a child (a label in a button) or on an ancestor counts as reaching the item, and so
    // does no hit at all. An unrelated item on top is an error.
    if (hit && hit != item && !item->isAncestorOf(hit) && !hit->isAncestorOf(item)) {
        *error = QStringLiteral("%1 is covered by %2").arg(path, ItemFinder::NameOf(hit));
        return std::nullopt;
    }
    return at;
}

void Driver::Mouse(int type, QPointF at, bool buttonDown) {
    const auto kind = QEvent::Type(type);
    // Qt names the button that caused an event apart from those held. A move has no cause, so a
    // drag shows only in the held buttons; `buttonDown` is the state after the event, hence false
    // for a release.
    const Qt::MouseButton button = kind == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(kind, at, at, window->mapToGlobal(at), button,
                      buttonDown ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace Drive
