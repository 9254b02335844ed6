#pragma once
#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <memory>

namespace App {

/// Turns SIGINT and SIGTERM into a call of `onQuit` on the main thread, so that a signal
/// quits as closing the window does: quit hooks run and the settings are flushed. The
/// handler only writes a byte to a socket; the event loop reads it. One at a time.
class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(std::function<void()> onQuit);
    ~QuitSignals() override;

private:
    std::function<void()> onQuit;
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace App
