/*
 * Checks the functions that split a clip's name into title and artist and choose a white-noise
 * label, and the function that steps an index round a list. Both groups are tables of rows, each
 * giving the input, the expected result and the name under which the row runs as a test.
 */
#include "music/ClipNames.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

namespace {

using namespace Music::ClipNames;

// The name becomes part of the test's name, so it must be unique within its table and hold only
// letters and digits.
struct NameRow {
    const char* name;
    const char* clip;
    const char* title;
    const char* artist;
};
VELMORA_ROW_PRINTS_ITS_NAME(NameRow)

struct ClipNameParsing : ::testing::TestWithParam<NameRow> {};

TEST_P(ClipNameParsing, TitleAndArtistAreSplitAtTheFirstHyphen) {
    const NameRow& row = GetParam();
    EXPECT_EQ(Title(QString::fromUtf8(row.clip)), QString::fromUtf8(row.title));
    EXPECT_EQ(Artist(QString::fromUtf8(row.clip)), QString::fromUtf8(row.artist));
    // The fallback passed here must not appear, because the row's clip has a name.
    EXPECT_EQ(WhiteNoiseLabel(QString::fromUtf8(row.clip), QStringLiteral("White Noise 1")),
              QString::fromUtf8(row.title));
}

// Blanks are trimmed only where a split takes place: " 雨声 " keeps both of its own. A hyphen in
// first place does not split, while one at the end does and leaves an empty artist instead of the
// 未知艺术家 of an unsplit name.
INSTANTIATE_TEST_SUITE_P(
    Names, ClipNameParsing,
    ::testing::Values(NameRow{"TitleAndArtist", "不存在的骑士 - Velmora", "不存在的骑士", "Velmora"},
                      NameRow{"NoBlanks", "晨光-Velmora", "晨光", "Velmora"},
                      NameRow{"SecondHyphenStaysWithTheArtist", "云 - Velmora - 现场", "云",
                              "Velmora - 现场"},
                      NameRow{"NoHyphenIsTheWholeNameUntrimmed", " 雨声 ", " 雨声 ", "未知艺术家"},
                      NameRow{"LeadingHyphenIsTheWholeName", "-午后 茶歇", "-午后 茶歇", "未知艺术家"},
                      NameRow{"EmptyAfterTheHyphen", "微风 -", "微风", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ClipNameParsing, AChannelWithoutClipsShowsItsFallback) {
    EXPECT_EQ(WhiteNoiseLabel({}, QStringLiteral("White Noise 2")), "White Noise 2");
}

struct WrapRow {
    const char* name;
    int index, step, count, expected;
};
VELMORA_ROW_PRINTS_ITS_NAME(WrapRow)

struct IndexArithmetic : ::testing::TestWithParam<WrapRow> {};

TEST_P(IndexArithmetic, StepsWrapAtBothEnds) {
    const WrapRow& row = GetParam();
    EXPECT_EQ(Wrap(row.index, row.step, row.count), row.expected);
}

// Wrap(0, -1, 4) must be 3, although -1 % 4 is -1 in C++. A count of 0 must give 0 and never reach
// a division.
INSTANTIATE_TEST_SUITE_P(
    Steps, IndexArithmetic,
    ::testing::Values(WrapRow{"NextInside", 1, 1, 4, 2}, WrapRow{"NextFromTheLast", 3, 1, 4, 0},
                      WrapRow{"PreviousFromTheFirst", 0, -1, 4, 3}, WrapRow{"PreviousInside", 2, -1, 4, 1},
                      WrapRow{"OneClipStaysPut", 0, 1, 1, 0}, WrapRow{"EmptyList", 0, -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
