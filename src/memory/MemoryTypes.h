#pragma once
#include "platform/OrderedMap.h"
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

/// The records of the user's memory profile, read by the memory book as they stand.
namespace DeepSeek {

/// The kind of a memory tag, stored as its integer value.
enum class MemoryTagType {
    Preference,
    Emotion,
    Topic,
    Activity,
    Relationship,
    Personality,
    Interest,
    Dislike,
    Custom
};

/// The member name of a kind ("Interest"), as the reports write it.
QString TagTypeName(MemoryTagType type);

/// A weighted word or phrase that the user's messages brought up.
struct MemoryTag {
    QString tagName;
    MemoryTagType tagType = MemoryTagType::Custom;
    float weight = 0.1f; ///< 0 to 1
    int frequency = 1;
    QDateTime lastUpdate; ///< local time
    float sentiment = 0;

    MemoryTag() = default;
    MemoryTag(const QString& name, MemoryTagType type);

    /// Decays weight and sentiment by whole days since the last update (never by a negative
    /// count: a clock set back decays nothing), then adds the new sentiment's size.
    void UpdateWeight(float newSentiment, float decayFactor);
};

/// A tag that also keeps weights per context and up to ten associated topics.
struct EnhancedMemoryTag : MemoryTag {
    Platform::OrderedMap<QString, float> contextWeights;
    QStringList associatedTopics;

    using MemoryTag::MemoryTag;
    void UpdateWithContext(const QString& context, float contextWeight, const QString& topic);
    float GetContextWeight(const QString& context) const;
};

/// One remembered message with its 128-float text vector.
struct MemoryVector {
    QString content;
    QList<float> vector;
    QStringList tags;
    QDateTime timestamp; ///< local time; year 1 for a memory stored without one
    float importance = 1;
    QString context; ///< "user_input", "ai_response" or empty

    MemoryVector() = default;
    MemoryVector(const QString& content, const QList<float>& vector, const QStringList& tags = {});
};

} // namespace DeepSeek
