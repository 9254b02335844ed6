/*
 * Plays the first-visit greeting against fake services on a stepped clock, and checks when its
 * bubbles appear, what is stored and when it plays again. Each test calls Launch before it touches
 * the engine or the dialog. A second Launch rebuilds both over the same data folder, so what the
 * dialog remembers across launches comes from the stored settings.
 */
#include "chat/FirstVisitDialog.h"
#include "chat/ChatFakes.h"
#include "service/Config.h"
#include "service/Fakes.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {

using Backpack::FirstVisitDialog;

/// A main scene with the chat window and the greeting; settings on disk, so that a second
/// launch sees what the first stored.
class FirstVisitDialogTest : public ::testing::Test {
protected:
    void Launch(bool withChat = true) {
        // The old scene goes before the engine that adopted it. The members are declared engine
        // first, scene second, so a test's end tears them down in the same order.
        scene.reset();
        engine.reset();
        // The fake outlives a launch, so without this a second launch would count the first one's
        // bubbles.
        bubbles.bubbles.clear();
        engine = std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                                                           data.path(), true);
        (*engine)->SetService<Platform::HttpClient>(http);
        (*engine)->SetService<Platform::Secrets>(secrets);
        scene = std::make_unique<Host::SceneObject>();
        if (withChat) {
            scene->AddComponent<DeepSeek::Config>();
            scene->AddComponent<DeepSeek::APIManager>();
            auto* window = new DeepSeek::DeepSeekChatWindow(scene.get());
            window->SetBubbles(&bubbles);
            window->SetCues(&cues);
            window->SetMemory(&memory);
        }
        dialog = new FirstVisitDialog(scene.get());
        (*engine)->Adopt(scene.get());
        engine->Ticks(1); // the start
    }
    int Stored() { return (*engine)->Settings().GetInt(QStringLiteral("FirstVisitDialog_Version")); }

    QTemporaryDir data;
    std::shared_ptr<TestSupport::FakeHttp> http = std::make_shared<TestSupport::FakeHttp>();
    std::shared_ptr<TestSupport::FakeSecrets> secrets = std::make_shared<TestSupport::FakeSecrets>();
    TestSupport::FakeBubbles bubbles;
    TestSupport::RecordingCues cues;
    TestSupport::FakeMemory memory;
    std::unique_ptr<TestSupport::TestEngine> engine;
    std::unique_ptr<Host::SceneObject> scene;
    FirstVisitDialog* dialog = nullptr;
};

TEST_F(FirstVisitDialogTest, ANewInstallHearsThreeLinesOnTimeAndOnlyOnce) {
    Launch();
    // Each pair of rows brackets one line by 0.05 s: the bubbles are due near 1, 3.5 and 6 s.
    const struct {
        double until;
        int bubbles;
    } rows[] = {{0.95, 0}, {1.05, 1}, {3.45, 1}, {3.55, 2}, {5.95, 2}, {6.05, 3}};
    // Launch has already run one tick, counted here as 1/60 s, so the first step is 0.95 - 1/60,
    // about 0.933 s.
    double now = 1.0 / 60;
    for (const auto& row : rows) {
        engine->Step(row.until - now);
        now = row.until;
        EXPECT_EQ(int(bubbles.bubbles.size()), row.bubbles) << "at " << row.until << " s";
    }
    EXPECT_EQ(bubbles.Texts(), QStringList({dialog->firstLine, dialog->secondLine, dialog->thirdLine}));
    EXPECT_FALSE(bubbles.Last().user);
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ((*engine)->Settings().GetInt(QStringLiteral("HasShownFirstVisitDialog")), 1);
    EXPECT_TRUE(http->requests.empty()); // nothing goes to the service

    dialog->TriggerDialogManually(); // already played in this run: only a warning
    engine->Step(7);
    EXPECT_EQ(bubbles.bubbles.size(), 3u);

    Launch();
    engine->Step(7);
    EXPECT_TRUE(bubbles.bubbles.empty());
}

TEST_F(FirstVisitDialogTest, AGreetingCutShortPlaysAgainAndAResetGreetsAnew) {
    Launch();
    engine->Step(2);
    EXPECT_EQ(bubbles.bubbles.size(), 1u);
    // The version is still 0 after one line, so the next launch starts from the first line again.
    EXPECT_EQ(Stored(), 0);

    Launch();
    engine->Step(7);
    EXPECT_EQ(bubbles.bubbles.size(), 3u);
    dialog->ResetDialogState();
    EXPECT_FALSE(dialog->HasShownDialog());
    dialog->TriggerDialogManually();
    engine->Step(7);
    // No launch came between, so the list still holds the first three bubbles: 3 + 3 = 6.
    EXPECT_EQ(bubbles.bubbles.size(), 6u);
}

TEST_F(FirstVisitDialogTest, WithoutAChatWindowTheFlagIsStoredAfterTheDelay) {
    Launch(false);
    // With the starting tick this is about 0.917 s, short of the 1 s delay; the next step reaches
    // about 1.117 s.
    engine->Step(0.9);
    EXPECT_EQ(Stored(), 0);
    engine->Step(0.2);
    EXPECT_EQ(Stored(), 1);
}

} // namespace
