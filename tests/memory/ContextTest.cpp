/*
 * Builds user profiles by hand on a simulated clock and checks the text and the scores made from
 * them. The fixture helpers add memories and tags one second apart, which fixes their order by
 * age. From such profiles come the layered context, the scores for a reply and the prompts of two
 * appliers, one that falls back for thin profiles and one that follows a configuration. Some tests
 * capture log lines through a message handler that is process-wide, so they install it only around
 * the call under test and remove it again.
 */
#include "memory/ConfigurableMemoryApplier.h"
#include "memory/ContextManager.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "memory/PerformanceMonitor.h"
#include "memory/QualityEvaluator.h"
#include "memory/RobustMemoryApplier.h"
#include "platform/Log.h"
#include "support/TestEngine.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace DeepSeek;
using Layer = ContextManager::ContextLayer;

namespace {

// Shared with Capture, since a Qt message handler is a plain function pointer and cannot carry
// state. Clear it before installing the handler, as it keeps the lines of earlier tests.
QStringList logged;
void Capture(QtMsgType, const QMessageLogContext&, const QString& text) {
    logged.append(text);
}

class Context : public ::testing::Test {
protected:
    TestSupport::TestEngine engine;
    SmartMemoryProfile profile;

    /// A memory of `length` units made now, then one second passes.
    void AddMemory(int length, const QStringList& tags = {}, float importance = 1) {
        MemoryVector m(QString(length, QChar(0x5B57)), QList<float>(128, 0.1f), tags);
        m.importance = importance;
        profile.memoryVectors.append(m);
        // Gives each memory its own timestamp, so that sorting by newest has no ties.
        engine->Clock().Advance(1);
    }
    void AddTag(const char* name, MemoryTagType type, float weight, int frequency, float sentiment = 0) {
        MemoryTag t(QString::fromUtf8(name), type);
        t.weight = weight;
        t.frequency = frequency;
        t.sentiment = sentiment;
        t.lastUpdate = engine->Clock().Now();
        profile.tags.insert(t.tagName, t);
        engine->Clock().Advance(1);
    }
};

TEST_F(Context, EmptyProfileStillGivesAllFourLayersInOrder) {
    const auto layers = ContextManager().BuildLayeredContext(profile, QStringLiteral("你好"));
    EXPECT_EQ(layers.keys(),
              QList<Layer>({Layer::Immediate, Layer::ShortTerm, Layer::MediumTerm, Layer::LongTerm}));
    for (const auto& [layer, text] : layers)
        EXPECT_TRUE(text.isEmpty()) << int(layer);
}

TEST_F(Context, LayersFromRecentMonthAndStrongestTags) {
    MemoryVector old(QStringLiteral("没有时间的旧记忆"), QList<float>(128, 0.1f), {QStringLiteral("旧")});
    old.timestamp = MemoryText::Earliest();
    old.importance = 9;
    profile.memoryVectors.append(old);
    // With the two added below, the five newest are 10, 12, 12, 14 and 12 units long: 60 / 5 = 12.
    for (const int length : {10, 12, 12})
        AddMemory(length, {QStringLiteral("电影"), QStringLiteral("音乐")});
    AddMemory(14, {QStringLiteral("音乐"), QStringLiteral("电影")});
    // Read newest first, the tags give 音乐, 游戏, then 电影 for the recent topics. By count the order
    // is 音乐 5, 电影 4, 游戏 1 for the medium term.
    AddMemory(12, {QStringLiteral("音乐"), QStringLiteral("游戏")});
    AddTag("咖啡", MemoryTagType::Preference, 0.9f, 5);
    AddTag("跑步", MemoryTagType::Interest, 0.5f, 4);
    AddTag("外向", MemoryTagType::Personality, 0.4f, 3);
    // Heaviest and most frequent, yet absent from the core features below, because a Topic tag has
    // no line there.
    AddTag("工作", MemoryTagType::Topic, 1.0f, 9);
    const auto layers = ContextManager().BuildLayeredContext(profile, QStringLiteral("我们聊聊音乐"));

    EXPECT_TRUE(layers.find(Layer::Immediate)->startsWith(QStringLiteral("## 直接相关记忆\n- ")));
    EXPECT_EQ(*layers.find(Layer::ShortTerm),
              QStringLiteral("## 近期对话模式\n平均回复长度: 12字符\n最近关注话题: 音乐、游戏、电影\n"))
        << "five newest, the timeless one last";
    EXPECT_EQ(*layers.find(Layer::MediumTerm),
              QStringLiteral("## 中期偏好分析\n频繁提及: 音乐、电影、游戏\n"))
        << "the timeless memory never counts, however important";
    EXPECT_EQ(*layers.find(Layer::LongTerm),
              QStringLiteral("## 核心特征\n偏好: 咖啡\n兴趣: 跑步\n性格: 外向\n"));

    // Without tags the length line stays, the medium layer keeps only its heading as there are
    // still recent memories, and the long-term layer is empty.
    profile.tags.clear();
    for (MemoryVector& m : profile.memoryVectors)
        m.tags.clear();
    const auto bare = ContextManager().BuildLayeredContext(profile, QStringLiteral("x"));
    EXPECT_EQ(*bare.find(Layer::ShortTerm), QStringLiteral("## 近期对话模式\n平均回复长度: 12字符\n"));
    EXPECT_EQ(*bare.find(Layer::MediumTerm), QStringLiteral("## 中期偏好分析\n"));
    EXPECT_TRUE(bare.find(Layer::LongTerm)->isEmpty());
}

TEST_F(Context, MediumTermKeepsThirtyDaysExactly) {
    AddMemory(5, {QStringLiteral("边界")});
    // The helper has already passed one second, so the memory is now exactly 30 days old and still
    // counts. One second more drops it.
    engine->Clock().Advance(30 * 86400 - 1);
    EXPECT_EQ(*ContextManager().BuildLayeredContext(profile, {}).find(Layer::MediumTerm),
              QStringLiteral("## 中期偏好分析\n频繁提及: 边界\n"));
    engine->Clock().Advance(1);
    EXPECT_TRUE(ContextManager().BuildLayeredContext(profile, {}).find(Layer::MediumTerm)->isEmpty());
}

TEST(Scoring, CoherenceAndEngagementTable) {
    // The last row has 21 units but neither comma nor full stop and reaches 0.3; the second row,
    // equally long, gets 0.7 with its comma. Twenty units without marks give nothing.
    const struct {
        const char* name;
        QString text;
        float coherence, engagement;
    } rows[] = {
        {"twenty units, no marks", QString(20, QChar(0x5B57)), 0, 0},
        {"twenty-one units with a comma", QString(20, QChar(0x5B57)) + QStringLiteral("，"), 0.7f, 0},
        {"sixty units with a full stop", QString(59, QChar(0x5B57)) + QStringLiteral("。"), 1, 0},
        {"we go together, asked", QStringLiteral("我们一起去吧？"), 0, 0.7f},
        {"half-width question and agreement", QStringLiteral("好的可以?"), 0, 0.6f},
        {"every word, twenty-one units", QStringLiteral("我你我们一起感觉觉得好的可以同意喜欢支持？"), 0.3f,
         1},
    };
    for (const auto& r : rows) {
        EXPECT_NEAR(QualityEvaluator::EvaluateCoherence(r.text), r.coherence, 1e-6) << r.name;
        EXPECT_NEAR(QualityEvaluator::EvaluateEngagement(r.text), r.engagement, 1e-6) << r.name;
    }
}

TEST_F(Context, RelevanceAndPersonalizationFromQueryTagsAndMemories) {
    EXPECT_TRUE(QualityEvaluator::ExtractKeywords(QStringLiteral("我 的 了")).isEmpty());
    EXPECT_EQ(QualityEvaluator::ExtractKeywords(QStringLiteral("周末，海边！周末")),
              QStringList({"周末", "海边"}));
    EXPECT_EQ(QualityEvaluator::ExtractKeywords(QStringLiteral("没有分隔的一句话")).size(), 1);
    EXPECT_EQ(QualityEvaluator::GetCommonWords(QStringLiteral("好。"), QStringLiteral("是的。")),
              QSet<QString>({QString()}))
        << "the empty piece after a full stop is shared";

    EXPECT_NEAR(QualityEvaluator::EvaluateRelevance(QString(), profile, QStringLiteral("x")), 0, 1e-6);
    profile.memoryVectors.append(MemoryVector(QStringLiteral("周末去海边。"), {}));
    EXPECT_NEAR(QualityEvaluator::EvaluateRelevance(QString(), profile, QStringLiteral("x")), 0.2f, 1e-6)
        << "an empty reply is inside every memory";
    AddTag("海边", MemoryTagType::Interest, 0.5f, 2);
    // Reply and query share 周末, one of the two query words, for 0.25, and the tag 海边 adds 0.1. The
    // memory does not contain this reply, so the 0.2 from above does not apply.
    EXPECT_NEAR(QualityEvaluator::EvaluateRelevance(QStringLiteral("周末，海边"), profile,
                                                    QStringLiteral("周末，山里")),
                0.25f + 0.1f, 1e-6);
    EXPECT_NEAR(QualityEvaluator::EvaluatePersonalization(QStringLiteral("海边。"), profile), 0.1f + 0.1f,
                1e-6)
        << "weight x 0.2, and the shared empty piece";

    SmartMemoryProfile seven;
    for (const char* name : {"甲", "乙", "丙", "丁", "戊", "己", "庚"})
        seven.tags.insert(QString::fromUtf8(name), MemoryTag(QString::fromUtf8(name), MemoryTagType::Topic));
    // Compared exactly: adding 0.1f seven times can round differently from one multiplication.
    EXPECT_EQ(
        QualityEvaluator::EvaluateRelevance(QStringLiteral("甲乙丙丁戊己庚"), seven, QStringLiteral("x")),
        0.1f * 7.0f)
        << "0.1 times the number of tags, as one product";

    const auto result =
        QualityEvaluator().EvaluateResponseQuality(QStringLiteral("海边？"), profile, QStringLiteral("海边"));
    EXPECT_EQ(result.Breakdown.keys(),
              QStringList({"Relevance", "Coherence", "Personalization", "Engagement"}));
    EXPECT_NEAR(result.Overall(),
                (result.Relevance + result.Coherence + result.Personalization + result.Engagement) / 4, 1e-6);
}

TEST_F(Context, RobustApplierFallsBackByProfileAge) {
    RobustMemoryApplier robust;
    logged.clear();
    // Covers this one call, so the list must hold the one warning and nothing else. A null handler
    // restores Qt's default.
    qInstallMessageHandler(Capture);
    EXPECT_EQ(robust.SafeApplyMemory(QStringLiteral("基础"), nullptr), QStringLiteral("基础"));
    qInstallMessageHandler(nullptr);
    EXPECT_EQ(logged, QStringList({"用户档案为空，使用基础提示词"}));

    profile.totalInteractions = 2;
    EXPECT_EQ(robust.SafeApplyMemory(QStringLiteral("基础"), &profile), QStringLiteral("基础"));
    for (const char* name : {"一", "二", "三", "四"})
        AddTag(name, MemoryTagType::Topic, 0.1f, 1);
    // Two interactions are too few for the full text. The tags weigh the same, so the three
    // updated last are named, newest first.
    EXPECT_EQ(robust.SafeApplyMemory(QStringLiteral("基础"), &profile),
              QStringLiteral("基础\n用户最近提到了: 四, 三, 二\n"));
    // The third interaction switches to the full applier, whose output must match the plain one
    // exactly.
    profile.totalInteractions = 3;
    EXPECT_EQ(robust.SafeApplyMemory(QStringLiteral("基础"), &profile),
              MemoryApplier().ApplyMemoryToPrompt(QStringLiteral("基础"), &profile));
}

TEST_F(Context, ConfigurableApplierAndMonitorUseTheGivenSettings) {
    for (int i = 0; i < 4; ++i)
        AddMemory(120, {QStringLiteral("话题%1").arg(i)});
    MemoryApplierConfig config;
    config.maxContextLength = 20;
    config.enableCaching = false;
    ConfigurableMemoryApplier applier(config);
    const QString prompt = applier.ApplyMemoryToPrompt(QStringLiteral("基础"), &profile);
    // Two units of base prompt, two before the context, 20 of the context cut from much longer
    // memories, and three after the cut: 27, the length logged below.
    EXPECT_EQ(prompt.size(), 2 + 2 + 20 + 3);
    EXPECT_EQ(applier.CachedPrompts(), 0);

    logged.clear();
    Platform::Log::SetVerbose(true); // the figures are information lines
    qInstallMessageHandler(Capture);
    PerformanceMonitor().MonitorMemoryApplier(applier, QStringLiteral("基础"), &profile);
    qInstallMessageHandler(nullptr);
    // Verbose logging is global, so it is turned off again for the tests that follow.
    Platform::Log::SetVerbose(false);
    // Applying the prompt can log lines of its own; only the monitor's three are wanted.
    const QStringList lines =
        logged.filter(QRegularExpression(QStringLiteral("^(记忆应用耗时|生成上下文长度|性能指标)")));
    ASSERT_EQ(lines.size(), 3) << logged.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^记忆应用耗时: \\d+ms$")).match(lines[0]).hasMatch());
    EXPECT_EQ(lines[1], QStringLiteral("生成上下文长度: 27"));
    // The elapsed time varies from run to run, and the e and the minus allow a small value such as
    // 5e-05.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^性能指标: elapsed_ms=[0-9.e-]+, result_length=27, timestamp=.+$"))
            .match(lines[2])
            .hasMatch())
        << lines[2].toStdString();
}

} // namespace
