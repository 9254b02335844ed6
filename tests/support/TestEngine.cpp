/*
 * Builds an engine on a settable clock and advances it in fixed ticks.
 */
#include "support/TestEngine.h"
#include <QDir>
#include <cmath>

namespace TestSupport {

TestEngine::TestEngine(const QDateTime& start, const QString& dataDir, bool settingsOnDisk) {
    Host::Engine::Services s;
    s.clock = std::make_unique<Platform::Clock>(start);
    s.dataRoot = dataDir;
    // Without a data folder the disk settings are skipped, even when asked for.
    if (settingsOnDisk && !dataDir.isEmpty())
        s.settings =
            std::make_unique<Platform::Settings>(QDir(dataDir).filePath(QStringLiteral("settings.db")));
    engine = std::make_unique<Host::Engine>(std::move(s));
}

void TestEngine::Step(double seconds) {
    // Rounds to whole ticks: 0.3 s gives 18, and 0.29 s (17.4) gives 17.
    Ticks(int(std::lround(seconds * 60.0)));
}

void TestEngine::Ticks(int count) {
    for (int i = 0; i < count; ++i)
        engine->Tick(1.0 / 60.0);
}

} // namespace TestSupport
