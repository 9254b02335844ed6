/*
 * Builds a short paragraph about the user from the strongest tags and the newest memories, and
 * appends it to a system prompt. ApplyMemoryToPrompt looks in the prompt cache first, then has
 * BuildSmartMemoryContext assemble the paragraph, then stores the finished prompt. The style hint
 * and the topic list both rest on NewestIndices, so they describe the same five messages. The
 * cache is a plain member without a lock, so calls to ApplyMemoryToPrompt on one object must not
 * overlap.
 */
#include "memory/MemoryApplier.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include <cmath>

namespace DeepSeek {

namespace {

// Strength comes from the size of the sentiment, while its sign is expressed by the caller's
// prefix, written once at the front. With 喜欢 and sentiments 0.8, 0.5 and 0.35 for A, B and C the
// result is 喜欢极其A、非常B、C.
QString FormatTags(const QList<MemoryTag>& tags, const QString& prefix) {
    QStringList parts;
    for (const MemoryTag& t : tags) {
        const float s = std::abs(t.sentiment);
        parts.append((s > 0.7f   ? QStringLiteral("极其")
                      : s > 0.4f ? QStringLiteral("非常")
                                 : QString()) +
                     t.tagName);
    }
    return prefix + parts.join(QStringLiteral("、"));
}

} // namespace

std::vector<qsizetype> MemoryApplier::NewestIndices(const UserMemoryProfile& profile, int count) {
    // One pass that keeps the `count` newest positions in order: the same as a stable sort by
    // descending time cut to `count`, without copying or sorting the whole list.
    const QList<MemoryVector>& all = profile.memoryVectors;
    std::vector<qsizetype> best;
    // Also protects the loop: with a count of 0 the list would look full while empty, and
    // best.back() would have no element to read.
    if (count <= 0)
        return best;
    // One extra place, because a new entry goes in before the oldest is dropped.
    best.reserve(size_t(count) + 1);
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QDateTime& t = all[i].timestamp;
        // The strict comparison lets the earlier position win a tie. For times 5, 9, 5, 7 and a
        // count of 2, position 2 is skipped, position 3 pushes out position 0, and the result is
        // 1, 3.
        if (best.size() == size_t(count) && !(t > all[best.back()].timestamp))
            continue;
        auto at = best.end();
        while (at != best.begin() && t > all[*(at - 1)].timestamp)
            --at;
        best.insert(at, i);
        if (best.size() > size_t(count))
            best.pop_back();
    }
    return best;
}

// Copies the memories out, for callers that need them apart from the profile; code that just reads
// can use the positions.
QList<MemoryVector> MemoryApplier::Newest(const UserMemoryProfile& profile, int count) {
    QList<MemoryVector> out;
    for (const qsizetype i : NewestIndices(profile, count))
        out.append(profile.memoryVectors[i]);
    return out;
}

QString MemoryApplier::ApplyMemoryToPrompt(const QString& basePrompt, const UserMemoryProfile* userProfile) {
    if (!userProfile || basePrompt.isEmpty())
        return basePrompt;
    try {
        QString key;
        const double now = MemoryText::ScaledTime();
        if (config.enableCaching) {
            // The last-interaction ticks make a new interaction miss the old entry. A profile edit
            // that leaves that time unchanged still gets the cached prompt until it expires.
            key = basePrompt + QLatin1Char('_') + userProfile->userId + QLatin1Char('_') +
                  QString::number(MemoryText::Ticks(userProfile->lastInteraction));
            const auto hit = promptCache.constFind(key);
            // Age runs from when the prompt was built, as a hit does not renew the timestamp. An
            // expired entry is rebuilt and overwritten below under the same key.
            if (hit != promptCache.cend() && double(config.cacheExpirySeconds) > now - double(hit->timestamp))
                return hit->content;
        }
        const QString paragraph = BuildSmartMemoryContext(*userProfile);
        if (paragraph.isEmpty())
            return basePrompt;
        const QString result = basePrompt + QStringLiteral("\n\n") + paragraph;
        if (config.enableCaching) {
            promptCache.insert(key, CachedPrompt{result, float(now), key});
            // Passing cacheSize starts a sweep for expired entries; entries still in date stay,
            // even if the cache remains above that size.
            if (promptCache.size() > config.cacheSize)
                CleanupOldCache();
        }
        qCInfo(lcApp).noquote() << QStringLiteral("增强的系统提示词长度: %1").arg(result.size());
        return result;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("应用记忆到提示词时发生错误: ") +
                                           QString::fromUtf8(e.what());
        return basePrompt;
    }
}

void MemoryApplier::CleanupOldCache() {
    const double now = MemoryText::ScaledTime();
    // Both caches can share this loop because CachedQuery is an alias of CachedPrompt. erase()
    // returns the next iterator, so the loop header must not advance it again.
    for (auto* cache : {&promptCache, &queryCache})
        for (auto it = cache->begin(); it != cache->end();)
            it = now - double(it->timestamp) > double(config.cacheExpirySeconds) ? cache->erase(it)
                                                                                 : std::next(it);
}

// Reads the settings and the given profile but leaves the caches alone, which lets the
// asynchronous step run it on a worker with its own MemoryApplier.
QString MemoryApplier::BuildSmartMemoryContext(const UserMemoryProfile& profile) const {
    QList<MemoryTag> top = profile.GetRelevantTags(config.maxTagsInContext);
    // Re-ranks the candidates by weight times strength of feeling, so dislikes compete equally
    // with likes: weight 2 at -0.6 gives 1.2 and goes ahead of weight 3 at 0.3, which gives 0.9.
    std::stable_sort(top.begin(), top.end(), [](const MemoryTag& a, const MemoryTag& b) {
        return a.weight * std::abs(a.sentiment) > b.weight * std::abs(b.sentiment);
    });
    top = top.mid(0, 5);
    QString text;
    if (!top.isEmpty()) {
        text += QStringLiteral("## 用户核心画像\n");
        QList<MemoryTag> liked, disliked, plain;
        // Both bounds are strict, so a sentiment of exactly 0.3f or -0.3f is listed as a plain
        // trait.
        for (const MemoryTag& t : top)
            (t.sentiment > 0.3f ? liked : t.sentiment < -0.3f ? disliked : plain).append(t);
        if (!liked.isEmpty())
            text +=
                QStringLiteral("强烈偏好: ") + FormatTags(liked, QStringLiteral("喜欢")) + QLatin1Char('\n');
        if (!disliked.isEmpty())
            text += QStringLiteral("强烈反感: ") + FormatTags(disliked, QStringLiteral("不喜欢")) +
                    QLatin1Char('\n');
        if (!plain.isEmpty())
            text +=
                QStringLiteral("显著特征: ") + FormatTags(plain, QStringLiteral("具备")) + QLatin1Char('\n');
    }
    text += QStringLiteral("\n## 对话风格建议\n");
    text += AnalyzeConversationPattern(profile) + QLatin1Char('\n');
    const QStringList topics = ExtractRecentTopics(profile);
    if (!topics.isEmpty())
        text += QStringLiteral("\n## 最近话题关联\n可以关联的话题: ") + topics.join(QStringLiteral("、")) +
                QLatin1Char('\n');
    // The cut takes from the end, so recent topics go first and the tag portrait last. The dots
    // come on top of the limit: a limit of 200 can give 203 units.
    if (text.size() > config.maxContextLength)
        return Platform::Text::Cut(text, config.maxContextLength) + QStringLiteral("...");
    return text;
}

QString MemoryApplier::AnalyzeConversationPattern(const UserMemoryProfile& profile) const {
    // Fewer than three memories say too little about style, and this return also keeps the mean
    // below from dividing by zero.
    if (profile.memoryVectors.size() < 3)
        return QStringLiteral("建议保持自然、友好的对话风格");
    const std::vector<qsizetype> recent = NewestIndices(profile, 5);
    double total = 0;
    for (const qsizetype i : recent)
        total += double(profile.memoryVectors[i].content.size());
    const float mean = float(total / double(recent.size()));
    // A mean of exactly 100 falls into the middle group and exactly 50 into the brief one. Lengths
    // 40, 60 and 80 average 60, which gives the balanced advice.
    if (mean > 100)
        return QStringLiteral("用户倾向于详细表达，可以进行深入讨论");
    if (mean > 50)
        return QStringLiteral("用户回复适中，保持平衡的互动深度");
    return QStringLiteral("用户倾向于简洁回复，注意不要过于详细");
}

QStringList MemoryApplier::ExtractRecentTopics(const UserMemoryProfile& profile) const {
    QStringList topics;
    for (const qsizetype i : NewestIndices(profile, 5))
        for (const QString& t : profile.memoryVectors[i].tags)
            if (!topics.contains(t))
                topics.append(t);
    // Tags were gathered newest memory first, so the three kept are the most recently used
    // distinct ones; mid() accepts a shorter list.
    return topics.mid(0, 3);
}

} // namespace DeepSeek
