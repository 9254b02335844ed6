#pragma once
#include "app/Options.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace Platform {
class Clock;
class DataFolder;
class GamePlatform;
} // namespace Platform
namespace Host {
class Engine;
class Stage;
} // namespace Host

namespace App {

/// One run of the app: the data folder and its lock, the stored settings, the engine, the
/// window with its stage, and the tick loop (real time, or stepped by the driver).
class Runtime : public QObject {
    Q_OBJECT

public:
    /// Makes the game platform from the data folder and the engine's clock.
    using PlatformFactory = std::function<std::shared_ptr<Platform::GamePlatform>(const QString& dataRoot,
                                                                                  const Platform::Clock&)>;

    explicit Runtime(Options options);
    ~Runtime() override;

    /// Replaces the engine's default stand-in platform (the driver's scripted one); before
    /// Start.
    void SetPlatformFactory(PlatformFactory factory) { platformFactory = std::move(factory); }

    /// Opens the data folder and builds everything; false with `error` when it can't.
    bool Start(QString* error);
    /// After a failed Start: whether another copy runs on the same data folder.
    bool AlreadyRunning() const;
    /// Starts the real-time tick loop.
    void RunRealTime();

    Host::Engine& Engine() { return *engine; }
    QQuickWindow& Window() { return *window; }
    Host::Stage& Stage() { return *stage; }
    const Options& Opts() const { return options; }

    void Tick(double seconds);
    /// Runs the quit hooks, flushes the settings and quits the event loop.
    void Quit();
    /// Loads every scene in turn; true when each loaded without a warning.
    bool SelfTest();

private:
    void OnVisibility();

    Options options;
    std::unique_ptr<Platform::DataFolder> data;
    std::unique_ptr<QQmlEngine> qml;
    std::unique_ptr<QQuickWindow> window;
    Host::Stage* stage = nullptr;
    std::unique_ptr<Host::Engine> engine;
    QTimer ticker;
    QElapsedTimer sinceTick;
    bool isPaused = false;
    PlatformFactory platformFactory;
};

} // namespace App
