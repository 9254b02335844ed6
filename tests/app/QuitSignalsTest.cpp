#include "app/QuitSignals.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

/// Stores a value in its quit hook, as a component that saves on quit does.
class SavesOnQuit : public Host::Component {
    Q_OBJECT

public:
    using Host::Component::Component;
    void OnApplicationQuit() override {
        Host()->Settings().SetString(QStringLiteral("savedOnQuit"), QStringLiteral("是"));
        Host()->Settings().Save();
    }
};

TEST(QuitSignals, SigtermSigintAndSighupRunTheQuitHooksAndTheirSavesLand) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QTemporaryDir dir;
        {
            TestSupport::TestEngine engine({}, dir.path(), true);
            Host::SceneObject object;
            object.AddComponent<SavesOnQuit>();
            App::QuitSignals quitSignals([&] { engine->Quit(); });
            std::raise(signal);
            // The handler only wakes the event loop: the hooks run there, not in the handler.
            EXPECT_FALSE(engine->IsQuitting()) << signal;
            for (QDeadlineTimer deadline(5000); !engine->IsQuitting() && !deadline.hasExpired();)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            EXPECT_TRUE(engine->IsQuitting()) << signal;
        }
        Platform::Settings stored(QDir(dir.path()).filePath(QStringLiteral("settings.db")));
        EXPECT_EQ(stored.GetString(QStringLiteral("savedOnQuit")), QStringLiteral("是")) << signal;
    }
}

} // namespace

#include "QuitSignalsTest.moc"
