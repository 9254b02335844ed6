/*
 * Checks the ambient motion of Breath and FloatJitter by working out the same sine curves from the
 * engine's clock and comparing them with where the items ended up. Objects get their resting
 * position, scale and rotation before the scene is adopted, and the motion is expected around
 * those values. Tolerances are needed because motion is drawn 30 times a second, so an item can
 * lag slightly behind the clock.
 */
#include "character/Breath.h"
#include "character/FloatJitter.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "support/TestEngine.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct IdleMotion : ::testing::Test {
    TestSupport::TestEngine engine;
    Host::SceneObject scene;
    Host::SceneObject* Object(QPointF at) {
        auto* o = new Host::SceneObject(&scene);
        o->setPosition(at);
        return o;
    }
};

TEST_F(IdleMotion, BreathSwellsTheScaleAndFloatsUpward) {
    auto* chest = Object({100, 200});
    chest->setScale(2);
    auto* breath = new Breath(chest);
    breath->floatAmplitude = 10;
    breath->floatSpeed = 1;
    engine->Adopt(&scene);
    engine.Step(1.5);
    const double t = engine->Clock().Time();
    // The swing multiplies the resting scale of 2. At t = 1.5 the sine is about 0.997, which gives
    // a scale near 2.2 and a y near 190.
    EXPECT_NEAR(chest->scale(), 2 * (1 + 0.1 * std::sin(t)), 0.01);
    EXPECT_NEAR(chest->x(), 100, 1e-9);
    EXPECT_NEAR(chest->y(), 200 - 10 * std::sin(t), 0.4) << "upward is a smaller y on screen";
}

TEST_F(IdleMotion, AmbientMotionIsDrawnThirtyTimesASecond) {
    auto* chest = Object({0, 0});
    new Breath(chest);
    int moves = 0;
    // Connected before the scene is adopted, so the first update is counted as well.
    QObject::connect(chest, &QQuickItem::scaleChanged, [&] { ++moves; });
    engine->Adopt(&scene);
    engine.Step(1);
    EXPECT_NEAR(moves, 30, 1);
}

TEST_F(IdleMotion, TwoJittersWithTheSameSettingsMoveOutOfStepAndOnlyFloatByDefault) {
    auto* a = Object({50, 50});
    auto* b = Object({50, 50});
    auto* ja = new FloatJitter(a);
    auto* jb = new FloatJitter(b);
    engine->Adopt(&scene);
    engine.Step(0.5);
    EXPECT_NE(ja->randomOffset, jb->randomOffset);
    EXPECT_GE(ja->randomOffset, 0);
    EXPECT_LE(ja->randomOffset, 100);
    EXPECT_NE(a->position(), b->position());
    for (auto* o : {a, b}) {
        EXPECT_DOUBLE_EQ(o->rotation(), 0);
        EXPECT_DOUBLE_EQ(o->scale(), 1);
    }
    // The random offset shifts the phase, which is what keeps two jitters with equal settings
    // apart.
    const double u = engine->Clock().Time() * ja->speed + ja->randomOffset;
    EXPECT_NEAR(a->x(), 50 + 5 * std::sin(u), 0.2);
    EXPECT_NEAR(a->y(), 50 - 3 * std::sin(0.8 * u), 0.2);
}

TEST_F(IdleMotion, JitterRotatesCounterClockwiseAndScalesWhenSwitchedOn) {
    auto* o = Object({0, 0});
    o->setRotation(10);
    auto* j = new FloatJitter(o);
    j->enableRotation = true;
    j->rotationAngle = 50; // beyond its range: kept at 10
    j->enableScale = true;
    engine->Adopt(&scene);
    engine.Step(0.5);
    EXPECT_DOUBLE_EQ(j->rotationAngle, 10);
    const double u = engine->Clock().Time() * j->speed + j->randomOffset;
    // The offset enters twice, once inside u and once as the phase here. The angle is subtracted
    // below because a positive item rotation turns clockwise.
    const double angle = 10 * std::sin(j->randomOffset + u * j->rotationSpeed * 0.5);
    EXPECT_NEAR(o->rotation(), 10 - angle, 0.2);
    EXPECT_NEAR(o->scale(), 1 + 0.02 * std::sin(u * j->scaleSpeed + j->randomOffset), 0.005);
}

} // namespace
