/*
 * Turns one user profile and the current query into four separate text blocks, from the query's
 * nearest memories to lasting traits. BuildLayeredContext runs the four builders in turn, and they
 * pass nothing to each other, so one empty block does not affect the rest. The first layer needs
 * the running memory engine, while the others work from the profile alone. The short-term layer
 * shares its choice of newest memories with MemoryApplier. No state is kept between calls.
 */
#include "memory/ContextManager.h"
#include "memory/MemoryApplier.h"
#include "memory/MemorySystem.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include <algorithm>

namespace DeepSeek {

namespace {

const QString JOIN = QStringLiteral("、");

/// Names in order of first appearance, without repeats, at most `max`.
QStringList Distinct(const QStringList& names, int max) {
    // The cap and the repeat check act together, so the earliest names win: a, b, b, c, d with a
    // max of 3 gives a, b, c.
    QStringList out;
    for (const QString& n : names)
        if (out.size() < max && !out.contains(n))
            out.append(n);
    return out;
}

} // namespace

Platform::OrderedMap<ContextManager::ContextLayer, QString>
ContextManager::BuildLayeredContext(const UserMemoryProfile& profile, const QString& currentQuery) const {
    Platform::OrderedMap<ContextLayer, QString> layers;
    // An entry is inserted even when its text is empty, so callers find four keys and must test
    // the text itself.
    layers.insert(ContextLayer::Immediate, BuildImmediateContext(profile, currentQuery));
    layers.insert(ContextLayer::ShortTerm, BuildShortTermContext(profile));
    layers.insert(ContextLayer::MediumTerm, BuildMediumTermContext(profile));
    layers.insert(ContextLayer::LongTerm, BuildLongTermContext(profile));
    return layers;
}

QString ContextManager::BuildImmediateContext(const UserMemoryProfile& profile, const QString& query) const {
    QString text;
    try {
        MemorySystem* engine = MemorySystem::Instance();
        // A missing engine and a query that yields no vector end the same way, as an empty layer.
        const std::optional<QList<float>> vector = engine ? engine->VectorizeText(query) : std::nullopt;
        if (!vector)
            return text;
        const QList<MemoryVector> similar = profile.GetRelevantMemories(*vector, 3);
        if (similar.isEmpty())
            return text;
        text += QStringLiteral("## 直接相关记忆\n");
        for (const MemoryVector& m : similar)
            text += QStringLiteral("- ") + m.content + QLatin1Char('\n');
    } catch (const std::exception& e) {
        qCWarning(lcApp).noquote() << QStringLiteral("构建即时上下文失败: ") + QString::fromUtf8(e.what());
    }
    return text;
}

QString ContextManager::BuildShortTermContext(const UserMemoryProfile& profile) const {
    const std::vector<qsizetype> recent = MemoryApplier::NewestIndices(profile, 5);
    if (recent.empty())
        return {};
    double total = 0;
    QStringList names;
    // The walk goes newest first, so Distinct below prefers the tags of the latest messages when
    // it cuts to three.
    for (const qsizetype i : recent) {
        const MemoryVector& m = profile.memoryVectors[i];
        total += double(m.content.size());
        names += m.tags;
    }
    QString text = QStringLiteral("## 近期对话模式\n");
    // The empty check above keeps the divisor from being zero. Lengths are UTF-16 units, shown
    // without decimals: 10, 20 and 31 average 20.33 and print as 20.
    text += Platform::Text::Format(u"平均回复长度: {0:F0}字符", total / double(recent.size())) +
            QLatin1Char('\n');
    const QStringList topics = Distinct(names, 3);
    if (!topics.isEmpty())
        text += QStringLiteral("最近关注话题: ") + topics.join(JOIN) + QLatin1Char('\n');
    return text;
}

QString ContextManager::BuildMediumTermContext(const UserMemoryProfile& profile) const {
    const qint64 now = MemoryText::Now().toMSecsSinceEpoch();
    // These pointers refer into the profile's own list, which must stay unchanged until the
    // counting is done.
    std::vector<const MemoryVector*> month;
    // Age is in fractional days. Exactly 30.0 still counts, and so does a timestamp in the future,
    // whose age is negative.
    for (const MemoryVector& m : profile.memoryVectors)
        if (double(now - m.timestamp.toMSecsSinceEpoch()) / 86400000.0 <= 30.0)
            month.push_back(&m);
    if (month.empty())
        return {};
    // Importance decides which ten memories get to vote on topics; the stable sort leaves equally
    // important ones in list order.
    std::stable_sort(month.begin(), month.end(), [](const MemoryVector* a, const MemoryVector* b) {
        return a->importance > b->importance;
    });
    month.resize(std::min<size_t>(month.size(), 10));
    // Counts with repetition; equal counts keep the order of first appearance.
    Platform::OrderedMap<QString, int> counts;
    for (const MemoryVector* m : month)
        for (const QString& t : m->tags)
            counts[t] += 1;
    std::vector<std::pair<QString, int>> ranked;
    for (const auto& [name, count] : counts)
        ranked.emplace_back(name, count);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The heading is written once a memory qualifies, so it stands alone when none of the chosen
    // ones has a tag.
    QString text = QStringLiteral("## 中期偏好分析\n");
    QStringList frequent;
    for (size_t i = 0; i < ranked.size() && i < 5; ++i)
        frequent.append(ranked[i].first);
    if (!frequent.isEmpty())
        text += QStringLiteral("频繁提及: ") + frequent.join(JOIN) + QLatin1Char('\n');
    return text;
}

QString ContextManager::BuildLongTermContext(const UserMemoryProfile& profile) const {
    // The limit of eight applies before the split by type, so tags of types not listed below use
    // up places without being printed.
    const QList<MemoryTag> strongest = profile.GetRelevantTags(8);
    if (strongest.isEmpty())
        return {};
    QString text = QStringLiteral("## 核心特征\n");
    const std::pair<MemoryTagType, const char*> lines[] = {{MemoryTagType::Preference, "偏好: "},
                                                           {MemoryTagType::Interest, "兴趣: "},
                                                           {MemoryTagType::Personality, "性格: "}};
    for (const auto& [type, label] : lines) {
        QStringList names;
        for (const MemoryTag& t : strongest)
            if (t.tagType == type)
                names.append(t.tagName);
        if (!names.isEmpty())
            text += QString::fromUtf8(label) + names.join(JOIN) + QLatin1Char('\n');
    }
    return text;
}

} // namespace DeepSeek
