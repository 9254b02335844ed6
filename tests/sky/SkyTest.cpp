#include "host/Engine.h"
#include "host/SceneObject.h"
#include "sky/RoomPeriod.h"
#include "sky/WallClock.h"
#include "support/TestEngine.h"
#include <QQuickItem>
#include <gtest/gtest.h>

namespace {

TEST(RoomPeriod, ThePeriodIsTheLastThatHasBegunAndTheSmallHoursAreMorning) {
    const struct {
        QTime at;
        const char* key;
    } rows[] = {{QTime(0, 0), "morning"},  {QTime(4, 59), "morning"}, {QTime(5, 0), "morning"},
                {QTime(9, 59), "morning"}, {QTime(10, 0), "noon"},    {QTime(15, 59), "noon"},
                {QTime(16, 0), "dusk"},    {QTime(18, 59), "dusk"},   {QTime(19, 0), "night"},
                {QTime(23, 59), "night"}};
    for (const auto& row : rows)
        EXPECT_STREQ(RoomPeriod::At(RoomPeriod::IndexAt(row.at)).key, row.key)
            << row.at.toString().toStdString();
}

TEST(RoomPeriod, IsChosenFromTheLocalTimeWhenTheSceneWakes) {
    TestSupport::TestEngine engine(QDateTime(QDate(2026, 2, 14), QTime(20, 30)));
    Host::SceneObject scene;
    auto* period = new RoomPeriod(&scene);
    EXPECT_EQ(period->Key(), QString()) << "nothing to load before it is chosen";
    engine->Adopt(&scene);
    EXPECT_EQ(period->Key(), "night");
    EXPECT_EQ(period->Name(), "夜晚");
    EXPECT_EQ(period->Stars(), 15);
    EXPECT_EQ(period->Clouds(), 0);
}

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
    EXPECT_DOUBLE_EQ(hour->rotation(), 9 * 30 + 15 * 0.5);
    EXPECT_DOUBLE_EQ(minute->rotation(), 15 * 6);
    minute->setRotation(-1); // marks whether the hands are set again within the minute
    engine.Step(5);
    EXPECT_DOUBLE_EQ(minute->rotation(), -1);
    engine.Step(10);
    EXPECT_DOUBLE_EQ(minute->rotation(), 16 * 6);
    EXPECT_DOUBLE_EQ(hour->rotation(), 9 * 30 + 16 * 0.5);
}

} // namespace
