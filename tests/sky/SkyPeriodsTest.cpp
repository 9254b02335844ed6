/*
 * Checks the sky's lookups and formulas without an engine or a scene: which period a time falls
 * in, which sky object a name selects, how bright a star is and how window tints are rounded.
 * Period lists come from MakeBuiltIn or from the Periods helper and belong to a QObject on the
 * test's stack, so they go when the test ends. NameAt turns an index into a name and gives an
 * empty string for no period.
 */
#include "sky/SkyPeriods.h"
#include "sky/DynamicSky.h"
#include "sky/StarTwinkle.h"
#include "sky/TimeOfDayConfig.h"
#include "support/RowName.h"
#include <QObject>
#include <gtest/gtest.h>
#include <numbers>

namespace {

// Periods named and starting as given, in the order given.
QList<TimeOfDayConfig*> Periods(QObject* owner, std::initializer_list<std::pair<const char*, QTime>> rows) {
    QList<TimeOfDayConfig*> out;
    for (const auto& [name, start] : rows) {
        auto* c = new TimeOfDayConfig(owner);
        c->timeName = QString::fromUtf8(name);
        c->startHour = start.hour();
        c->startMinute = start.minute();
        out.append(c);
    }
    return out;
}

struct LookUp {
    const char* name;
    QTime at;
    const char* expected; ///< nothing: no period
};
VELMORA_ROW_PRINTS_ITS_NAME(LookUp)

QString NameAt(const QList<TimeOfDayConfig*>& periods, QTime at) {
    const int i = SkyPeriods::IndexAt(periods, at);
    return i < 0 ? QString() : periods[i]->timeName;
}

class BuiltInLookUp : public ::testing::TestWithParam<LookUp> {};

TEST_P(BuiltInLookUp, ShowsTheLastPeriodThatHasBegun) {
    QObject owner;
    EXPECT_EQ(NameAt(SkyPeriods::MakeBuiltIn(&owner), GetParam().at), QString::fromUtf8(GetParam().expected));
}

// Rows on both sides of a start fix the edge: 15:59 is still noon, 16:00 is dusk. Midnight and
// 4:59 give the morning, not the night that 23:59 shows, so the look-up does not carry the last
// period over midnight.
INSTANTIATE_TEST_SUITE_P(
    Times, BuiltInLookUp,
    ::testing::Values(LookUp{"Midnight", QTime(0, 0), "早晨"}, LookUp{"JustBeforeFive", QTime(4, 59), "早晨"},
                      LookUp{"Five", QTime(5, 0), "早晨"}, LookUp{"Ten", QTime(10, 0), "中午"},
                      LookUp{"JustBeforeFour", QTime(15, 59), "中午"}, LookUp{"Four", QTime(16, 0), "黄昏"},
                      LookUp{"Seven", QTime(19, 0), "夜晚"}, LookUp{"LastMinute", QTime(23, 59), "夜晚"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SkyPeriods, SceneListsAreTakenAsGiven) {
    QObject owner;
    const auto fromSix = Periods(&owner, {{"清晨", QTime(6, 0)}, {"傍晚", QTime(18, 30)}});
    EXPECT_EQ(NameAt(fromSix, QTime(5, 59)), QStringLiteral("清晨")) << "before the first: the first";
    EXPECT_EQ(NameAt(fromSix, QTime(18, 29)), QStringLiteral("清晨"));
    EXPECT_EQ(NameAt(fromSix, QTime(18, 30)), QStringLiteral("傍晚"));
    // Unsorted: the last one in the list that has begun wins.
    const auto unsorted = Periods(&owner, {{"晚", QTime(20, 0)}, {"早", QTime(8, 0)}});
    // At 21:00 both starts have passed and the later entry, 8:00, wins although 20:00 is nearer.
    // At 7:00 neither has, so the first entry is used.
    EXPECT_EQ(NameAt(unsorted, QTime(21, 0)), QStringLiteral("早"));
    EXPECT_EQ(NameAt(unsorted, QTime(7, 0)), QStringLiteral("晚"));
    // An empty list has no first period to fall back on, so callers must test for -1 before
    // indexing, as NameAt does.
    EXPECT_EQ(SkyPeriods::IndexAt({}, QTime(12, 0)), -1);
}

TEST(SkyPeriods, NamesSelectTheirSkyObjectAndOthersTheMorning) {
    EXPECT_EQ(SkyPeriods::SkyObjectIndex(QStringLiteral("早晨")), 0);
    EXPECT_EQ(SkyPeriods::SkyObjectIndex(QStringLiteral("中午")), 1);
    EXPECT_EQ(SkyPeriods::SkyObjectIndex(QStringLiteral("黄昏")), 2);
    EXPECT_EQ(SkyPeriods::SkyObjectIndex(QStringLiteral("夜晚")), 3);
    // An unknown name still gives a valid index, the morning's.
    EXPECT_EQ(SkyPeriods::SkyObjectIndex(QStringLiteral("午夜")), 0);
}

TEST(SkyPeriods, StarAlphaStaysWithinZeroAndOne) {
    // The sine is at its lowest and highest at these two phases. At phase 0 the alpha is 0.3, not
    // halfway between.
    EXPECT_DOUBLE_EQ(StarTwinkle::AlphaAt(-std::numbers::pi / 2), 0);
    EXPECT_DOUBLE_EQ(StarTwinkle::AlphaAt(std::numbers::pi / 2), 1);
    EXPECT_NEAR(StarTwinkle::AlphaAt(0), 0.3, 1e-12);
}

TEST(SkyPeriods, WindowTintsMoveInSteps) {
    const QColor a = DynamicSky::TintStep(QColor::fromRgbF(0.5f, 0.5001f, 0.4999f));
    // Differences of 0.0001 fall on the same step and give an equal colour; below, a full channel
    // must stay exactly 1 after the rounding.
    EXPECT_EQ(a, DynamicSky::TintStep(QColor::fromRgbF(0.5f, 0.5f, 0.5f)));
    EXPECT_EQ(DynamicSky::TintStep(QColor::fromRgbF(1, 0.6f, 0.4f)).redF(), 1);
}

} // namespace
