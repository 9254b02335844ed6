/*
 * Follows a scene change from both ends: SceneTransitionController darkens a cover and counts dots
 * before the next scene opens, and SceneEntryFadeIn clears the cover that a scene starts under.
 * Most checks step the engine's clock by hand and compare alpha, caption and input blocking at
 * chosen moments. Build has to run before the fixture's pointers are used; the button test leaves
 * it out so that no controller exists.
 */
#include "UiFixture.h"
#include "frame/SceneEntryFadeIn.h"
#include "frame/SceneTransitionButton.h"
#include "frame/SceneTransitionController.h"
#include "host/SceneManager.h"

namespace {

class SceneTransitionTest : public UiTest::Fixture {
protected:
    // Both arguments are pasted as QML property lines into the entry fade and the controller, so a
    // test can change durations before the components start.
    void Build(const char* entrySettings = "", const char* settings = "") {
        Load(QByteArray(R"(import Velmora.Frame
Item {
    width: 1080; height: 1920
    SceneObject {
        objectName: "entry"
        GroupAlpha { id: entryGroup; objectName: "entryGroup" }
        SceneEntryFadeIn { coverGroup: entryGroup; )") +
             entrySettings + R"( }
    }
    SceneObject {
        id: cover
        GroupAlpha { id: coverGroup; objectName: "coverGroup" }
        Label { id: caption; objectName: "caption" }
        SceneTransitionController { objectName: "controller"; coverGroup: coverGroup; loadingText: caption; )" +
             settings + R"( }
    }
})");
        controller = Find<SceneTransitionController>("controller");
        cover = Find<Ui::GroupAlpha>("coverGroup");
        caption = Find<Ui::Label>("caption");
        // A data URL carries its content within itself, so the made-up scene names need no files.
        // The prefix must be set before a fade asks for a scene.
        engine->Scenes().SetScenePrefix(QStringLiteral("data:,"));
    }
    SceneTransitionController* controller = nullptr;
    Ui::GroupAlpha* cover = nullptr;
    Ui::Label* caption = nullptr;
};

TEST_F(SceneTransitionTest, CoverDarkensAndTheCaptionCountsDotsUntilTheSceneOpens) {
    Build();
    ASSERT_EQ(SceneTransitionController::Instance(), controller);
    EXPECT_DOUBLE_EQ(cover->Alpha(), 0);
    controller->FadeToScene(QStringLiteral("Next"));
    controller->FadeToScene(QStringLiteral("Other")); // ignored while one runs
    // Input is blocked from the call itself, while the cover is still fully clear.
    EXPECT_TRUE(cover->BlocksInput());
    EXPECT_EQ(caption->text(), QStringLiteral("Loading"));
    const struct {
        double at;
        double alpha;
        const char* text;
    } rows[] = {
        {0.25, 0.5, "Loading"}, {0.5, 1, "Loading."}, {0.75, 1, "Loading.."}, {0.95, 1, "Loading..."}};
    double now = 0;
    for (const auto& row : rows) {
        // The rows hold times since the start but Step takes a difference, so the last row steps
        // 0.95 - 0.75 = 0.2 seconds.
        engine.Step(row.at - now);
        now = row.at;
        EXPECT_NEAR(cover->Alpha(), row.alpha, 0.02) << row.at;
        EXPECT_EQ(caption->text(), QString::fromLatin1(row.text)) << row.at;
    }
    EXPECT_TRUE(controller->IsTransitioning());
    // The transition must still run at 0.95 seconds and be over at 1.05, which brackets its end
    // without relying on an exact frame.
    engine.Step(0.1);
    EXPECT_FALSE(controller->IsTransitioning());
}

TEST_F(SceneTransitionTest, ZeroDurationsStillFadeAndOpenRightAfter) {
    Build("fadeInDuration: 0", "fadeOutDuration: 0; loadingDuration: 0");
    Ticks(1);
    auto* entry = Find<Ui::GroupAlpha>("entryGroup");
    EXPECT_DOUBLE_EQ(entry->Alpha(), 0); // shown at once
    EXPECT_FALSE(entry->BlocksInput());
    controller->FadeToScene(QStringLiteral("Next"));
    Ticks(1);
    // The cover is fully dark even with no fade time: a zero duration jumps to the end value and
    // does not skip it.
    EXPECT_DOUBLE_EQ(cover->Alpha(), 1);
    EXPECT_FALSE(controller->IsTransitioning());
}

TEST_F(SceneTransitionTest, EntryCoverFadesOutLinearlyAndThenLetsInputThrough) {
    Build();
    auto* entry = Find<Ui::GroupAlpha>("entryGroup");
    EXPECT_DOUBLE_EQ(entry->Alpha(), 1);
    EXPECT_TRUE(entry->BlocksInput());
    Ticks(1);
    engine.Step(0.25);
    // Half of the default 0.5 seconds has passed; the wide tolerance takes in the tick before the
    // step.
    EXPECT_NEAR(entry->Alpha(), 0.5, 0.04);
    engine.Step(0.3);
    EXPECT_DOUBLE_EQ(entry->Alpha(), 0);
    EXPECT_FALSE(entry->BlocksInput());
}

TEST_F(SceneTransitionTest, AButtonWithoutAControllerOrTargetSaysSo) {
    // The button is a child of holder and is deleted with it at the end of the test.
    QObject holder;
    auto* button = new SceneTransitionButton(&holder);
    button->targetSceneName.clear();
    button->OnClickGoToTargetScene(); // refused with a warning
    EXPECT_EQ(SceneTransitionController::Instance(), nullptr);
    EXPECT_EQ(engine->Scenes().ActiveSceneName(), QString());
}

} // namespace
