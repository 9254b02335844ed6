#pragma once
#include "host/Engine.h"
#include <QDateTime>
#include <QTemporaryDir>
#include <memory>

namespace TestSupport {

/// An engine on a stepped clock, with settings in memory (or on disk in `dataDir`), for tests.
class TestEngine {
public:
    explicit TestEngine(const QDateTime& start = QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                        const QString& dataDir = {}, bool settingsOnDisk = false);
    Host::Engine& operator*() { return *engine; }
    Host::Engine* operator->() { return engine.get(); }
    Host::Engine* Get() { return engine.get(); }

    /// Steps app time by `seconds` in logic ticks of 1/60 s.
    void Step(double seconds);
    void Ticks(int count);

private:
    std::unique_ptr<Host::Engine> engine;
};

} // namespace TestSupport
