#include "chat/PromptBuilder.h"
#include "chat/ChatKeys.h"
#include "chat/TextCleaning.h"
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

TEST(PromptBuilder, NameBlockNamesTheCharacterSixTimes) {
    const QString block = PromptBuilder::NameBlock(QStringLiteral("Brimmo"));
    EXPECT_TRUE(block.startsWith(
        QStringLiteral("★★★【核心记忆】★★★\n你的名字是「Brimmo」;\n记住：你叫「Brimmo」;\n")));
    EXPECT_TRUE(block.endsWith(QStringLiteral("你的名字「Brimmo」是你最重要的身份标识，永远不能忘记。\n")));
    EXPECT_EQ(block.count(QStringLiteral("「Brimmo」")), 6);
    EXPECT_EQ(PromptBuilder::FullPrompt(block, QStringLiteral("P"), QStringLiteral("R")),
              block + "\n\nP\n\nR");
}

TEST(PromptBuilder, PersonasCombineOnlyWhenSet) {
    const QString free = ChatKeys::EDITOR_PERSONA;
    const struct {
        QString a, b, combined;
    } rows[] = {{free, free, free},
                {QString(), QStringLiteral("乙"), QStringLiteral("乙")},
                {QStringLiteral("甲"), free, QStringLiteral("甲")},
                {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("甲\n\n乙")}};
    for (const auto& row : rows)
        EXPECT_EQ(PromptBuilder::CombinePersonas(row.a, row.b), row.combined);
}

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
    EXPECT_FALSE(
        PromptBuilder::DiaryUserText(QStringLiteral("P"), QString()).contains(QStringLiteral("重合度")));
}

TEST(TextCleaning, RepliesLoseLineBreaksAndDiariesLoseSymbols) {
    EXPECT_EQ(TextCleaning::TrimWhitespace(QStringLiteral("  第一行\r\n第二行\t\t 尾\u3000 ")),
              QStringLiteral("第一行第二行 尾"));
    EXPECT_EQ(TextCleaning::CleanSpecialCharacters(QStringLiteral("今天，真好！:)")),
              QStringLiteral("今天，真好！"));
    EXPECT_EQ(TextCleaning::CleanSpecialCharacters(QStringLiteral("A1 𠀀😀~ok")), QStringLiteral("A1𠀀ok"));
}

} // namespace
