/*
 * Checks how one line of a driver script is split into a command and its arguments, without
 * running it. Two parameterised tables feed ParseLine: good lines are compared field by field, bad
 * ones by a part of the error text. The last test ties the grammar to the driver by asking for a
 * handler for each command name.
 */
#include "drive/ScriptLine.h"
#include "drive/Driver.h"
#include <gtest/gtest.h>

namespace {

// One row: the source line and the exact parts expected from it. Fields a command does not use are
// expected to be empty, so an argument that lands in the wrong list fails the test.
struct GoodLine {
    const char* name;
    const char* source;
    const char* command;
    QStringList words;
    QList<double> numbers;
    QString text;
};

// GoogleTest finds this by argument-dependent lookup and prints the source line in place of the
// raw bytes of the struct. It must stay in the namespace of GoodLine.
void PrintTo(const GoodLine& row, std::ostream* os) {
    *os << row.source;
}

class GoodLines : public testing::TestWithParam<GoodLine> {};

TEST_P(GoodLines, ParseIntoTheirArguments) {
    const GoodLine& row = GetParam();
    Drive::ScriptLine line;
    QString error;
    ASSERT_TRUE(Drive::ParseLine(QString::fromUtf8(row.source), 7, line, &error)) << qPrintable(error);
    // The parser does not count lines itself: the number handed in must come back unchanged.
    EXPECT_EQ(line.number, 7);
    EXPECT_EQ(line.command, QString::fromLatin1(row.command));
    EXPECT_EQ(line.words, row.words);
    EXPECT_EQ(line.numbers, row.numbers);
    EXPECT_EQ(line.text, row.text);
}

// Blank lines and comments parse successfully with an empty command, so a caller need not filter
// them. Quoted text is decoded as one JSON string, but platform keeps everything after its first
// word raw, quotes and double space included. The value of param stays a word, "1.5", while setf
// turns 0.25 into a number. The row names become test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Driver, GoodLines,
    testing::Values(
        GoodLine{"Blank", "   ", "", {}, {}, {}}, GoodLine{"Comment", "  # open MainScene", "", {}, {}, {}},
        GoodLine{"TextWithSpacesAndEscapes",
                 R"(set Velmora_Name  "小 \"明\"\n" )",
                 "set",
                 {"Velmora_Name"},
                 {},
                 QStringLiteral("小 \"明\"\n")},
        GoodLine{"NegativeInteger", "seti count -3", "seti", {"count"}, {-3}, {}},
        GoodLine{"Float", "setf volume 0.25", "setf", {"volume"}, {0.25}, {}},
        GoodLine{"PanelPath", "click timerPanel/startButton", "click", {"timerPanel/startButton"}, {}, {}},
        GoodLine{"ReleaseAlone", "release", "release", {}, {}, {}},
        GoodLine{"ReleaseOnPath", "release sendButton", "release", {"sendButton"}, {}, {}},
        GoodLine{"DragBothWays", "drag list 0 -300.5", "drag", {"list"}, {0, -300.5}, {}},
        GoodLine{"TypeEmoji", R"(type "你好😀")", "type", {}, {}, QStringLiteral("你好😀")},
        GoodLine{"KeyChord", "key Shift+Return", "key", {"Shift+Return"}, {}, {}},
        GoodLine{"WaitFraction", "wait 0.5", "wait", {}, {0.5}, {}},
        GoodLine{"PlatformKeepsItsRest",
                 R"(platform compliance 1050  "时长 用完")",
                 "platform",
                 {"compliance"},
                 {},
                 QStringLiteral(R"(1050  "时长 用完")")},
        GoodLine{"PlatformAlone", "platform calls", "platform", {"calls"}, {}, {}},
        GoodLine{"PropName",
                 "prop chatScroll normalizedPosition",
                 "prop",
                 {"chatScroll", "normalizedPosition"},
                 {},
                 {}},
        GoodLine{
            "Param", "param character idleSpeed 1.5", "param", {"character", "idleSpeed", "1.5"}, {}, {}},
        GoodLine{"NoArguments", "settle", "settle", {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reason is only a part of the expected message, so the wording around it may change freely.
struct BadLine {
    const char* name;
    const char* source;
    const char* reason;
};

void PrintTo(const BadLine& row, std::ostream* os) {
    *os << row.source;
}

class BadLines : public testing::TestWithParam<BadLine> {};

TEST_P(BadLines, FailWithAReason) {
    Drive::ScriptLine line;
    QString error;
    EXPECT_FALSE(Drive::ParseLine(QString::fromUtf8(GetParam().source), 1, line, &error));
    EXPECT_TRUE(error.contains(QString::fromUtf8(GetParam().reason))) << qPrintable(error);
}

// Missing text is reported as a missing JSON string, not as too few arguments. The word inf is
// refused although common number parsers accept it, and seti refuses 1.5 and does not round it. A
// negative wait and a wait that is no number share one reason.
INSTANTIATE_TEST_SUITE_P(Driver, BadLines,
                         testing::Values(BadLine{"UnknownCommand", "tap sendButton", "unknown command: tap"},
                                         BadLine{"TextNotQuoted", "set key hello", "one JSON string"},
                                         BadLine{"TextNotAString", "type 42", "one JSON string"},
                                         BadLine{"TextMissing", "type", "one JSON string"},
                                         BadLine{"TextUnterminated", R"(type "abc)", "one JSON string"},
                                         BadLine{"MissingWord", "click", "too few arguments"},
                                         BadLine{"MissingNumber", "drag list 10", "too few arguments"},
                                         BadLine{"ExtraArgument", "quit now", "too many arguments"},
                                         BadLine{"IntegerWithFraction", "seti count 1.5",
                                                 "not a whole number"},
                                         BadLine{"NumberNotFinite", "setf volume inf", "not a number"},
                                         BadLine{"NegativeWait", "wait -1", "not a time in seconds"},
                                         BadLine{"WaitNotANumber", "wait soon", "not a time in seconds"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs in one direction: a command added to the grammar without a handler fails here, with its
// name in the message. A handler without a grammar entry would pass unnoticed.
TEST(Driver, EveryCommandOfTheGrammarHasAHandler) {
    for (const QString& name : Drive::CommandNames())
        EXPECT_TRUE(Drive::Driver::Handles(name)) << qPrintable(name);
}

} // namespace
