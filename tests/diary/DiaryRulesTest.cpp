/*
 * Checks the diary's rules as plain functions, with dates and pages passed in, so neither a clock
 * nor a scene is needed. They turn dates into Chinese text and back, decide whether yesterday
 * still lacks its page, collect earlier pages for a request and say whether the diary may write at
 * all.
 */
#include "diary/DiaryRules.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

namespace {

struct Yesterday {
    const char* name;
    QDate today;
    QString date, weekday;
};
VELMORA_ROW_PRINTS_ITS_NAME(Yesterday)

class PageDates : public ::testing::TestWithParam<Yesterday> {};

TEST_P(PageDates, YesterdayIsNamedWithItsWeekday) {
    const QDate yesterday = GetParam().today.addDays(-1);
    EXPECT_EQ(DiaryRules::FormatDate(yesterday), GetParam().date);
    EXPECT_EQ(DiaryRules::Weekday(yesterday), GetParam().weekday);
    // The text must lead back to the same day, since pages keep their date as text and are
    // compared through it.
    EXPECT_EQ(DiaryRules::ParseDate(GetParam().date), yesterday);
}

// Subtracting a day must cross months, years and leap days: 2000 divides by 400 and has a 29
// February, 2100 divides by 100 but not by 400 and has none.
INSTANTIATE_TEST_SUITE_P(
    Table, PageDates,
    ::testing::Values(Yesterday{"FirstOfMarch", {2026, 3, 1}, "2026年2月28日", "星期六"},
                      Yesterday{"FirstOfMarchInALeapYear", {2024, 3, 1}, "2024年2月29日", "星期四"},
                      Yesterday{"LeapCentury", {2000, 3, 1}, "2000年2月29日", "星期二"},
                      Yesterday{"NoLeapCentury", {2100, 3, 1}, "2100年2月28日", "星期日"},
                      Yesterday{"FirstOfJanuary", {2026, 1, 1}, "2025年12月31日", "星期三"},
                      Yesterday{"NoLeadingZeros", {2026, 5, 10}, "2026年5月9日", "星期六"},
                      Yesterday{"Monday", {2026, 2, 17}, "2026年2月16日", "星期一"}),
    [](const auto& info) { return std::string(info.param.name); });

DiaryPage Page(const QString& date, const QString& content = QStringLiteral("一页")) {
    DiaryPage p;
    p.date = date;
    p.content = content;
    return p;
}

// A page for yesterday or for today is enough; one from the day before yesterday isn't. A date
// that can't be read counts as no page, and so does 30 February, which has the right form but
// names no day.
TEST(DiaryDays, LockButtonShowsWhenYesterdayLacksItsPage) {
    const QDate today(2026, 3, 1);
    EXPECT_TRUE(DiaryRules::NeedsPage({}, today));
    EXPECT_FALSE(DiaryRules::NeedsPage({Page("2026年2月28日")}, today));
    EXPECT_FALSE(DiaryRules::NeedsPage({Page("2026年3月1日")}, today));
    EXPECT_TRUE(DiaryRules::NeedsPage({Page("2026年2月27日")}, today));
    EXPECT_TRUE(DiaryRules::NeedsPage({Page("2月28日")}, today)); // can't be split in three
    EXPECT_TRUE(DiaryRules::NeedsPage({Page("二〇二六年二月二十八日")}, today));
    EXPECT_TRUE(DiaryRules::NeedsPage({Page("2026年2月30日")}, today));
}

TEST(DiaryRequest, PreviousContentIsTheLastThreePagesWithTheOverlapNote) {
    EXPECT_EQ(DiaryRules::PreviousContent({}), QString());
    QList<DiaryPage> five;
    for (int i = 1; i <= 5; ++i)
        five << Page(QStringLiteral("2026年2月%1日").arg(i), QStringLiteral("第%1页").arg(i));
    // The pages stay in order, oldest first, parted by an empty line. With no pages the result is
    // empty, without the note.
    EXPECT_EQ(DiaryRules::PreviousContent(five),
              QStringLiteral("第3页\n\n第4页\n\n第5页") + DiaryRules::OVERLAP_NOTE);
}

TEST(DiaryLock, NeedsAKeyAndAPersonaOtherThanTheTemplate) {
    // Counted in UTF-16 code units. A persona equal to this template blocks writing, while an
    // empty one doesn't.
    EXPECT_EQ(DiaryRules::PERSONA_TEMPLATE.size(), 123);
    EXPECT_TRUE(DiaryRules::CanWrite(true, QString()));
    EXPECT_TRUE(DiaryRules::CanWrite(true, QStringLiteral("温柔的同事")));
    EXPECT_FALSE(DiaryRules::CanWrite(false, QStringLiteral("温柔的同事")));
    EXPECT_FALSE(DiaryRules::CanWrite(true, DiaryRules::PERSONA_TEMPLATE));
}

} // namespace
