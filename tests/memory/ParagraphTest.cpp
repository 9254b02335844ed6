/*
 * Checks the memory text that is added to a prompt: its sections and wording, its length limit,
 * the cache and the asynchronous way of building it. The tests fill a profile by hand, give it to
 * the applier and compare the text. Engine time matters throughout, because it dates the memories,
 * lets cache entries expire and brings the results of background work.
 */
#include "memory/MemoryApplier.h"
#include "memory/MemoryText.h"
#include "support/TestEngine.h"
#include <QElapsedTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

class Paragraph : public ::testing::Test {
protected:
    // Declared first, so it exists before the applier and the profile are built and outlives both.
    TestSupport::TestEngine engine;
    MemoryApplier applier;
    SmartMemoryProfile profile;

    // Adds a memory of the given number of characters and then moves the clock by a second, so
    // that successive memories have different, rising times.
    void AddMemory(int length, const QStringList& tags = {}) {
        profile.AddMemoryVector(MemoryVector(QString(length, QChar(0x5B57)), {}, tags));
        engine->Clock().Advance(1);
    }
};

TEST_F(Paragraph, FreshProfileGivesOnlyTheStyleAdvice) {
    const QString paragraph = QStringLiteral("\n## 对话风格建议\n建议保持自然、友好的对话风格\n");
    EXPECT_EQ(applier.BuildSmartMemoryContext(profile), paragraph);
    // The paragraph itself begins with a line break, so three of them separate it from the base
    // prompt.
    EXPECT_EQ(applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile),
              QStringLiteral("基础\n\n") + paragraph);
    // Without a base prompt or without a profile the base comes back as it was. Neither call adds
    // a cache entry, so the count below stays at the one from the first call.
    EXPECT_EQ(applier.ApplyMemoryToPrompt(QString(), &profile), QString());
    EXPECT_EQ(applier.ApplyMemoryToPrompt(QStringLiteral("基础"), nullptr), QStringLiteral("基础"));
    EXPECT_EQ(applier.CachedPrompts(), 1) << "an empty base prompt is not cached";
}

TEST_F(Paragraph, TagsAreGroupedByLeaningWithIntensityWords) {
    // Writes the values straight into the map, because AddOrUpdateTag would compute its own weight
    // and frequency.
    auto tag = [&](const char* name, float weight, int frequency, float sentiment) {
        MemoryTag t(QString::fromUtf8(name), MemoryTagType::Interest);
        t.weight = weight;
        t.frequency = frequency;
        t.sentiment = sentiment;
        profile.tags.insert(t.tagName, t);
    };
    tag("音乐", 0.9f, 5, 0.8f);
    tag("游戏", 0.8f, 5, 0.35f);
    tag("下雨", 0.7f, 5, -0.5f);
    tag("安静", 0.5f, 9, 0.0f);
    tag("认真", 0.4f, 9, 0.1f);
    AddMemory(12, {QStringLiteral("音乐"), QStringLiteral("游戏")});
    AddMemory(12, {QStringLiteral("音乐"), QStringLiteral("电影")});
    // Sentiment 0.8 earns the word 极其 and -0.5 the word 非常, while 0.35 gets none. 认真 precedes 安静
    // although it has the lower weight and was added later; only its sentiment is higher. 音乐
    // belongs to both memories and is listed once. Two memories of 12 characters still give the
    // default style advice.
    EXPECT_EQ(applier.BuildSmartMemoryContext(profile),
              QStringLiteral("## 用户核心画像\n强烈偏好: 喜欢极其音乐、游戏\n强烈反感: "
                             "不喜欢非常下雨\n显著特征: 具备认真、安静\n"
                             "\n## 对话风格建议\n建议保持自然、友好的对话风格\n"
                             "\n## 最近话题关联\n可以关联的话题: 音乐、电影、游戏\n"));
}

TEST_F(Paragraph, LongParagraphIsCutWithoutSplittingAPair) {
    for (int i = 0; i < 5; ++i) {
        MemoryTag t(
            QStringLiteral("长长的标签名字很长很长很长很长很长很长很长很长很长很长很长很长很长很长很长%1")
                    .arg(i) +
                QString::fromUtf8("😀"),
            MemoryTagType::Topic);
        profile.tags.insert(t.tagName, t);
    }
    const QString p = applier.BuildSmartMemoryContext(profile);
    ASSERT_TRUE(p.endsWith(QStringLiteral("...")));
    // The text is cut at 200 units and "..." is added, which makes 203. If the cut would fall
    // inside an emoji, one unit less is kept, which makes 202.
    EXPECT_LE(p.size(), 203);
    EXPECT_GE(p.size(), 202);
    // Without the three dots the last unit must not be the first half of a pair.
    EXPECT_FALSE(p.chopped(3).back().isHighSurrogate());
}

TEST_F(Paragraph, ConversationStyleFollowsTheMeanLength) {
    for (int i = 0; i < 5; ++i)
        AddMemory(50);
    // A mean of exactly 50 still counts as brief.
    EXPECT_TRUE(applier.BuildSmartMemoryContext(profile).contains(
        QStringLiteral("用户倾向于简洁回复，注意不要过于详细")));
    // One more character makes the mean 251 / 5 = 50.2, which is enough for the middle class.
    // Rounded down to a whole number it would still be 50.
    profile.memoryVectors.last().content.append(QStringLiteral("x"));
    EXPECT_TRUE(applier.BuildSmartMemoryContext(profile).contains(
        QStringLiteral("用户回复适中，保持平衡的互动深度")));
    // The five new memories have a mean of 101, whereas all ten together would come to 75.6.
    for (int i = 0; i < 5; ++i)
        AddMemory(101);
    EXPECT_TRUE(applier.BuildSmartMemoryContext(profile).contains(
        QStringLiteral("用户倾向于详细表达，可以进行深入讨论")));
}

TEST_F(Paragraph, CacheIsKeyedOnTheBasePromptAndTheLastInteraction) {
    const QString first = applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile);
    MemoryTag t(QStringLiteral("新"), MemoryTagType::Topic);
    // Inserted directly, so lastInteraction stays as it is and the key with it. The earlier text
    // is therefore returned without the new tag.
    profile.tags.insert(t.tagName, t);
    EXPECT_EQ(applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile), first)
        << "same key, within 300 s";
    EXPECT_NE(applier.ApplyMemoryToPrompt(QStringLiteral("基础2"), &profile), first);
    profile.lastInteraction = profile.lastInteraction.addMSecs(1);
    EXPECT_NE(applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile), first);
    // Back to the first key, so that the difference below can come only from the entry's age, 301
    // s against the 300 s it may live. With the changed key it would prove nothing about expiry.
    profile.lastInteraction = profile.lastInteraction.addMSecs(-1);
    engine.Step(301);
    EXPECT_NE(applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile), first) << "expired";
}

TEST_F(Paragraph, SummaryAndContextTexts) {
    MemoryTag music(QStringLiteral("音乐"), MemoryTagType::Interest);
    music.sentiment = 0.5f;
    profile.tags.insert(music.tagName, music);
    MemoryTag rain(QStringLiteral("下雨"), MemoryTagType::Preference);
    rain.sentiment = -0.5f;
    profile.tags.insert(rain.tagName, rain);
    profile.totalInteractions = 3;
    EXPECT_EQ(applier.GenerateMemorySummary(&profile),
              QStringLiteral("用户记忆摘要（共3次交互）：\n兴趣爱好：音乐\n不喜欢的：下雨"));
    EXPECT_EQ(applier.GenerateMemorySummary(nullptr), QStringLiteral("暂无记忆信息"));
    EXPECT_TRUE(applier.BuildMemoryContext(profile).startsWith(
        QStringLiteral("用户记忆信息：\n兴趣：喜欢音乐。\n偏好：不喜欢下雨。\n")));
    // A liked tag turns into a subject to bring up and a disliked one into a subject to avoid.
    EXPECT_EQ(applier.GenerateResponseSuggestions(&profile, {}),
              QStringList({"可以聊聊关于音乐的话题", "避免涉及下雨相关的内容"}));
}

/// Ticks until the task is done or five real seconds pass (the worker is a real thread).
bool TickUntilDone(TestSupport::TestEngine& engine, const Host::Task<QString>& task) {
    QElapsedTimer timer;
    timer.start();
    // The ticks are needed as well as the waiting, because the task completes on an engine frame
    // even when the worker has long finished.
    while (!task.IsDone() && timer.elapsed() < 5000) {
        engine.Ticks(1);
        QThread::yieldCurrentThread();
    }
    return task.IsDone();
}

TEST_F(Paragraph, AsynchronousStepBuildsFromACopyAndCompletesOnAFrame) {
    AddMemory(60, {QStringLiteral("音乐")});
    AddMemory(60);
    AddMemory(60);
    // Built before the call, since the profile is emptied while the task is under way.
    const QString expected = QStringLiteral("基础\n\n") + applier.BuildSmartMemoryContext(profile);
    const Host::Task<QString> task = applier.ApplyMemoryToPromptAsync(QStringLiteral("基础"), &profile);
    profile.memoryVectors.clear(); // the worker reads the copy taken at the call
    EXPECT_FALSE(task.IsDone()) << "the result comes at a frame";
    ASSERT_TRUE(TickUntilDone(engine, task));
    EXPECT_EQ(*task.Result(), expected);
    EXPECT_EQ(applier.CachedPrompts(), 0) << "the asynchronous step uses no cache";

    // The flag is already set when the call is made. A cancelled task still completes, and its
    // result is the base prompt without a paragraph.
    const auto cancelled = std::make_shared<std::atomic<bool>>(true);
    const Host::Task<QString> stopped =
        applier.ApplyMemoryToPromptAsync(QStringLiteral("基础"), &profile, cancelled);
    ASSERT_TRUE(TickUntilDone(engine, stopped));
    EXPECT_EQ(*stopped.Result(), QStringLiteral("基础"));

    using Call = std::pair<QString, const UserMemoryProfile*>;
    // With nothing to build the task is complete on return, without a tick, and hands back the
    // base unchanged.
    for (const auto& [base, p] : {Call{QString(), &profile}, Call{QStringLiteral("基础"), nullptr}}) {
        const Host::Task<QString> at = applier.ApplyMemoryToPromptAsync(base, p);
        ASSERT_TRUE(at.IsDone()) << "completes at once";
        EXPECT_EQ(*at.Result(), base);
    }
}

} // namespace
