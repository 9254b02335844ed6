#pragma once
#include "app/Options.h"
#include "host/Engine.h"
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <future>
#include <memory>

class QQmlEngine;
class QQuickWindow;

namespace Platform {
class AudioEngine;
class Clock;
class DataFolder;
class GamePlatform;
class SaveStatus;
} // namespace Platform
namespace Host {
class Stage;
} // namespace Host

namespace App {

/// One run of the app: the data folder and its lock, the stored settings, the engine, the
/// window with its stage, and the tick loop (real time, or stepped by the driver).
class Runtime : public QObject {
    Q_OBJECT

public:
    /// Makes the game platform on the engine's clock, in the data folder.
    using PlatformFactory = decltype(Host::Engine::Services::platform);

    explicit Runtime(Options options);
    ~Runtime() override;

    /// The audio device, opened elsewhere while the application starts (it takes a while and
    /// nothing before the first scene sounds); Start waits for it. Without one, Start opens it.
    void SetAudioOpening(std::future<std::shared_ptr<Platform::AudioEngine>> opening) {
        audioOpening = std::move(opening);
    }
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
    std::future<std::shared_ptr<Platform::AudioEngine>> audioOpening;
};

} // namespace App
