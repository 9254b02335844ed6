/*
 * Compares the cutting, formatting and regex helpers of Platform::Text with known results, then
 * checks that the stopwatch stands still when stopped. The tables pair a computed value with the
 * wanted one and use EXPECT, so one bad row doesn't hide the rest.
 */
#include "platform/Text.h"
#include "platform/Stopwatch.h"
#include <gtest/gtest.h>

namespace Text = Platform::Text;

namespace {

const QString EMOJI = QStringLiteral("a\U0001F600b"); // a, high, low, b

// Positions count UTF-16 units. In EMOJI the pair fills 1 and 2, so Cut at 2 would end after the
// high half and backs off to 1, giving a. Mid from 2 would start on the low half and moves on to
// 3, giving b.
TEST(Text, CutsNeverSplitASurrogatePair) {
    struct Row {
        const char* name;
        QString got, want;
    };
    const Row rows[] = {
        {"plain cut", Text::Cut(QStringLiteral("abc"), 2), QStringLiteral("ab")},
        {"cut between the halves backs off", Text::Cut(EMOJI, 2), QStringLiteral("a")},
        {"cut after the pair keeps it", Text::Cut(EMOJI, 3), QStringLiteral("a\U0001F600")},
        {"lone emoji cut inside", Text::Cut(QStringLiteral("\U0001F600"), 1), QString()},
        {"longer than the text", Text::Cut(EMOJI, 99), EMOJI},
        {"negative length", Text::Cut(EMOJI, -1), QString()},
        {"start between the halves moves past", Text::Mid(EMOJI, 2, 2), QStringLiteral("b")},
        {"end between the halves backs off", Text::Mid(EMOJI, 1, 1), QString()},
        {"to the end", Text::Mid(EMOJI, 1), QStringLiteral("\U0001F600b")},
        {"start past the end", Text::Mid(EMOJI, 10, 3), QString()},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.name;
}

TEST(Text, FormatFillsIndexedPlaceholders) {
    // Month, hour and second have a single digit, so missing zero padding would show, as would MM
    // (month) mixed up with mm (minute).
    const QDateTime when(QDate(2026, 2, 14), QTime(9, 0, 5));
    struct Row {
        const char* name;
        QString got, want;
    };
    // D2 pads the digits and doesn't count the sign, so -3 gives -03. A float has to be formatted
    // as a float: widened to double, 0.7f would print as about 0.699999988. A placeholder without
    // its argument or its closing brace stays as text.
    const Row rows[] = {
        {"order by index", Text::Format(u"{1}-{0}-{1}", u"a", 2), QStringLiteral("2-a-2")},
        {"shortest float", Text::Format(u"{0}", 0.7f), QStringLiteral("0.7")},
        {"shortest double", Text::Format(u"{0}", 0.1), QStringLiteral("0.1")},
        {"fixed one decimal", Text::Format(u"{0:F1}s", 3.14159), QStringLiteral("3.1s")},
        {"fixed of a float", Text::Format(u"{0:F2}", 0.7f), QStringLiteral("0.70")},
        {"fixed of an integer", Text::Format(u"{0:F2}", 3), QStringLiteral("3.00")},
        {"fixed no decimals", Text::Format(u"{0:F0}", 12.7), QStringLiteral("13")},
        {"zero padded", Text::Format(u"{0:D2}:{1:D2}", 7, -3), QStringLiteral("07:-03")},
        {"date-time pattern", Text::Format(u"MemoryDiagnostic_{0:yyyyMMdd_HHmmss}.txt", when),
         QStringLiteral("MemoryDiagnostic_20260214_090005.txt")},
        {"date only", Text::Format(u"{0:yyyy-MM-dd}", when.date()), QStringLiteral("2026-02-14")},
        {"escaped braces", Text::Format(u"{{0}} is {0}", u"x"), QStringLiteral("{0} is x")},
        {"missing argument stays", Text::Format(u"{0} {2}", u"x"), QStringLiteral("x {2}")},
        {"unclosed brace stays", Text::Format(u"{0", u"x"), QStringLiteral("{0")},
        {"Chinese text", Text::Format(u"[记忆] {0}条", 12), QStringLiteral("[记忆] 12条")},
    };
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.name;
}

TEST(Text, RegexKnowsUnicodeClasses) {
    const QString text = QStringLiteral("你好\u3000世界");
    // U+3000 is the wide space of Chinese text. It matches only with Unicode properties switched
    // on, which a plain QRegularExpression leaves off.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("\\s")).match(text).hasMatch()) << "the trap itself";
    EXPECT_EQ(Text::Regex(QStringLiteral("\\s")).match(text).capturedStart(), 2);
    EXPECT_EQ(Text::Regex(QStringLiteral("^\\w+")).match(text).captured(), QStringLiteral("你好"));
    // Options from the caller have to take effect as well.
    EXPECT_TRUE(Text::Regex(QStringLiteral("HELLO"), QRegularExpression::CaseInsensitiveOption)
                    .match(QStringLiteral("hello"))
                    .hasMatch());
}

TEST(Stopwatch, CountsOnlyWhileRunning) {
    Platform::Stopwatch watch;
    EXPECT_EQ(watch.ElapsedNanoseconds(), 0);
    watch.Start();
    watch.Stop();
    const qint64 stopped = watch.ElapsedNanoseconds();
    EXPECT_GT(stopped, 0);
    EXPECT_EQ(watch.ElapsedNanoseconds(), stopped);
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedNanoseconds(), 0);
}

} // namespace
