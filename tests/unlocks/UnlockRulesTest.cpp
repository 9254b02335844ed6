/*
 * Checks the pure parts of the unlock rules: the spelling of stored keys, the date and hour
 * windows, the pair test, the duration text and the counters. No engine or scene is involved; each
 * call gets its inputs as arguments and is judged by its result. The key table runs as one
 * parameterised test per row, the rest as plain tests. The key spellings matter most, since a
 * changed one would no longer find values already saved under the old one.
 */
#include "unlocks/UnlockRules.h"
#include "support/RowName.h"
#include "unlocks/UnlockKeys.h"
#include <gtest/gtest.h>

using namespace Backpack;

namespace {

struct KeyRow {
    // Becomes the end of the test's name in gtest, so it must be unique in the table and made of
    // ASCII letters, digits or underscores.
    const char* name;
    QString key;
    // Spelled out in full as UTF-8 instead of being put together from parts, so that a changed
    // prefix shows up as a failure.
    const char* expected;
};
VELMORA_ROW_PRINTS_ITS_NAME(KeyRow)

class Keys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(Keys, AreThePrefixAndTheNumberInDecimal) {
    EXPECT_EQ(GetParam().key, QString::fromUtf8(GetParam().expected));
}

// The two task-time rows show which keyword counts: with an empty list the single keyword goes
// into the key, while a list of a and b is joined as "a,b" and the single keyword is left out.
// Negative numbers keep their sign.
INSTANTIATE_TEST_SUITE_P(
    EveryFamily, Keys,
    ::testing::Values(
        KeyRow{"keyword", UnlockKeys::KeywordUnlock(108), "Velmora_KeywordUnlock_108"},
        KeyRow{"keywordCount", UnlockKeys::KeywordCount(102), "Velmora_KeywordCount_102"},
        KeyRow{"accessory", UnlockKeys::AccessoryUnlock(109), "Velmora_AccessoryUnlock_109"},
        KeyRow{"dialog", UnlockKeys::DialogCount(109), "Velmora_DialogCount_109"},
        KeyRow{"trigger", UnlockKeys::ClickAccessoryUnlock(501), "ClickAccessoryUnlock_501"},
        KeyRow{"click", UnlockKeys::ClickUnlock(110), "ClickUnlock_110"},
        KeyRow{"negative", UnlockKeys::ClickUnlock(-7), "ClickUnlock_-7"},
        KeyRow{"clickCount", UnlockKeys::ClickCount(2), "ClickCount_2"},
        KeyRow{"focus", UnlockKeys::PomodoroUnlock(103), "PomodoroUnlock_103"},
        KeyRow{"task", UnlockKeys::PomodoroTaskUnlock(124), "PomodoroTaskTime_Unlock_124"},
        KeyRow{"taskTime", UnlockKeys::PomodoroTaskTime({}, QStringLiteral("工作"), QStringLiteral("文件架")),
               "PomodoroTaskTime_工作_文件架"},
        KeyRow{"taskTimeList",
               UnlockKeys::PomodoroTaskTime({QStringLiteral("a"), QStringLiteral("b")},
                                            QStringLiteral("工作"), QStringLiteral("x")),
               "PomodoroTaskTime_a,b_x"},
        KeyRow{"memo", UnlockKeys::MemoUnlock(1), "MemoUnlock_1"},
        KeyRow{"music", UnlockKeys::MusicUnlock(112), "MusicUnlock_112"},
        KeyRow{"firstOpen", UnlockKeys::FirstOpenUnlock(0), "PomodoroFirstOpen_0"},
        KeyRow{"login", UnlockKeys::LoginRewardClaimed(QStringLiteral("鞭炮")),
               "LimitedLoginReward_Claimed_鞭炮"},
        KeyRow{"linkage", UnlockKeys::LinkageUnlock(0), "LinkageUnlock_0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LinkageProbes, ReadTheEightPatternsInOrder) {
    // List equality also compares positions, so a changed probing order fails too. Keyword has its
    // prefixed form first and its plain form last, while the other three have the plain form
    // first.
    const QStringList expected{"Velmora_KeywordUnlock_7",  "ClickUnlock_7",         "MusicUnlock_7",
                               "PomodoroUnlock_7",         "Velmora_ClickUnlock_7", "Velmora_MusicUnlock_7",
                               "Velmora_PomodoroUnlock_7", "KeywordUnlock_7"};
    EXPECT_EQ(UnlockKeys::LinkageProbes(7), expected);
}

TEST(SpringFestivalWindow, RunsFromThe13thUpToTheFirstInstantOfThe28th) {
    using D = QDateTime;
    EXPECT_FALSE(UnlockRules::InSpringFestivalWindow(D(QDate(2026, 2, 12), QTime(23, 59, 59))));
    EXPECT_TRUE(UnlockRules::InSpringFestivalWindow(D(QDate(2026, 2, 13), QTime(0, 0))));
    EXPECT_TRUE(UnlockRules::InSpringFestivalWindow(D(QDate(2026, 2, 27), QTime(23, 59))));
    // The end is an instant, not a whole day: midnight at the start of the 28th is still inside,
    // and one second later is outside.
    EXPECT_TRUE(UnlockRules::InSpringFestivalWindow(D(QDate(2026, 2, 28), QTime(0, 0))));
    EXPECT_FALSE(UnlockRules::InSpringFestivalWindow(D(QDate(2026, 2, 28), QTime(0, 0, 1))));
    EXPECT_TRUE(UnlockRules::IsValentinesDay(QDate(2027, 2, 14)));
    // Same day number in another month, so a test of the day alone would fail.
    EXPECT_FALSE(UnlockRules::IsValentinesDay(QDate(2027, 3, 14)));
}

TEST(SpringFestivalWindow, TheCheckLogsTheMomentAndTheWindowOfItsYear) {
    // The 5th lies before the window, and the lines are produced all the same. The window takes
    // its year from the given moment, and the date line has no leading zeros (2月5日) while the
    // other two do.
    EXPECT_EQ(UnlockRules::SpringFestivalCheckLines(QDateTime(QDate(2027, 2, 5), QTime(8, 3, 9))),
              QStringList({QStringLiteral("当前系统时间: 2027-02-05 08:03:09"),
                           QStringLiteral("当前日期: 2月5日, 年份: 2027"),
                           QStringLiteral("春节时段: 2027-02-13 ~ 2027-02-28")}));
}

TEST(HourWindow, HoldsBothEndsAndWrapsPastMidnight) {
    EXPECT_FALSE(UnlockRules::InHourWindow(17, 18, 23));
    EXPECT_TRUE(UnlockRules::InHourWindow(18, 18, 23));
    EXPECT_TRUE(UnlockRules::InHourWindow(23, 18, 23));
    // When the start is greater than the end, the window runs over midnight. From 22 to 2, hour 23
    // fits as it is at least 22, hour 1 as it is at most 2, and hour 3 does neither.
    EXPECT_TRUE(UnlockRules::InHourWindow(23, 22, 2));
    EXPECT_TRUE(UnlockRules::InHourWindow(1, 22, 2));
    EXPECT_TRUE(UnlockRules::InHourWindow(2, 22, 2));
    EXPECT_FALSE(UnlockRules::InHourWindow(3, 22, 2));
    // Equal ends still hold their own hour.
    EXPECT_TRUE(UnlockRules::InHourWindow(5, 5, 5));
}

// The arguments are the two selected indexes, the two wanted ones, whether both are required, and
// whether they may be swapped.
TEST(PairTest, KnowsItsThreeModes) {
    // Both, no swap: only the wanted pair in place.
    EXPECT_TRUE(UnlockRules::PairMatches(1, 2, 1, 2, true, false));
    EXPECT_FALSE(UnlockRules::PairMatches(2, 1, 1, 2, true, false));
    EXPECT_FALSE(UnlockRules::PairMatches(1, 0, 1, 2, true, false));
    // Both with swap: either way round.
    EXPECT_TRUE(UnlockRules::PairMatches(2, 1, 1, 2, true, true));
    // Each way round has one channel wrong: in place the first should be 1, and swapped the second
    // should be 1.
    EXPECT_FALSE(UnlockRules::PairMatches(2, 2, 1, 2, true, true));
    // Either channel alone.
    EXPECT_TRUE(UnlockRules::PairMatches(1, 0, 1, 2, false, false));
    EXPECT_TRUE(UnlockRules::PairMatches(0, 2, 1, 2, false, false));
    // The swap flag has no effect when one channel is enough: 2 is not the wanted 1 and 1 is not
    // the wanted 2, so neither channel fits in its own place.
    EXPECT_FALSE(UnlockRules::PairMatches(2, 1, 1, 2, false, true));
}

TEST(FormatDuration, TruncatesEachPart) {
    // 3725 = 3600 + 2 * 60 + 5. Leading parts that are zero are left out, as 125 shows, but zero
    // seconds still give a text.
    EXPECT_EQ(UnlockRules::FormatDuration(3725), QStringLiteral("1小时2分5秒"));
    // Rounding would give 60 seconds, which is not a valid seconds part.
    EXPECT_EQ(UnlockRules::FormatDuration(59.9), QStringLiteral("59秒"));
    EXPECT_EQ(UnlockRules::FormatDuration(0), QStringLiteral("0秒"));
    EXPECT_EQ(UnlockRules::FormatDuration(125), QStringLiteral("2分5秒"));
}

TEST(Counters, NeverGoNegativeNorOverflow) {
    // A negative count, such as one read from a damaged store, is taken as zero.
    EXPECT_EQ(UnlockRules::ValidCount(-5), 0);
    EXPECT_EQ(UnlockRules::ValidCount(7), 7);
    // Stays at the maximum, because adding one to the largest int is undefined behaviour in C++.
    EXPECT_EQ(UnlockRules::Increment(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());
    EXPECT_EQ(UnlockRules::Increment(0), 1);
}

} // namespace
