/*
 * Plays touches, speech cues and idle time against an AnimController on a stepped clock, and
 * compares the triggers its animator receives with expected timelines. The fixture builds the
 * object tree by hand; a test alters it first if it needs to, then calls Start, which adopts the
 * scene, runs the first tick and sets the zero of the recorded times. From there Step moves the
 * clock, and the connection made in SetUp fills the shared list of fired triggers. The
 * covering-panel test runs twice, once for each way a panel can reach the controller.
 */
#include "character/AnimController.h"
#include "character/TouchArea.h"
#include "host/Animator.h"
#include "host/Engine.h"
#include "host/ModalPanel.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <QQuickItem>
#include <cmath>
#include <gtest/gtest.h>

namespace {

using Host::AnimatorParameter;
using Fired = std::vector<std::pair<QString, double>>; // trigger, seconds after start

constexpr double TICK = 1.0 / 60.0;

/// The character's object: a real animator with the names the controller drives, the
/// controller, a touch image and a settings panel; every fired trigger is recorded.
struct Character : ::testing::Test {
    // Declared before the scene, so it is destroyed after it; the raw pointers below hang under
    // the scene and are deleted with it.
    TestSupport::TestEngine engine;
    Host::SceneObject scene;
    Host::SceneObject* body = new Host::SceneObject(&scene);
    Host::SceneObject* panel = new Host::SceneObject(&scene);
    QQuickItem* touchImage = new QQuickItem(body);
    Host::Animator* animator = new Host::Animator(body);
    AnimController* controller = new AnimController(body);
    Fired fired;
    double started = 0;

    void SetUp() override {
        for (const char* t : {"blink", "smile", "betouched", "touchdone", "openmouth", "speak", "closemouth"})
            Param(t, AnimatorParameter::Trigger, 0);
        Param("idleSpeed", AnimatorParameter::Float, 1);
        // The order of the names gives the layer index: "Face" becomes layer 1, which the start
        // test asks for by number. The fixture adds no transitions between the states.
        for (const char* name : {"Base Layer", "Face"}) {
            auto* layer = new Host::AnimatorLayer(animator);
            layer->name = QString::fromLatin1(name);
            for (const char* s : {"idle", "face_idle", "blink"}) {
                auto* state = new Host::AnimatorState(layer);
                state->name = QString::fromLatin1(s);
                layer->states.append(state);
            }
            animator->layerRows.append(layer);
        }
        panel->SetActive(false);
        controller->touchArea = touchImage;
        controller->systemPanel = panel;
        // Until Start has set the zero, it is 0, so a trigger fired during the first tick would
        // carry the plain clock time.
        QObject::connect(animator, &Host::Animator::triggerSet, [this](const QString& name) {
            fired.emplace_back(name, engine->Clock().Time() - started);
        });
    }
    void Param(const char* name, AnimatorParameter::Kind kind, double value) {
        auto* p = new AnimatorParameter(animator);
        p->name = QString::fromLatin1(name);
        p->kind = kind;
        p->value = value;
        animator->parameterRows.append(p);
    }
    /// Wakes the scene and runs the first tick, which starts the controller.
    void Start() {
        engine->Adopt(&scene);
        engine.Ticks(1);
        started = engine->Clock().Time();
    }
    TouchArea* Touch() { return controller->touchAreaComponent; }
    Fired Only(const QString& name) const {
        Fired out;
        for (const auto& f : fired)
            if (f.first == name)
                out.push_back(f);
        return out;
    }
};

// A failed ASSERT in here leaves this helper but not the calling test. The sizes must be compared
// first, because the loop uses the indexes of the actual list on the expected one.
void ExpectTimeline(const Fired& actual, const Fired& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << [&] {
        QStringList lines;
        for (const auto& [name, at] : actual)
            lines << QStringLiteral("%1@%2").arg(name).arg(at);
        return lines.join(' ').toStdString();
    }();
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].first, expected[i].first) << "at " << i;
        // Half a tick is about 0.0083 s, so a trigger that comes one whole tick early or late
        // (0.0167 s) fails.
        EXPECT_NEAR(actual[i].second, expected[i].second, TICK / 2) << actual[i].first.toStdString();
    }
}

TEST_F(Character, StartSetsIdleSpeedPlaysFaceIdleAndWiresAnAddedTouchArea) {
    Start();
    EXPECT_EQ(controller->CurrentAnimator(), animator);
    EXPECT_DOUBLE_EQ(animator->GetFloat("idleSpeed"), 1);
    EXPECT_EQ(animator->GetCurrentStateInfo(1).name, "face_idle");
    ASSERT_NE(Touch(), nullptr);
    EXPECT_EQ(Touch()->parent(), touchImage);
    EXPECT_EQ(Touch()->targetAnimController, controller);
    EXPECT_DOUBLE_EQ(touchImage->opacity(), 0) << "no border: invisible, still hit";
}

TEST_F(Character, AHeldTouchSmilesThenRepeatsBetouchedUntilTheRelease) {
    Start();
    Touch()->OnPointerDown();
    // The repeats count from the press at 0.5 s intervals; the fourth would fall at 2.0, after the
    // release at 1.8.
    engine.Step(1.8);
    Touch()->OnPointerUp();
    ExpectTimeline(
        fired,
        {{"smile", 0}, {"betouched", 0.5}, {"betouched", 1.0}, {"betouched", 1.5}, {"touchdone", 1.8}});
    EXPECT_FALSE(controller->canBlink);
    engine.Step(0.5);
    EXPECT_TRUE(controller->canBlink) << "blinking comes back 0.5 s after the release";
}

TEST_F(Character, AShortTapNeverFiresBetouched) {
    Start();
    Touch()->OnPointerDown();
    engine.Step(0.3);
    Touch()->OnPointerUp();
    // Runs well past 0.5 s, when a touch loop left running after the release would have fired. The
    // total of 1.3 s stays short of the first blink at 3 s.
    engine.Step(1);
    ExpectTimeline(fired, {{"smile", 0}, {"touchdone", 0.3}});
}

TEST_F(Character, ASecondPressAndAStrayReleaseAreIgnored) {
    Start();
    Touch()->OnPointerUp();
    Touch()->OnPointerDown();
    engine.Step(0.2);
    // If this press counted, a second smile would show up at 0.2; if the first release above
    // counted, there would be a touchdone at 0.
    Touch()->OnPointerDown();
    engine.Step(0.2);
    Touch()->OnPointerUp();
    Touch()->OnPointerUp();
    ExpectTimeline(fired, {{"smile", 0}, {"touchdone", 0.4}});
}

TEST_F(Character, TenIdleSecondsGiveExactlyThreeBlinks) {
    Start();
    engine.Step(10);
    ExpectTimeline(fired, {{"blink", 3}, {"blink", 6}, {"blink", 9}});
}

TEST_F(Character, SpeakingSkipsADueBlinkAndTheNextComesAFullIntervalLater) {
    Start();
    engine.Step(2);
    controller->OnStartSpeaking();
    // Speech lasts from 2 to 3.8, so the blink due at 3 falls inside it. It is dropped, not
    // postponed to the end of the speech: the next one comes at 6, and the last step ends at 6.8.
    engine.Step(1.8);
    controller->OnStopSpeaking();
    engine.Step(3);
    ExpectTimeline(fired, {{"openmouth", 2},
                           {"speak", 2.5},
                           {"speak", 3.0},
                           {"speak", 3.5},
                           {"closemouth", 3.8},
                           {"blink", 6}});
}

TEST_F(Character, SpeakingCuesFireOnceAndAStopWithoutAStartFiresNothing) {
    Start();
    controller->OnStopSpeaking();
    controller->OnStartSpeaking();
    controller->OnStartSpeaking();
    ExpectTimeline(fired, {{"openmouth", 0}});
}

TEST_F(Character, EveryFiredTriggerDropsThePendingOnes) {
    Start();
    Touch()->OnPointerDown();
    controller->OnStartSpeaking();
    // Kept in a local so that both iterators below belong to one container and the found one stays
    // valid.
    const auto parameters = animator->Parameters();
    const auto smile =
        std::find_if(parameters.begin(), parameters.end(), [](const auto& p) { return p.name == "smile"; });
    EXPECT_EQ(smile->value, 0) << "the openmouth reset it";
    // Both loops started at 0 and repeat after 0.5 s, so one betouched and one speak fall due in
    // this step.
    engine.Step(0.5);
    EXPECT_TRUE(controller->isBeingTouched) << "the touch loop goes on";
    EXPECT_EQ(Only("betouched").size() + Only("speak").size(), 2u);
}

TEST_F(Character, ThinkingOnlyChangesIdleSpeed) {
    Start();
    controller->OnStartSpeaking();
    // Drops the openmouth, so the empty checks below speak for the thinking cues alone.
    fired.clear();
    controller->OnThinking();
    EXPECT_DOUBLE_EQ(animator->GetFloat("idleSpeed"), 1.3);
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(controller->isSpeaking);
    controller->OnStopThinking();
    EXPECT_DOUBLE_EQ(animator->GetFloat("idleSpeed"), 1);
    EXPECT_TRUE(fired.empty());
}

// The scene's `systemPanel`, and a panel that joins by carrying a ModalPanel (inside a card
// whose own parent opens it).
struct CoveringPanel : Character, ::testing::WithParamInterface<bool> {
    // Gives the object whose opening must end a touch. In the second case the reference to the
    // panel is cleared, which leaves the ModalPanel on the inner card as the link, while the test
    // still opens the card's parent. Call it before Start, so that the controller starts with this
    // arrangement.
    Host::SceneObject* Cover() {
        if (!GetParam())
            return panel;
        auto* card = new Host::SceneObject(panel);
        new Host::ModalPanel(card);
        controller->systemPanel = nullptr;
        panel->SetActive(false);
        return panel;
    }
};

TEST_P(CoveringPanel, OpeningItEndsAHeldTouchAsAReleaseWould) {
    Host::SceneObject* cover = Cover();
    Start();
    Touch()->OnPointerDown();
    engine.Step(1.2);
    cover->SetActive(true);
    // The opened panel takes effect on the next tick, hence the touchdone at 1.2 + TICK in the
    // timeline.
    engine.Ticks(1);
    EXPECT_FALSE(controller->isBeingTouched);
    EXPECT_FALSE(Touch()->isEnabled);
    Touch()->OnPointerUp(); // the release, while the panel shows: ignored
    Touch()->OnPointerDown();
    engine.Step(0.5);
    EXPECT_TRUE(controller->canBlink) << "blinking back 0.5 s after the touch ended";
    // Reaches about 2.72 s: past the betouched that a surviving loop would fire at 1.5, and still
    // before the first blink at 3.
    engine.Step(1);
    ExpectTimeline(fired, {{"smile", 0}, {"betouched", 0.5}, {"betouched", 1.0}, {"touchdone", 1.2 + TICK}});

    cover->SetActive(false);
    engine.Ticks(1);
    EXPECT_TRUE(Touch()->isEnabled);
}

INSTANTIATE_TEST_SUITE_P(Panels, CoveringPanel, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "PlacedModalPanel" : "SystemPanel"; });

TEST_F(Character, WithoutAnAnimatorTheControllerSwitchesItselfOff) {
    // Has to happen before Start, so that the controller finds no animator when it starts.
    delete animator;
    Start();
    EXPECT_FALSE(controller->IsEnabled());
    controller->OnStartSpeaking();
    EXPECT_FALSE(controller->isSpeaking) << "nothing to drive";
}

TEST_F(Character, WithoutATouchImageTheCuesStillDriveTheAnimator) {
    controller->touchArea = nullptr;
    Start();
    // Being disabled stops the blink loop but not the cue methods, which are called directly and
    // still reach the animator.
    EXPECT_FALSE(controller->IsEnabled());
    controller->OnThinking();
    EXPECT_DOUBLE_EQ(animator->GetFloat("idleSpeed"), 1.3);
    // The first blink would be due at 3 s.
    engine.Step(4);
    EXPECT_TRUE(Only("blink").empty()) << "no blink loop";
}

} // namespace
