/*
 * Checks that a wall clock sets its two hands from the engine's time, and only when the minute
 * changes. The hands are assigned before the scene is adopted, so the first frame already finds
 * them.
 */
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "sky/WallClock.h"
#include "support/TestEngine.h"
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

TEST(WallClock, TheHandsShowTheLocalTimeAndTurnOnlyWhenTheMinuteChanges) {
    TestSupport::TestEngine engine(QDateTime(QDate(2026, 2, 14), QTime(21, 15, 50)));
    Host::SceneObject scene;
    auto* hour = new QQuickItem(&scene);
    auto* minute = new QQuickItem(&scene);
    auto* clock = new WallClock(&scene);
    clock->hourHand = hour;
    clock->minuteHand = minute;
    engine->Adopt(&scene);
    engine.Ticks(1);
    // 21:15 on a twelve-hour dial: 270 + 7.5 = 277.5 degrees, and 90 for the minute hand.
    EXPECT_DOUBLE_EQ(hour->rotation(), 9 * 30 + 15 * 0.5);
    EXPECT_DOUBLE_EQ(minute->rotation(), 15 * 6);
    minute->setRotation(-1); // marks whether the hands are set again within the minute
    engine.Step(5);
    EXPECT_DOUBLE_EQ(minute->rotation(), -1);
    // Now 21:16:05, so both hands move again.
    engine.Step(10);
    EXPECT_DOUBLE_EQ(minute->rotation(), 16 * 6);
    EXPECT_DOUBLE_EQ(hour->rotation(), 9 * 30 + 16 * 0.5);
}

} // namespace
