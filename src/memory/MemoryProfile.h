#pragma once
#include "memory/MemoryTypes.h"

namespace DeepSeek {

/// The user's tags by exact name (insertion order) and memories (oldest first).
class UserMemoryProfile {
public:
    QString userId;
    Platform::OrderedMap<QString, MemoryTag> tags;
    QList<MemoryVector> memoryVectors;
    QDateTime lastInteraction;
    int totalInteractions = 0;

    explicit UserMemoryProfile(const QString& userId = QStringLiteral("default_user"));
    virtual ~UserMemoryProfile() = default;

    /// Adds the tag when new (an existing tag keeps its kind), then updates it.
    virtual void AddOrUpdateTag(const QString& tagName, MemoryTagType tagType, float sentiment);
    /// Appends; above 1,000 memories the least important (earliest on ties) goes.
    virtual void AddMemoryVector(const MemoryVector& vector);

    /// Tags by descending weight x frequency (ties in map order), at most `maxCount`.
    QList<MemoryTag> GetRelevantTags(int maxCount) const;
    /// Memories by descending cosine similarity to `queryVector` (ties in list order).
    QList<MemoryVector> GetRelevantMemories(const QList<float>& queryVector, int maxCount) const;

    static float CosineSimilarity(const QList<float>& a, const QList<float>& b);
};

/// The profile the engine holds: caps on tags and memories.
class SmartMemoryProfile : public UserMemoryProfile {
public:
    static constexpr int MAX_VECTORS = 1000;
    static constexpr int MAX_TAGS = 500;

    using UserMemoryProfile::UserMemoryProfile;

    /// Above 600 tags, the weakest by weight x frequency (ties: oldest update) go until 500 remain.
    void AddOrUpdateTag(const QString& tagName, MemoryTagType tagType, float sentiment) override;
    /// Above 1,200 memories, those of lowest decayed importance go until 1,000 remain.
    void AddMemoryVector(const MemoryVector& vector) override;

private:
    static float CalculateTimeDecay(qint64 timestampMs, qint64 nowMs);
    void CleanupOldMemories();
    void CleanupTags();
};

} // namespace DeepSeek
