#pragma once
#include "drive/ItemFinder.h"
#include "drive/ScriptLine.h"
#include <QPointer>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QQuickWindow;

namespace Host {
class Engine;
}
namespace Platform {
class FaultPlan;
class PlatformStandIn;
} // namespace Platform

namespace Drive {

class ChatStandIn;

/// Runs a driver script against a running app: one command a line, results on standard
/// output, one JSON value a line. The first failing line is reported on standard error with
/// its number and stops the script. Time only moves when the script says so: every pointer
/// and key event is followed by one logic tick of 1/60 s, so that per-frame polling sees it.
class Driver {
public:
    Driver(Host::Engine& engine, QQuickWindow& window, ChatStandIn* standIn, std::function<void()> quit);
    ~Driver();

    /// Runs every line of `script`; 0 when each one worked, else 1.
    int Run(QTextStream& script);
    /// Runs one parsed line; false with the reason in `error`.
    bool Execute(const ScriptLine& line, QString* error);
    bool HasQuit() const { return quit == nullptr; }
    /// The stand-in game platform that `platform` lines script.
    void SetPlatform(Platform::PlatformStandIn* standInPlatform) { platform = standInPlatform; }
    /// Whether a command of this name has a handler.
    static bool Handles(const QString& command) { return Handlers().contains(command); }

private:
    using Handler = bool (Driver::*)(const ScriptLine&, QString*);
    static const QHash<QString, Handler>& Handlers();

    // Stored settings and ending (DriverSettings.cpp).
    bool Set(const ScriptLine& l, QString* e);
    bool SetInt(const ScriptLine& l, QString* e);
    bool SetFloat(const ScriptLine& l, QString* e);
    bool Delete(const ScriptLine& l, QString* e);
    bool Get(const ScriptLine& l, QString* e);
    bool Kill(const ScriptLine& l, QString* e);
    /// `secrets refuse`: the secrets store refuses every write from now on; `secrets accept`.
    bool Secrets(const ScriptLine& l, QString* e);
    /// `disk full [PART]`: every write to the data folder (or to its paths that contain PART)
    /// fails with ENOSPC from now on; `disk space` frees it again.
    bool Disk(const ScriptLine& l, QString* e);
    // Scenes, time and input (DriverInput.cpp).
    bool Open(const ScriptLine& l, QString* e);
    bool Click(const ScriptLine& l, QString* e);
    bool Press(const ScriptLine& l, QString* e);
    bool Release(const ScriptLine& l, QString* e);
    bool Drag(const ScriptLine& l, QString* e);
    bool Type(const ScriptLine& l, QString* e);
    bool Key(const ScriptLine& l, QString* e);
    /// `size WxH`: resizes the window, as a user dragging its edge does.
    bool Size(const ScriptLine& l, QString* e);
    bool Wait(const ScriptLine& l, QString* e);
    bool Settle(const ScriptLine& l, QString* e);
    bool Pause(const ScriptLine& l, QString* e);
    bool Resume(const ScriptLine& l, QString* e);
    bool Quit(const ScriptLine& l, QString* e);
    // Queries and poses (DriverQueries.cpp).
    bool Text(const ScriptLine& l, QString* e);
    bool Shown(const ScriptLine& l, QString* e);
    /// `within PATH OUTER MARGIN`: whether PATH, as drawn, lies inside OUTER grown by MARGIN units.
    bool Within(const ScriptLine& l, QString* e);
    bool Chat(const ScriptLine& l, QString* e);
    bool Prop(const ScriptLine& l, QString* e);
    bool Requests(const ScriptLine& l, QString* e);
    bool Shot(const ScriptLine& l, QString* e);
    bool Drawn(const ScriptLine& l, QString* e);
    bool Trigger(const ScriptLine& l, QString* e);
    bool Param(const ScriptLine& l, QString* e);
    // The stand-in game platform (DriverPlatform.cpp).
    bool PlatformLine(const ScriptLine& l, QString* e);

    /// Where a pointer must go to reach `path`: scrolled into view, shown and not covered; or
    /// the point `@X,Y` in interface units, whatever covers it.
    std::optional<QPointF> PointerTarget(const QString& path, QString* error);
    void Mouse(int type, QPointF at, bool buttonDown);
    /// One logic tick, then the events it caused.
    void Frame();
    void Step(double seconds);
    static void Print(const QByteArray& json);

    Host::Engine& engine;
    QPointer<QQuickWindow> window;
    QPointer<ChatStandIn> standIn;
    Platform::PlatformStandIn* platform = nullptr;
    std::function<void()> quit;
    ItemFinder finder;
    std::optional<QPointF> pressedAt;
    std::unique_ptr<Platform::FaultPlan> fullDisk;
};

} // namespace Drive
