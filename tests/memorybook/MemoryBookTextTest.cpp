/*
 * Checks the conversion between a book and its stored text in both directions, without an engine.
 * Golden files fix what Write produces, a round trip shows that Read gives it back, and a table of
 * damaged texts fixes how many entries Read rescues and whether it reports the text as whole.
 * BookFrom turns short fixture lines into the books that the tests write.
 */
#include "memorybook/MemoryBookText.h"
#include "support/Golden.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

using namespace MemoryBookPanelRecords;

namespace {

/// A book from a fixture: one entry per line, "date|content|tags"; in the content "\n",
/// "\t" and "\r" stand for the control characters, as in C.
MemoryBookData BookFrom(const QString& fixture) {
    MemoryBookData book;
    book.lastSavedTime = QStringLiteral("2026-02-14 09:00:00");
    int n = 0;
    // Empty parts are skipped, so the line break at the end of a fixture adds no entry.
    for (const QString& line : fixture.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u'|');
        MemoryEntryData e;
        // The counter is padded to twelve digits, so the first entry ends in 000000000001. Fixed
        // ids keep the written text the same on each run, as the golden files need.
        e.id = QStringLiteral("00000000-0000-4000-8000-%1").arg(++n, 12, 10, QLatin1Char('0'));
        // A line with fewer than three parts is allowed: value() gives an empty string for the
        // missing ones.
        e.date = parts.value(0);
        e.content = parts.value(1)
                        .replace(QLatin1String("\\n"), QLatin1String("\n"))
                        .replace(QLatin1String("\\t"), QLatin1String("\t"))
                        .replace(QLatin1String("\\r"), QLatin1String("\r"));
        e.timestamp = QStringLiteral("2026-02-14 09:00:00");
        // Content that starts with this character makes the entry a summary and marks it
        // important, so a fixture needs no column for either flag.
        e.isAISummary = e.isImportant = e.content.startsWith(QStringLiteral("━"));
        if (!parts.value(2).isEmpty())
            e.tags = parts.value(2).split(u',');
        book.entries << e;
    }
    return book;
}

TEST(MemoryBookText, StoredTextsMatchTheirGoldenFiles) {
    const auto result = TestSupport::RunGolden(QStringLiteral(MEMORYBOOK_GOLDEN_DIR), [](const QString& in) {
        return MemoryBookText::Write(BookFrom(in));
    });
    // Without a lower bound, a golden folder with no rows would pass.
    EXPECT_GE(result.rows, 3);
    EXPECT_TRUE(result.failures.isEmpty()) << result.report.toStdString();
}

TEST(MemoryBookText, EveryGoldenBookReadsBackWhole) {
    // The first fixture is a book without entries. In the third, BookFrom turns the backslash,
    // backslash, n after the a into a backslash followed by a real line break, so Write must
    // escape two special characters in a row. Its quotes and unbalanced braces must not end a
    // string or an entry early.
    for (const char* fixture :
         {"", "2026-02-14|[我喜欢猫] → 喜欢|Preference\n",
          "2026-02-14|a\\\\n \"q\" {x} }{ \\t tab\\nline\\r end|x,\"y\"\n2026-02-15|second|\n"}) {
        const MemoryBookData book = BookFrom(QString::fromUtf8(fixture));
        const MemoryBookText::ReadResult read = MemoryBookText::Read(MemoryBookText::Write(book));
        EXPECT_TRUE(read.whole) << fixture;
        // The loop indexes both lists, so a difference in size has to stop the test here.
        ASSERT_EQ(read.book.entries.size(), book.entries.size());
        for (qsizetype i = 0; i < book.entries.size(); ++i) {
            const MemoryEntryData &a = book.entries[i], &b = read.book.entries[i];
            EXPECT_EQ(a.id, b.id);
            EXPECT_EQ(a.content, b.content);
            EXPECT_EQ(a.date, b.date);
            EXPECT_EQ(a.timestamp, b.timestamp);
            EXPECT_EQ(a.isAISummary, b.isAISummary);
            EXPECT_EQ(a.tags, b.tags); // stored tags survive a restart
        }
        EXPECT_EQ(read.book.version, QStringLiteral("1.0"));
        EXPECT_TRUE(read.book.lastSavedTime.isEmpty()); // not read back
    }
}

// One damaged or unusual text, the number of entries that must still load, and whether Read may
// call it whole.
struct ReadRow {
    const char* name;
    QString text;
    int entries;
    bool whole;
};
VELMORA_ROW_PRINTS_ITS_NAME(ReadRow)

const QString TWO =
    MemoryBookText::Write(BookFrom(QStringLiteral("2026-02-14|第一条|a\n2026-02-15|第二条|b\n")));

class MemoryBookRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(MemoryBookRead, LoadsWhatItCanAndSaysWhetherItReadAll) {
    const MemoryBookText::ReadResult read = MemoryBookText::Read(GetParam().text);
    EXPECT_EQ(read.book.entries.size(), GetParam().entries);
    EXPECT_EQ(read.whole, GetParam().whole) << read.problems.join(u';').toStdString();
}

// A cut costs just the entries it leaves incomplete: before 第二条 the first survives, before the
// root's last brace both do, and one character into 第一条 none does. Empty text counts as a whole
// book without entries, but garbage does not. Raw line breaks and tabs inside a string are
// accepted, which strict JSON forbids. A number in place of text costs one entry and leaves the
// other, and text after the root keeps both entries but is reported.
INSTANTIATE_TEST_SUITE_P(
    Texts, MemoryBookRead,
    ::testing::Values(
        ReadRow{"Empty", QString(), 0, true},
        ReadRow{"OnlyTheRoot", QStringLiteral("{\"entries\": []}"), 0, true},
        ReadRow{"TwoEntries", TWO, 2, true},
        ReadRow{"CutInTheSecondEntry", TWO.left(TWO.indexOf(QStringLiteral("第二条"))), 1, false},
        ReadRow{"CutBeforeTheRootCloses", TWO.left(TWO.lastIndexOf(u'}')), 2, false},
        ReadRow{"CutInsideAString", TWO.left(TWO.indexOf(QStringLiteral("第一条")) + 1), 0, false},
        ReadRow{"RawLineBreakAndTab",
                QStringLiteral("{\"entries\": [{\"id\": \"a\", \"content\": \"x\ny\tz\"}]}"), 1, true},
        ReadRow{"EscapedQuotesAndBraces", QStringLiteral(R"({"entries": [{"content": "say \"}{\" ok"}]})"), 1,
                true},
        ReadRow{"GarbledValue", QStringLiteral(R"({"entries": [{"id": "a", "content": 12}, {"id": "b"}]})"),
                1, false},
        ReadRow{"NotABook", QStringLiteral("garbage"), 0, false},
        ReadRow{"StrayClosingBrace", QStringLiteral("}{\"entries\": []}"), 0, false},
        ReadRow{"TrailingText", TWO + QStringLiteral("xx"), 2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MemoryBookText, UnescapingKeepsABackslashBeforeAnyOtherCharacter) {
    // Pairs are read from left to right: the double backslash becomes one and the n after it stays
    // a letter, where replacing backslash-n first would make a line break. The unknown pair with x
    // and the single backslash at the end stay as they are.
    EXPECT_EQ(MemoryBookText::Unescape(QStringLiteral(R"(a\\n\"\x\)")), QStringLiteral("a\\n\"\\x\\"));
    // A brace is not escaped, so a reader that matches braces has to know when it is inside a
    // string.
    EXPECT_EQ(MemoryBookText::Escape(QStringLiteral("\\\"\n\r\t{")), QStringLiteral(R"(\\\"\n\r\t{)"));
}

} // namespace
