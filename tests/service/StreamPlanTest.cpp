/*
 * Checks how a text is cut into pieces and which delay its length gives. The rows place a comma or
 * an emoji at a known index and compare the piece lengths in UTF-16 units; joining the pieces must
 * give the text back.
 */
#include "service/StreamPlan.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

QString Letters(int n) {
    QString s;
    // Ten neighbouring characters in turn, one UTF-16 unit each, so n is also the size of the
    // string.
    for (int i = 0; i < n; ++i)
        s += QChar(u'甲' + i % 10);
    return s;
}
QString WithCommaAt(int length, int at) {
    QString s = Letters(length);
    s[at] = u'，';
    return s;
}
QList<int> Lengths(const QStringList& pieces) {
    QList<int> out;
    for (const auto& p : pieces)
        out << int(p.size());
    return out;
}

struct CutRow {
    const char* name;
    QString text;
    QList<int> lengths;
};

// Rows print by their names, not their bytes.
void PrintTo(const CutRow& row, std::ostream* out) {
    *out << row.name;
}
class StreamCuts : public ::testing::TestWithParam<CutRow> {};

TEST_P(StreamCuts, PiecesEndAfterANearBreakAndNeverSplitAPair) {
    const auto& row = GetParam();
    const QStringList pieces = StreamPlan::Pieces(row.text);
    EXPECT_EQ(Lengths(pieces), row.lengths);
    EXPECT_EQ(pieces.join(QString()), row.text);
    for (const auto& p : pieces)
        EXPECT_FALSE(p.back().isHighSurrogate()) << qPrintable(p);
}

const QString emoji = QStringLiteral("😀"); // two UTF-16 units

// A piece normally has 12 units. A comma at index 10 ends the piece after it, giving 11 and 7; one
// at index 2 is too early and is passed over. In the pair row the emoji fills units 11 and 12, so
// a cut at 12 would split it: the piece stops at 11 and leaves 2 + 5 = 7.
INSTANTIATE_TEST_SUITE_P(
    Table, StreamCuts,
    ::testing::Values(CutRow{"CommaNearTheEndCuts", WithCommaAt(18, 10), {11, 7}},
                      CutRow{"CommaTooEarlyDoesNotCut", WithCommaAt(16, 2), {12, 4}},
                      CutRow{"NoBreaksGivesTwelves", Letters(30), {12, 12, 6}},
                      CutRow{"PairAcrossTheCutMovesWhole", Letters(11) + emoji + Letters(5), {11, 7}},
                      CutRow{"OnlyEmoji", emoji.repeated(7), {12, 2}}, CutRow{"Empty", QString(), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamCuts, PastWhatABubbleShowsTheRestIsOneLastPiece) {
    const QString text = Letters(11) + emoji.repeated(600000); // about 1.2 million units
    const QStringList pieces = StreamPlan::Pieces(text);
    EXPECT_EQ(pieces.join(QString()), text);
    EXPECT_LT(pieces.size(), 700);
    qsizetype before = 0;
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        before += pieces[i].size();
    // The pieces before the last must reach the streamed limit but overshoot it by less than one
    // piece.
    EXPECT_GE(before, StreamPlan::STREAMED_UNITS);
    EXPECT_LT(before, StreamPlan::STREAMED_UNITS + StreamPlan::PIECE_LENGTH);
    EXPECT_TRUE(pieces.last().front().isHighSurrogate()); // the last piece starts on a whole emoji
}

// The step lies right after 200: that length still waits 0.02, one unit more gives 0.012, and 501
// is down to 0.008.
TEST(StreamDelay, DependsOnTheWholeLength) {
    EXPECT_DOUBLE_EQ(StreamPlan::Delay(501), 0.008);
    EXPECT_DOUBLE_EQ(StreamPlan::Delay(201), 0.012);
    EXPECT_DOUBLE_EQ(StreamPlan::Delay(200), 0.02);
}

} // namespace
