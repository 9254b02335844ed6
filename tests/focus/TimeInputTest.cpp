/*
 * Pins down how the text of a time field is cleaned, read and judged. One table feeds
 * TimeInput::Filter the text before and after an edit, another feeds TimeInput::Validate a whole
 * duration, and a plain test covers Parse and TwoDigits. The functions get plain values only, so
 * the rows need no window and share no state.
 */
#include "focus/TimeInput.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

namespace {

// The name becomes the suffix of the generated test, so it must be unique in its table and hold
// only letters and digits.
struct Edit {
    const char* name;
    QString before, after, expected;
};
VELMORA_ROW_PRINTS_ITS_NAME(Edit)

class TimeFieldEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(TimeFieldEdits, KeepOnlyAsciiDigitsThatFit) {
    const Edit& e = GetParam();
    // The limit is 2 digits. When an edit overflows it, the newly typed digit gives way: 75 turned
    // into 175 stays 75, where cutting after two digits would give 17.
    EXPECT_EQ(TimeInput::Filter(e.before, e.after, 2), e.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TimeFieldEdits,
    ::testing::Values(Edit{"FirstDigit", "", "7", "7"}, Edit{"SecondDigit", "7", "75", "75"},
                      Edit{"ThirdDigitIsDropped", "75", "751", "75"},
                      Edit{"ThirdDigitAtTheStartIsDropped", "75", "175", "75"},
                      Edit{"LetterIsDropped", "7", "7a", "7"}, Edit{"FullWidthDigitIsDropped", "", "５", ""},
                      Edit{"ArabicIndicDigitIsDropped", "", QString(QChar(0x0663)), ""},
                      Edit{"PasteKeepsItsFirstDigitsThatFit", "", "1a2b3", "12"},
                      Edit{"PasteOfFullWidthAndAsciiMixed", "", "１2３4", "24"},
                      Edit{"PasteIntoAFullFieldChangesNothing", "12", "1299", "12"},
                      Edit{"ReplacingASelectionWorks", "12", "3", "3"},
                      Edit{"DeletingIsKept", "12", "1", "1"}, Edit{"EmojiIsDropped", "1", "1😀", "1"},
                      Edit{"MinusSignIsDropped", "", "-5", "5"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Duration {
    const char* name;
    int hours, minutes, seconds;
    QString message;
};
VELMORA_ROW_PRINTS_ITS_NAME(Duration)

class Durations : public ::testing::TestWithParam<Duration> {};

// The order of the checks decides the message when several rules are broken: with -1 minutes and
// 99 seconds the negative minutes win, and all zeros get their own message, not the one for under
// ten seconds.
TEST_P(Durations, GiveTheFirstFailingRule) {
    const Duration& d = GetParam();
    EXPECT_EQ(TimeInput::Validate(d.hours, d.minutes, d.seconds), d.message);
}

INSTANTIATE_TEST_SUITE_P(Table, Durations,
                         ::testing::Values(Duration{"TenSecondsPass", 0, 0, 10, ""},
                                           Duration{"NineSecondsAreTooShort", 0, 0, 9, "计时需大于10秒"},
                                           Duration{"SixtyMinutes", 0, 60, 0, "分钟数不能大于59"},
                                           Duration{"SixtySeconds", 0, 1, 60, "秒数不能大于59"},
                                           Duration{"AllZero", 0, 0, 0, "时间不能为0"},
                                           Duration{"NegativeHours", -1, 0, 30, "小时数不能为负数"},
                                           Duration{"NegativeMinutesBeforeTooMany", 0, -1, 99,
                                                    "分钟数不能为负数"},
                                           Duration{"Largest", 99, 59, 59, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeFieldNumbers, EmptyIsZeroAndJunkNeverThrows) {
    EXPECT_EQ(TimeInput::Parse(""), 0);
    EXPECT_EQ(TimeInput::Parse("07"), 7);
    // -1 stands for text that is no number or is too large for an int; as a field value, Validate
    // refuses it as negative.
    EXPECT_EQ(TimeInput::Parse("x"), -1);
    EXPECT_EQ(TimeInput::Parse("99999999999999999999"), -1);
    EXPECT_EQ(TimeInput::TwoDigits(5), "05");
}

} // namespace
