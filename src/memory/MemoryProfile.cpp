/*
 * Keeps one user's tags and memory vectors, ranks them for retrieval and bounds how many are held.
 * The base class removes a single memory whenever an append passes its cap, while the derived
 * class lets tags and memories run a fifth over their caps and then trims each in one batch, so
 * its sorts run rarely. Tags are ranked by weight times frequency both when returned and when
 * trimmed, so the first to be dropped are those that would be returned last. Memories are
 * retrieved by similarity alone but dropped by importance, which the derived class also decays
 * with age.
 */
#include "memory/MemoryProfile.h"
#include "memory/MemoryText.h"
#include "platform/Log.h"
#include <algorithm>
#include <cmath>
#include <numeric>

namespace DeepSeek {

UserMemoryProfile::UserMemoryProfile(const QString& userId)
    : userId(userId)
    , lastInteraction(MemoryText::Now()) {}

void UserMemoryProfile::AddOrUpdateTag(const QString& tagName, MemoryTagType tagType, float sentiment) {
    MemoryTag* tag = tags.find(tagName);
    if (!tag)
        tag = &tags.insert(tagName, MemoryTag(tagName, tagType));
    // Runs for a new tag as well, so a first mention already counts through the same update as
    // later ones.
    tag->UpdateWeight(sentiment, 0.95f);
}

void UserMemoryProfile::AddMemoryVector(const MemoryVector& vector) {
    memoryVectors.append(vector);
    if (memoryVectors.size() <= 1000)
        return;
    // One append can exceed the cap by one at most, so a single linear pass replaces a sort. The
    // memory just added competes too and goes at once if it is the least important.
    qsizetype weakest = 0;
    for (qsizetype i = 1; i < memoryVectors.size(); ++i) {
        const MemoryVector& a = memoryVectors[i];
        const MemoryVector& b = memoryVectors[weakest];
        if (a.importance < b.importance || (a.importance == b.importance && a.timestamp < b.timestamp))
            weakest = i;
    }
    memoryVectors.removeAt(weakest);
}

QList<MemoryTag> UserMemoryProfile::GetRelevantTags(int maxCount) const {
    QList<MemoryTag> all;
    all.reserve(tags.size());
    for (const auto& [name, tag] : tags)
        all.append(tag);
    // The frequency can outweigh the weight: 0.5 seen 6 times scores 3.0 and comes before 0.9 seen
    // 3 times, which scores 2.7.
    std::stable_sort(all.begin(), all.end(), [](const MemoryTag& a, const MemoryTag& b) {
        return a.weight * float(a.frequency) > b.weight * float(b.frequency);
    });
    // QList::mid takes a negative length as "to the end", so without the clamp a negative maxCount
    // would return every tag.
    return all.mid(0, std::max(0, maxCount));
}

QList<MemoryVector> UserMemoryProfile::GetRelevantMemories(const QList<float>& queryVector,
                                                           int maxCount) const {
    if (queryVector.isEmpty() || memoryVectors.isEmpty())
        return {};
    // Sorts scores with indices, so only the memories that are returned get copied.
    std::vector<std::pair<float, qsizetype>> ranked;
    ranked.reserve(size_t(memoryVectors.size()));
    for (qsizetype i = 0; i < memoryVectors.size(); ++i)
        ranked.emplace_back(CosineSimilarity(memoryVectors[i].vector, queryVector), i);
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<MemoryVector> out;
    for (const auto& [similarity, i] : ranked) {
        // Tested before the append, so a maxCount of zero or less gives an empty list. There is no
        // similarity threshold: unrelated memories fill the list when better ones run out.
        if (out.size() >= maxCount)
            break;
        out.append(memoryVectors[i]);
    }
    return out;
}

float UserMemoryProfile::CosineSimilarity(const QList<float>& a, const QList<float>& b) {
    if (a.size() != b.size() || a.isEmpty())
        return 0;
    float dot = 0, na = 0, nb = 0;
    for (qsizetype i = 0; i < a.size(); ++i) {
        dot += a[i] * b[i];
        na += a[i] * a[i];
        nb += b[i] * b[i];
    }
    // A zero vector would give 0/0, and a NaN score would break the ordering the sort in
    // GetRelevantMemories relies on.
    if (na == 0 || nb == 0)
        return 0;
    return dot / (std::sqrt(nb) * std::sqrt(na));
}

void SmartMemoryProfile::AddOrUpdateTag(const QString& tagName, MemoryTagType tagType, float sentiment) {
    UserMemoryProfile::AddOrUpdateTag(tagName, tagType, sentiment);
    // Multiplying first matters in integer arithmetic: 500 * 6 / 5 is 600, while 6 / 5 alone is 1.
    // The 601st tag therefore triggers the removal of 101.
    if (tags.size() > MAX_TAGS * 6 / 5)
        CleanupTags();
}

void SmartMemoryProfile::CleanupTags() {
    std::vector<const MemoryTag*> order;
    order.reserve(size_t(tags.size()));
    for (const auto& [name, tag] : tags)
        order.push_back(&tag);
    std::stable_sort(order.begin(), order.end(), [](const MemoryTag* a, const MemoryTag* b) {
        const float x = a->weight * float(a->frequency), y = b->weight * float(b->frequency);
        return x < y || (x == y && a->lastUpdate < b->lastUpdate);
    });
    const qsizetype excess = tags.size() - MAX_TAGS;
    // The names are copied out first because the pointers in `order` lead into the map that the
    // removals change.
    QStringList doomed;
    for (qsizetype i = 0; i < excess; ++i)
        doomed.append(order[size_t(i)]->tagName);
    for (const QString& name : doomed)
        tags.remove(name);
    qCInfo(lcApp).noquote() << QStringLiteral("清理了%1个弱标签").arg(excess);
}

void SmartMemoryProfile::AddMemoryVector(const MemoryVector& vector) {
    // Appends directly: the base method would hold the list at 1,000, and the batch trim below
    // would never run.
    memoryVectors.append(vector);
    if (memoryVectors.size() > MAX_VECTORS * 6 / 5)
        CleanupOldMemories();
}

// Exponential decay with a 30-day constant: the factor is 1 at age zero, about 0.37 after 30 days
// and 0.14 after 60. A timestamp later than `nowMs` gives a factor above 1.
float SmartMemoryProfile::CalculateTimeDecay(qint64 timestampMs, qint64 nowMs) {
    const double ageDays = double(nowMs - timestampMs) / 86400000.0;
    return float(std::exp(-ageDays / 30.0));
}

void SmartMemoryProfile::CleanupOldMemories() {
    const qsizetype excess = memoryVectors.size() - MAX_VECTORS;
    if (excess <= 0)
        return;
    // Local times turn into instants once each: that conversion is the costly part.
    const qint64 now = MemoryText::Now().toMSecsSinceEpoch();
    std::vector<std::pair<float, qsizetype>> scored;
    scored.reserve(size_t(memoryVectors.size()));
    for (qsizetype i = 0; i < memoryVectors.size(); ++i)
        scored.emplace_back(memoryVectors[i].importance *
                                CalculateTimeDecay(memoryVectors[i].timestamp.toMSecsSinceEpoch(), now),
                            i);
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    // Victims are marked by index rather than taken from the sorted list, so the survivors keep
    // their oldest-first order.
    std::vector<bool> drop(size_t(memoryVectors.size()), false);
    for (qsizetype i = 0; i < excess; ++i)
        drop[size_t(scored[size_t(i)].second)] = true;
    QList<MemoryVector> kept;
    kept.reserve(MAX_VECTORS);
    for (qsizetype i = 0; i < memoryVectors.size(); ++i)
        if (!drop[size_t(i)])
            kept.append(std::move(memoryVectors[i]));
    memoryVectors = std::move(kept);
    qCInfo(lcApp).noquote() << QStringLiteral("清理了%1个低价值记忆").arg(excess);
}

} // namespace DeepSeek
