/*
 * Runs the whole memory system inside a test engine and checks what reaches the settings.
 * ProcessChatMessage updates the live profile and saves it as JSON; the emotion plugin adds its
 * tag after that save, so the stored profile lags behind until the next message, a pause or
 * quitting. The tests therefore look at two states: the live profile from MemorySystem::Instance()
 * and the stored one, parsed afresh. Tests of damaged data write the settings text before they
 * first ask for the instance. Others cover restarts, the memory graph, statistics and the check
 * for sensitive text.
 */
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "memory/ProfileStore.h"
#include "support/TestEngine.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

const QString KEY = QStringLiteral("UserMemoryProfile");

class Engine : public ::testing::Test {
protected:
    TestSupport::TestEngine engine;
    // Parses the stored text into a new profile on each call, so call it again after a save. The
    // result can be null, hence the assertions before use.
    std::unique_ptr<SmartMemoryProfile> Stored() {
        return ProfileStore::FromJson(engine->Settings().GetString(KEY).toUtf8()).profile;
    }
};

TEST_F(Engine, EachMessageLeavesTagsAVectorFromElevenUnitsAndASave) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我喜欢游戏和音乐呀"), true); // 9 units
    auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->tags.contains(QStringLiteral("游戏")));
    EXPECT_TRUE(stored->memoryVectors.isEmpty());
    EXPECT_FALSE(stored->tags.contains(QStringLiteral("积极"))) << "the plugin's tag waits for the next save";
    memory->ProcessChatMessage(QStringLiteral("我今天去公园跑步了很开心"), true); // 12 units
    // Twelve units are enough for a memory vector, which the nine before were not. This save also
    // picks up the plugin's tag from the first message.
    stored = Stored();
    ASSERT_EQ(stored->memoryVectors.size(), 1);
    EXPECT_EQ(stored->memoryVectors.first().context, QStringLiteral("user_input"));
    EXPECT_EQ(stored->totalInteractions, 2);
    EXPECT_TRUE(stored->tags.contains(QStringLiteral("积极")));
    memory->ProcessChatMessage(QStringLiteral("听起来真不错，跑步很健康"), false);
    EXPECT_EQ(Stored()->memoryVectors.last().context, QStringLiteral("ai_response"));
    EXPECT_EQ(memory->performanceStats()->totalMessagesProcessed, 3);
}

TEST_F(Engine, EmptyMessageChangesNothing) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QString(), true);
    // An empty text is dropped before the save and the count. A text of spaces is not: the test of
    // bad inputs below counts it as an interaction.
    EXPECT_FALSE(engine->Settings().HasKey(KEY));
    EXPECT_EQ(memory->userProfile()->totalInteractions, 0);
}

TEST_F(Engine, EmotionPluginLabelsEachMessage) {
    EXPECT_EQ(EmotionAnalysisPlugin::AnalyzeEmotion(QStringLiteral("好差")), QStringLiteral("中性"));
    EXPECT_EQ(EmotionAnalysisPlugin::AnalyzeEmotion(QStringLiteral("好")), QStringLiteral("积极"));
    EXPECT_EQ(EmotionAnalysisPlugin::AnalyzeEmotion(QStringLiteral("坏差一般")), QStringLiteral("消极"));
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("好"), true);
    const MemoryTag* tag = memory->userProfile()->tags.find(QStringLiteral("积极"));
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->tagType, MemoryTagType::Emotion);
    EXPECT_FLOAT_EQ(tag->weight, 0.18f);
}

TEST_F(Engine, EnhancedPromptCarriesTheParagraph) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我喜欢音乐"), true);
    const QString prompt = memory->GetMemoryEnhancedSystemPrompt(QStringLiteral("你是同事。"));
    EXPECT_TRUE(prompt.startsWith(QStringLiteral("你是同事。\n\n## 用户核心画像\n"))) << prompt.toStdString();
    EXPECT_EQ(memory->GetMemoryEnhancedSystemPrompt(QString()), QString());
    EXPECT_EQ(memory->GetUserPreferencesSummary().left(11), QStringLiteral("根据我们的对话历史，你"));
}

TEST_F(Engine, ClearLeavesAnEmptyStoredProfile) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我喜欢音乐和电影还有游戏"), true);
    memory->ClearAllMemory();
    // Clearing saves an empty profile under the key, so parsing still succeeds and the user id is
    // the default one.
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userId, QStringLiteral("default_user"));
    EXPECT_TRUE(stored->tags.isEmpty());
    EXPECT_TRUE(stored->memoryVectors.isEmpty());
    EXPECT_EQ(stored->totalInteractions, 0);
    EXPECT_EQ(memory->GetMemoryStats(), QStringLiteral("记忆统计: 0个标签, 0个记忆向量, 0次交互"));
}

TEST_F(Engine, UnreadableStoredProfileIsSetAsideBeforeTheFirstSave) {
    engine->Settings().SetString(
        KEY, QStringLiteral("{\"userId\": \"default_user\", \"tagList\": [")); // cut short
    MemorySystem* memory = MemorySystem::Instance();
    EXPECT_TRUE(memory->userProfile()->tags.isEmpty());
    // The suffix is the test clock's time at loading. The copy must exist before the first save,
    // as that save replaces the damaged text under the main key.
    const QString aside = KEY + QStringLiteral(".unreadable-20260214-090000");
    EXPECT_EQ(engine->Settings().GetString(aside),
              QStringLiteral("{\"userId\": \"default_user\", \"tagList\": ["));
    memory->ProcessChatMessage(QStringLiteral("你好"), true);
    EXPECT_TRUE(Stored());
    EXPECT_TRUE(engine->Settings().HasKey(aside));
}

TEST_F(Engine, MembersOfTheWrongKindSetTheProfileAsideAndKeepWhatRead) {
    // tagList is an object where an array belongs. The members that do read are kept, while the
    // full original text is also set aside.
    const QString text = QStringLiteral(R"({"userId": "u", "tagList": {}, "memoryVectors": [],
        "lastInteraction": "2026-02-14 08:00:00", "totalInteractions": 27})");
    engine->Settings().SetString(KEY, text);
    const SmartMemoryProfile* p = MemorySystem::Instance()->userProfile();
    EXPECT_EQ(p->userId, QStringLiteral("u"));
    EXPECT_EQ(p->totalInteractions, 27);
    EXPECT_EQ(engine->Settings().GetString(KEY + QStringLiteral(".unreadable-20260214-090000")), text);
}

TEST_F(Engine, BadTimesAreRepairedInsteadOfDroppingTheProfile) {
    engine->Settings().SetString(KEY,
                                 QStringLiteral(R"({"userId": "default_user", "tagList": [{"tagName": "音乐",
        "tagType": 6, "weight": 0.5, "frequency": 4, "lastUpdate": "", "sentiment": 0.3}], "memoryVectors": [],
        "lastInteraction": "soon", "totalInteractions": 9})"));
    const SmartMemoryProfile* p = MemorySystem::Instance()->userProfile();
    EXPECT_EQ(p->totalInteractions, 9);
    EXPECT_EQ(p->tags.find(QStringLiteral("音乐"))->frequency, 4);
    // The unreadable time becomes the load time. The comparison holds because the test clock has
    // not moved since.
    EXPECT_EQ(p->lastInteraction, MemoryText::Now());
}

QStringList warnings; // warnings and errors: the lines written without --verbose

// Debug and information lines are left out, as the rule tested below covers only warnings and
// errors.
void Capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && type != QtInfoMsg)
        warnings.append(message);
}

TEST_F(Engine, WarningsAndErrorsCarryNoChatText) {
    // A tag name is a word of the user's own: a damaged record must not put it in the log.
    engine->Settings().SetString(
        KEY, QStringLiteral(R"({"userId": "default_user", "tagList": [{"tagName": "秘密花园",
        "tagType": 6, "weight": 0.5, "frequency": 4, "lastUpdate": "秘密花园", "sentiment": 0.3}],
        "memoryVectors": [], "lastInteraction": "", "totalInteractions": 9})"));
    warnings.clear();
    // Installed before the first Instance() call, so the warnings about the damaged times are
    // caught as well.
    const QtMessageHandler previous = qInstallMessageHandler(Capture);
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我的秘密花园在城东，记住"), true);
    // This text is too long and the next holds a null character, so the collector rejects both,
    // and an error line must not quote its input.
    memory->ProcessChatMessage(QString(2001, QChar(u'秘')), true);
    memory->ProcessChatMessage(QStringLiteral("秘密") + QChar(0), true);
    memory->GetMemoryEnhancedSystemPrompt(QStringLiteral("基础"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(memory->userProfile()->tags.find(QStringLiteral("秘密花园"))->frequency, 4);
    EXPECT_FALSE(warnings.isEmpty()) << "the repaired times are told";
    // The tag name and the three messages all contain 秘, so this one character reveals a leak of
    // any of them.
    for (const QString& line : warnings)
        EXPECT_FALSE(line.contains(QStringLiteral("秘"))) << line.toStdString();
}

TEST_F(Engine, BadInputLeavesAStoredProfileThatReadsBack) {
    // A high surrogate without its partner is not valid Unicode and cannot pass through UTF-8
    // unchanged. The text has 11 units, enough for a memory vector.
    const QString lone = QStringLiteral("半个") + QChar(0xD83D) + QStringLiteral("字符在这里结束了");
    const QStringList inputs = {QString(),
                                QStringLiteral(" \t\u3000\n"),
                                QString(2000, QChar(u'我')),
                                QString(2001, QChar(u'我')),
                                QString::fromUtf8("😀😀我喜欢🎮游戏👍，真的很好玩"),
                                QStringLiteral("I love 游戏 и музыку 🎵 ゲーム"),
                                QStringLiteral("我\x01喜\x1b欢\r\n游戏\x7f\"引号\"和\\斜杠"),
                                QStringLiteral("空字符") + QChar(0) + QStringLiteral("之后的内容还在"),
                                lone};
    MemorySystem* memory = MemorySystem::Instance();
    for (const QString& text : inputs)
        memory->ProcessChatMessage(text, true);
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // Nine inputs leave eight interactions: texts the collector rejects, such as the 2001 units,
    // still count.
    EXPECT_EQ(stored->totalInteractions, inputs.size() - 1) << "the empty text is skipped";
    ASSERT_EQ(stored->memoryVectors.size(), memory->userProfile()->memoryVectors.size());
    for (qsizetype i = 0; i < stored->memoryVectors.size(); ++i) {
        const QString& live = memory->userProfile()->memoryVectors[i].content;
        // Only the text with the lone surrogate may come back changed; its vector is still checked
        // below.
        if (live != lone) {
            EXPECT_EQ(stored->memoryVectors[i].content, live);
        }
        EXPECT_EQ(stored->memoryVectors[i].vector.size(), 128);
    }
    EXPECT_EQ(stored->tags.keys(), memory->userProfile()->tags.keys());
}

TEST_F(Engine, ChangesAfterTheLastSaveAreSavedOnPauseAndQuit) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("好"), true);
    // The plugin's tag arrived after the message was saved, so there is something left to save.
    EXPECT_TRUE(memory->ChangedSinceSave());
    engine->Pause(true);
    EXPECT_TRUE(Stored()->tags.contains(QStringLiteral("积极")));
    EXPECT_FALSE(memory->ChangedSinceSave());
    // With the key deleted, a further write would bring it back, so its absence proves that the
    // second pause saved nothing.
    engine->Settings().DeleteKey(KEY);
    engine->Pause(true);
    EXPECT_FALSE(engine->Settings().HasKey(KEY)) << "nothing changed, nothing saved";
    memory->ProcessChatMessage(QStringLiteral("差"), true);
    // Removes the save made by the message itself; what is read after Quit() must come from
    // quitting.
    engine->Settings().DeleteKey(KEY);
    engine->Quit();
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->tags.contains(QStringLiteral("消极")));
}

TEST(EngineRestart, MemoriesStayRecentAfterARestart) {
    QTemporaryDir dir;
    QDateTime made;
    {
        // Scoped so that the first engine is gone before the second opens the same directory. Only
        // the copied timestamp is used afterwards.
        TestSupport::TestEngine first(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir.path(), true);
        MemorySystem::Instance()->ProcessChatMessage(QStringLiteral("我周末想去海边看日出呀"), true);
        made = MemorySystem::Instance()->userProfile()->memoryVectors.first().timestamp;
    }
    TestSupport::TestEngine second(QDateTime(QDate(2026, 2, 15), QTime(9, 0)), dir.path(), true);
    const SmartMemoryProfile* p = MemorySystem::Instance()->userProfile();
    ASSERT_EQ(p->memoryVectors.size(), 1);
    EXPECT_EQ(p->memoryVectors.first().timestamp, made);
    EXPECT_EQ(p->totalInteractions, 1);
}

TEST_F(Engine, ALaterEngineDestroysItsOwnObject) {
    MemorySystem* first = MemorySystem::Instance();
    Host::SceneObject scene;
    auto* object = new Host::SceneObject(&scene);
    new MemorySystem(object);
    // Turns null when the object is destroyed, so the check below does not touch freed memory.
    QPointer<Host::SceneObject> guard(object);
    engine->Adopt(&scene);
    engine.Ticks(1);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(MemorySystem::Instance(), first);
}

TEST_F(Engine, GraphLinksMemoriesOfThisRun) {
    MemorySystem* memory = MemorySystem::Instance();
    memory->ProcessChatMessage(QStringLiteral("我最喜欢的运动是游泳和跑步"), true);
    memory->ProcessChatMessage(QStringLiteral("我也喜欢游泳，夏天经常去游泳"), true);
    memory->ProcessChatMessage(QStringLiteral("周末我们一起去游泳馆游泳吧"), true);
    const QStringList related =
        memory->GetGraphRelatedMemories(QStringLiteral("周末我们一起去游泳馆游泳吧"), 2);
    ASSERT_FALSE(related.isEmpty());
    // The query equals a stored memory, and that memory itself comes back as the best match.
    EXPECT_EQ(related.first(), QStringLiteral("周末我们一起去游泳馆游泳吧"));
    EXPECT_EQ(memory->GetRelevantContextMemories(QStringLiteral("游泳"), 2).size(), 2);
    EXPECT_TRUE(memory->GenerateDiagnosticReport().contains(QStringLiteral("标签分布: ")));
}

TEST(PerformanceStats, KeepsTheLatestThousandSamples) {
    PerformanceStats stats;
    for (int i = 0; i < 1001; ++i)
        stats.AddProcessingTime(float(i));
    EXPECT_EQ(stats.processingTimes.size(), 1000);
    EXPECT_EQ(stats.totalMessagesProcessed, 1001);
    stats.Refresh();
    // Samples 1 to 1000 average 500.5; with sample 0 still kept the result would be 500. The
    // message count goes on past the limit.
    EXPECT_FLOAT_EQ(stats.averageProcessingTime, 500.5f);
}

TEST(SensitiveContent, FindsCardsIdentityNumbersAndMail) {
    EXPECT_TRUE(MemorySystem::CheckSensitiveContent(QStringLiteral("卡号 1234567812345678 ")));
    EXPECT_TRUE(MemorySystem::CheckSensitiveContent(QStringLiteral("123-45-6789")));
    EXPECT_TRUE(MemorySystem::CheckSensitiveContent(QStringLiteral("mail a.b@example.cn")));
    EXPECT_FALSE(MemorySystem::CheckSensitiveContent(QStringLiteral("mail a@b.c")));
    // Seventeen digits: a run of 16 does not count when a further digit follows. The address above
    // does not count either, with its one-letter ending.
    EXPECT_FALSE(MemorySystem::CheckSensitiveContent(QStringLiteral("12345678123456789")));
}

} // namespace
