/*
 * Checks a chat message, answers from a cache when a fresh analysis exists, and otherwise runs the
 * full analysis and stores its result. Rejected input and failing steps both travel as exceptions
 * to one handler, which records the error and produces a reduced result instead. The constructor
 * fills the word tables, and the cache, its cleanup time and the error counters are shared state
 * that each call may change. No lock guards that state here, so calls on one collector must not
 * overlap.
 */
#include "memory/MemoryCollector.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"

namespace DeepSeek {

MemoryCollectionData::MemoryCollectionData(const QString& content)
    : content(content)
    , timestamp(MemoryText::Now()) {}

// Keeps the latest ten messages, while `errorCount` goes on counting, because GetSuccessRate needs
// the full total.
void ErrorTracker::RecordError(const QString& message) {
    ++errorCount;
    recentErrors.append(message);
    if (recentErrors.size() > 10)
        recentErrors.removeFirst();
}

// Before the first recorded call the rate is 1, which also avoids a division by zero. Nine
// successes and one error give 0.9.
float ErrorTracker::GetSuccessRate() const {
    const int total = successCount + errorCount;
    return total == 0 ? 1.0f : float(successCount) / float(total);
}

namespace {
QStringList Words(const char* spaced) {
    return QString::fromUtf8(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
} // namespace

MemoryCollector::MemoryCollector()
    : MemoryCollector(CollectorConfig()) {}

MemoryCollector::MemoryCollector(const CollectorConfig& config)
    : lastCacheCleanup(MemoryText::Now())
    , config(config) {
    const std::pair<const char*, float> positive[] = {
        {"喜欢", 0.8f}, {"爱", 0.9f},   {"喜爱", 0.7f}, {"开心", 0.6f}, {"快乐", 0.6f}, {"高兴", 0.6f},
        {"兴奋", 0.5f}, {"满意", 0.5f}, {"舒服", 0.4f}, {"愉快", 0.5f}, {"棒", 0.6f},   {"好", 0.4f},
        {"不错", 0.4f}, {"优秀", 0.7f}, {"完美", 0.8f}, {"精彩", 0.6f}, {"有趣", 0.5f}, {"酷", 0.4f},
        {"赞", 0.5f},   {"厉害", 0.6f}, {"想", 0.3f},   {"希望", 0.4f}, {"愿意", 0.3f}, {"想要", 0.3f},
        {"热爱", 0.8f}, {"着迷", 0.7f}, {"期待", 0.5f}, {"幸福", 0.7f}, {"满足", 0.6f}};
    for (const auto& [w, s] : positive)
        positiveWords.insert(QString::fromUtf8(w), s);
    const std::pair<const char*, float> negative[] = {
        {"讨厌", -0.8f}, {"恨", -0.9f},     {"不喜欢", -0.7f}, {"生气", -0.6f}, {"愤怒", -0.7f},
        {"难过", -0.6f}, {"伤心", -0.6f},   {"失望", -0.5f},   {"不爽", -0.5f}, {"烦", -0.4f},
        {"恶心", -0.5f}, {"糟糕", -0.6f},   {"差", -0.5f},     {"烂", -0.6f},   {"垃圾", -0.7f},
        {"无聊", -0.4f}, {"厌倦", -0.4f},   {"害怕", -0.5f},   {"担心", -0.3f}, {"焦虑", -0.4f},
        {"不想", -0.3f}, {"不愿意", -0.3f}, {"拒绝", -0.4f},   {"厌恶", -0.8f}, {"反感", -0.6f},
        {"悲伤", -0.7f}, {"沮丧", -0.5f},   {"烦躁", -0.4f},   {"不安", -0.4f}};
    for (const auto& [w, s] : negative)
        negativeWords.insert(QString::fromUtf8(w), s);
    // Each string is a space-separated list whose words share one kind, so a new keyword is added
    // inside the string with a space around it.
    const std::pair<const char*, MemoryTagType> kinds[] = {
        {"游戏 音乐 电影 读书 运动 旅行 美食 摄影 绘画 写作 编程 设计 动漫 小说 电视剧",
         MemoryTagType::Interest},
        {"跑步 游泳 骑车 登山 购物 聚会 学习 工作 休息 睡觉 吃饭 聊天", MemoryTagType::Activity},
        {"天气 新闻 科技 历史 政治 经济 娱乐 体育 教育", MemoryTagType::Topic},
        {"内向 外向 开朗 安静 活泼 认真 幽默 细心 乐观 悲观 自信 害羞", MemoryTagType::Personality}};
    for (const auto& [words, kind] : kinds)
        for (const QString& w : Words(words))
            interestKeywords.insert(w, kind);
    // 不想, 不喜欢, 讨厌, 厌恶 and 拒绝 are also keys of `negativeWords`, so a change to one of them has to
    // consider both tables.
    for (const QString& w : Words("不 没 没有 不要 不想 不喜欢 讨厌 厌恶 反对 拒绝 别"))
        negationWords.insert(w);
}

// The checks throw inside the try block on purpose of control flow: a rejected message takes the
// same path as a failed analysis, counts as an error and still yields data.
MemoryCollectionData MemoryCollector::CollectFromMessage(const QString& message, bool isUserMessage) {
    try {
        if (message.trimmed().isEmpty())
            throw MemoryError(QStringLiteral("消息内容不能为空"));
        // The size is in UTF-16 units: 2000 passes, 2001 is rejected. A character outside the
        // basic plane counts as two.
        if (message.size() > 2000)
            throw MemoryError(QStringLiteral("消息过长: %1字符").arg(message.size()));
        if (message.contains(QChar(0)))
            throw MemoryError(QStringLiteral("消息包含无效字符"));
        // The suffix keeps the same text from a user and from the other side apart, since the
        // analysis receives that flag.
        const QString key = message + (isUserMessage ? QStringLiteral("_True") : QStringLiteral("_False"));
        const QDateTime now = MemoryText::Now();
        if (config.EnableCaching) {
            // An entry's age runs from its creation, and a hit does not renew it, so even a
            // popular entry is analysed afresh once the limit is reached. A hit also skips
            // CollectInternal altogether.
            if (CachedAnalysis* hit = analysisCache.find(key);
                hit && double(hit->Timestamp.msecsTo(now)) / 60000.0 < double(config.CacheTTLMinutes)) {
                ++hit->AccessCount;
                errorTracker.RecordSuccess();
                return hit->Data;
            }
        }
        MemoryCollectionData data = CollectInternal(message, isUserMessage);
        if (config.EnableCaching) {
            analysisCache.insert(key, CachedAnalysis{data, MemoryText::Now(), 1});
            // Cleanup runs only after a newly stored result, and only when more than 30 minutes
            // have passed since the last one, so most calls don't pay for the scan.
            if (lastCacheCleanup.msecsTo(MemoryText::Now()) > 30 * 60000) {
                CleanupCache();
                lastCacheCleanup = MemoryText::Now();
            }
        }
        errorTracker.RecordSuccess();
        return data;
    } catch (const std::exception& e) {
        const QString what = QString::fromUtf8(e.what());
        errorTracker.RecordError(what);
        if (config.EnableDebugLog)
            qCWarning(lcApp).noquote() << QStringLiteral("记忆收集失败，使用降级分析: ") + what;
        return ApplyFallbackAnalysis(message);
    }
}

// Messages are handled in order and give one result each, so results match inputs by index; a
// rejected message does not stop the batch.
QList<MemoryCollectionData> MemoryCollector::BatchCollect(const QStringList& messages, bool areUserMessages) {
    QList<MemoryCollectionData> out;
    for (const QString& m : messages)
        out.append(CollectFromMessage(m, areUserMessages));
    return out;
}

void MemoryCollector::SetConversationContext(const std::optional<ConversationContext>& context) {
    currentContext = context;
}

// Entries start with an access count of 1, so "HitRate" is 0 for an empty cache and at least 1
// otherwise: counts of 1 and 3 give 2.
QHash<QString, double> MemoryCollector::GetCacheStats() const {
    double accesses = 0;
    for (const auto& [key, entry] : analysisCache)
        accesses += entry.AccessCount;
    return {
        {QStringLiteral("CacheSize"), double(analysisCache.size())},
        {QStringLiteral("CacheLimit"), double(config.CacheSize)},
        {QStringLiteral("HitRate"), analysisCache.isEmpty() ? 0.0 : accesses / double(analysisCache.size())}};
}

void MemoryCollector::ClearCache() {
    analysisCache.clear();
    if (config.EnableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("已清除所有缓存");
}

// Removes expired entries, least used first, and no more than the excess over the limit. With 105
// entries, a limit of 100 and 8 expired, the 5 least used of those 8 go.
void MemoryCollector::CleanupCache() {
    const QDateTime now = MemoryText::Now();
    std::vector<std::pair<int, QString>> stale;
    // Keys are gathered first and removed later, so the map is not changed while it is being
    // walked.
    for (const auto& [key, entry] : analysisCache)
        if (double(entry.Timestamp.msecsTo(now)) / 60000.0 > double(config.CacheTTLMinutes))
            stale.emplace_back(entry.AccessCount, key);
    std::stable_sort(stale.begin(), stale.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    const qsizetype excess = std::max<qsizetype>(analysisCache.size() - config.CacheSize, 0);
    qsizetype removed = 0;
    for (const auto& [count, key] : stale) {
        if (removed >= excess)
            break;
        analysisCache.remove(key);
        ++removed;
    }
    if (config.EnableDebugLog && removed > 0)
        qCInfo(lcApp).noquote()
            << QStringLiteral("清理了%1个缓存项，剩余: %2").arg(removed).arg(analysisCache.size());
}

// Works without the word tables and the cache. If even this throws, the second handler returns the
// bare message with importance 0.3 and neutral sentiment, so the caller still gets a result.
MemoryCollectionData MemoryCollector::ApplyFallbackAnalysis(const QString& message) const {
    try {
        MemoryCollectionData data(message);
        data.importance = 0.5f;
        for (const QString& word : ExtractBasicKeywords(message)) {
            MemoryTag tag(word, MemoryTagType::Custom);
            tag.weight = 0.2f;
            data.tags.insert(word, tag);
        }
        data.sentiments.insert(QStringLiteral("overall"),
                               EnhancedSentimentAnalyzer::AnalyzeWithContext(message).OverallScore);
        return data;
    } catch (const std::exception& e) {
        if (config.EnableDebugLog)
            qCWarning(lcApp).noquote()
                << QStringLiteral("降级分析也失败，返回空数据: ") + QString::fromUtf8(e.what());
        MemoryCollectionData data(message);
        data.importance = 0.3f;
        data.sentiments.insert(QStringLiteral("overall"), 0.0f);
        return data;
    }
}

// Tries lengths 2 to 4 at each position. The limit is tested only between positions, so one
// position can overshoot it and the last line trims: 我喜欢音乐 collects six pieces and returns 我喜,
// 我喜欢, 我喜欢音, 喜欢 and 喜欢音.
QStringList ExtractBasicKeywords(const QString& message) {
    QStringList out;
    for (qsizetype i = 0; i + 1 < message.size() && out.size() < 5; ++i)
        for (qsizetype len = 2; len <= 4 && i + len <= message.size(); ++len) {
            const QString piece = message.mid(i, len);
            if (EnhancedChineseNLP::IsAllChinese(piece) && !out.contains(piece))
                out.append(piece);
        }
    return out.mid(0, 5);
}

} // namespace DeepSeek
