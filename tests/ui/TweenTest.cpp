/*
 * Starts tweens as sequences on a component, steps the test clock and records what their callbacks
 * receive. A separate table checks the easing curves by themselves, at the start, half way and at
 * the end.
 */
#include "ui/Tween.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "support/RowName.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

namespace {

// Marks the moment the awaiting sequence goes on after its tween. Both arguments are held by
// reference, so they must live until the sequence ends.
Host::Sequence TweenThenMark(std::vector<float>& values, bool& after) {
    co_await Ui::Tween(1.0, Ui::Ease::Linear, [&](float t) { values.push_back(t); });
    after = true;
}

struct TweenTest : ::testing::Test {
    TestSupport::TestEngine engine;
    Host::SceneObject object;
    Host::Component* owner = nullptr;
    void SetUp() override {
        owner = new Host::Component(&object);
        engine->Adopt(&object);
    }
};

TEST_F(TweenTest, RunsFromZeroAtOnceToExactlyOneAtItsDuration) {
    std::vector<float> values;
    bool after = false;
    owner->StartSequence(TweenThenMark(values, after));
    // The first value arrives inside StartSequence, before the clock has moved.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_FLOAT_EQ(values[0], 0);
    engine.Step(0.5);
    EXPECT_NEAR(values.back(), 0.5, 1e-4);
    engine.Step(0.5);
    EXPECT_FLOAT_EQ(values.back(), 1);
    EXPECT_TRUE(after);
    // One call with 0 at the start and one for each of the 60 ticks in a second make 61.
    EXPECT_EQ(values.size(), 61u) << "once a tick, and 1 exactly once";
}

TEST_F(TweenTest, ScaledAndRealTimeDifferWhenTimeIsScaled) {
    engine->Clock().SetTimeScale(2);
    float scaled = 0, real = 0;
    owner->StartSequence(Ui::Tween(
        1.0, Ui::Ease::Linear, [&](float t) { scaled = t; }, false));
    owner->StartSequence(Ui::Tween(
        1.0, Ui::Ease::Linear, [&](float t) { real = t; }, true));
    engine.Step(0.25);
    // At time scale 2, a step of 0.25 s is 0.5 s of scaled time, half of the tween. The last
    // argument, true, makes the other tween ignore the scale.
    EXPECT_NEAR(scaled, 0.5, 1e-4);
    EXPECT_NEAR(real, 0.25, 1e-4);
}

TEST_F(TweenTest, AZeroDurationEndsAtOnce) {
    std::vector<float> values;
    owner->StartSequence(Ui::Tween(0, Ui::Ease::OutBack, [&](float t) { values.push_back(t); }));
    // Only the end value is reported, and no tick is needed for it.
    EXPECT_EQ(values, std::vector<float>({1.0f}));
}

struct Curve {
    const char* name;
    Ui::Ease ease;
    // The eased value at t = 0.5. OutCubic gives 1 - 0.5³ = 0.875; OutBack gives 1 - 2.70158 ×
    // 0.125 + 1.70158 × 0.25 = 1.0877, already past its end.
    float atHalf;
};
VELMORA_ROW_PRINTS_ITS_NAME(Curve)

class EaseRows : public ::testing::TestWithParam<Curve> {};

TEST_P(EaseRows, EveryEaseRunsFromZeroToOne) {
    EXPECT_NEAR(Ui::Eased(GetParam().ease, 0), 0, 1e-6);
    EXPECT_NEAR(Ui::Eased(GetParam().ease, 1), 1, 1e-6);
    EXPECT_NEAR(Ui::Eased(GetParam().ease, 0.5f), GetParam().atHalf, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Rows, EaseRows,
                         ::testing::Values(Curve{"Linear", Ui::Ease::Linear, 0.5f},
                                           Curve{"SmoothStep", Ui::Ease::SmoothStep, 0.5f},
                                           Curve{"OutCubic", Ui::Ease::OutCubic, 0.875f},
                                           Curve{"OutBackOvershoots", Ui::Ease::OutBack, 1.0877f},
                                           Curve{"InOutQuad", Ui::Ease::InOutQuad, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
