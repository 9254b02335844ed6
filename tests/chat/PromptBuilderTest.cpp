/*
 * Pins down the exact text that the prompt functions and the text cleaning return for fixed
 * inputs. The prompt tests compare joined strings, placeholder personas and the built-in rules,
 * and share no state. Trimming is tested twice: against a typed result, then against a
 * regular-expression model kept in the same namespace, over a table of awkward texts and 4000
 * random ones. A change in wording, in the blank lines between parts or in the order of the
 * cleaning steps makes a test fail.
 */
#include "chat/PromptBuilder.h"
#include "chat/ChatKeys.h"
#include "chat/TextCleaning.h"
#include <QRandomGenerator>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

TEST(PromptBuilder, NameBlockNamesTheCharacterSixTimes) {
    const QString block = PromptBuilder::NameBlock(QStringLiteral("Brimmo"));
    EXPECT_TRUE(block.startsWith(
        QStringLiteral("★★★【核心记忆】★★★\n你的名字是「Brimmo」;\n记住：你叫「Brimmo」;\n")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("你的名字「Brimmo」是你最重要的身份标识，永远不能忘记。\n")));
    // The opening checked above holds two of the six and the closing line one, so three more must
    // stand between them.
    EXPECT_EQ(block.count(QStringLiteral("「Brimmo」")), 6);
    // The block already ends in a line break, so two empty lines come before the persona and one
    // before the rules.
    EXPECT_EQ(PromptBuilder::FullPrompt(block, QStringLiteral("P"), QStringLiteral("R")),
              block + "\n\nP\n\nR");
}

TEST(PromptBuilder, PersonasCombineOnlyWhenSet) {
    const QString free = ChatKeys::EDITOR_PERSONA;
    const struct {
        // The two personas as passed in, and the text expected from them. An empty persona or the
        // editor's own text counts as not set, and when both are the editor's text it comes back
        // once, not doubled.
        QString a, b, combined;
    } rows[] = {{free, free, free},
                {QString(), QStringLiteral("乙"), QStringLiteral("乙")},
                {QStringLiteral("甲"), free, QStringLiteral("甲")},
                {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("甲\n\n乙")}};
    for (const auto& row : rows)
        EXPECT_EQ(PromptBuilder::CombinePersonas(row.a, row.b), row.combined);
}

// Two wordings of the old template, which differ in the number of x and in the bracketed hint,
// count as no persona, just as an empty text does. Anything the user really wrote, even a single
// word, must come back unchanged.
TEST(PromptBuilder, OldPlaceholderPersonasAreReplaced) {
    const QString editor = QStringLiteral("编辑器人设");
    EXPECT_EQ(PromptBuilder::NormalizePersona(QStringLiteral("请以xxx为原型身份与我对话吧"), editor), editor);
    EXPECT_EQ(PromptBuilder::NormalizePersona(QStringLiteral("请以xxxx（角色名）为原型身份与我对话"), editor),
              editor);
    EXPECT_EQ(PromptBuilder::NormalizePersona(QString(), editor), editor);
    EXPECT_EQ(PromptBuilder::NormalizePersona(QStringLiteral("同事"), editor), QStringLiteral("同事"));
}

TEST(PromptBuilder, RulesAreBuiltInWithTheirPlaceholders) {
    const QString rules = PromptBuilder::ReplyRules();
    EXPECT_TRUE(rules.contains(QStringLiteral("{{char}}")));
    EXPECT_TRUE(rules.contains(QStringLiteral("{{user}}")));
    EXPECT_TRUE(rules.contains(QStringLiteral("请遵循以下回复规则：\n1.")));
    const QString diary = PromptBuilder::DiarySystemPrompt(QStringLiteral("P"));
    EXPECT_TRUE(diary.startsWith(QStringLiteral("P\n\n请遵循以下日记写作规则：\n1.")));
    EXPECT_TRUE(diary.contains(QStringLiteral("\n18. ")));
    // Without earlier diary text the request must not speak of overlap, since there would be
    // nothing to compare the new page with.
    EXPECT_FALSE(
        PromptBuilder::DiaryUserText(QStringLiteral("P"), QString()).contains(QStringLiteral("重合度")));
}

TEST(TextCleaning, RepliesLoseLineBreaksAndDiariesLoseSymbols) {
    EXPECT_EQ(TextCleaning::TrimWhitespace(QStringLiteral("  第一行\r\n第二行\t\t 尾\u3000 ")),
              QStringLiteral("第一行第二行 尾"));
    EXPECT_EQ(TextCleaning::CleanSpecialCharacters(QStringLiteral("今天，真好！:)")),
              QStringLiteral("今天，真好！"));
    // The ideograph and the emoji both take two UTF-16 code units, so the cleaning has to judge
    // whole code points: it keeps the first and drops the second, along with the space and the
    // tilde.
    EXPECT_EQ(TextCleaning::CleanSpecialCharacters(QStringLiteral("A1 𠀀😀~ok")), QStringLiteral("A1𠀀ok"));
}

// The cleaning as first written, with regular expressions: spaces and tabs collapsed, then
// trimmed, then the invisible characters removed, in that order.
QString TrimmedByExpressions(const QString& text) {
    // Both expressions are static so that they are compiled once and not for each of the thousands
    // of texts. U+200C, U+0085, vertical tab and form feed are missing from the second one, so
    // they survive inside a text.
    static const QRegularExpression spaces(QStringLiteral("[ \\t]+"));
    static const QRegularExpression invisible(
        QStringLiteral("[\\r\\n\\x{00A0}\\x{1680}\\x{180E}\\x{2000}-\\x{200B}\\x{2028}\\x{2029}\\x{202F}"
                       "\\x{205F}\\x{3000}\\x{FEFF}]"));
    // Traced on U+FEFF, space, tab, space, U+FEFF: the run becomes one space, trimming finds no
    // space at either end, and the removal leaves that one space. Removing first would give an
    // empty text.
    return QString(text).replace(spaces, QStringLiteral(" ")).trimmed().remove(invisible);
}

TEST(TextCleaning, TrimmingMatchesTheCollapseTrimRemoveOrderOnEveryText) {
    // Where the order shows: a run split by an invisible character stays two spaces, an
    // invisible character at an end keeps the space inside it, and the ends are trimmed of
    // every kind of space, vertical tab and form feed included.
    const QStringList table = {QString(),
                               QStringLiteral("你好"),
                               QStringLiteral("a \u200B b"),
                               QStringLiteral("\u200B a "),
                               QStringLiteral(" \t\u3000x\u00A0 \t"),
                               QStringLiteral("\v\f一\t二\u2029"),
                               QStringLiteral("\u0085尾\u0085"),
                               QStringLiteral("\uFEFF \t \uFEFF"),
                               QStringLiteral("😀 \t😀\r\n"),
                               QStringLiteral("   "),
                               QStringLiteral("\u1680\u180E\u2005\u202F\u205F")};
    for (const QString& text : table)
        EXPECT_EQ(TextCleaning::TrimWhitespace(text), TrimmedByExpressions(text)) << text.toStdString();
    // Random texts over the characters that matter, around the typed pieces' length.
    QStringList alphabet = {QStringLiteral("a"), QStringLiteral("。"), QStringLiteral("字"),
                            QStringLiteral("😀")};
    for (char16_t c : {u' ',
                       u'\t',
                       u'\r',
                       u'\n',
                       u'\v',
                       u'\f',
                       char16_t(0x85),
                       char16_t(0xA0),
                       char16_t(0x1680),
                       char16_t(0x180E),
                       char16_t(0x2000),
                       char16_t(0x2007),
                       char16_t(0x200A),
                       char16_t(0x200B),
                       char16_t(0x200C),
                       char16_t(0x2028),
                       char16_t(0x2029),
                       char16_t(0x202F),
                       char16_t(0x205F),
                       char16_t(0x3000),
                       char16_t(0xFEFF)})
        alphabet << QString(QChar(c));
    // The fixed seed gives the same 4000 texts on each run, so a failure can be repeated.
    QRandomGenerator random(18);
    for (int round = 0; round < 4000; ++round) {
        QString text;
        // The upper bound is exclusive: a text has 0 to 15 pieces, and up to 30 code units if all
        // are emoji.
        for (int n = random.bounded(0, 16); n > 0; --n)
            text += alphabet[random.bounded(int(alphabet.size()))];
        ASSERT_EQ(TextCleaning::TrimWhitespace(text), TrimmedByExpressions(text)) << text.toStdString();
    }
}

} // namespace
