/*
 * Builds the memory records and ages their weights. Constructors and updates stamp records through
 * MemoryText::Now, so a fixed time on the thread applies to them too. A context update runs the
 * plain weight update first, then adjusts its own context weights and topics.
 */
#include "memory/MemoryTypes.h"
#include "memory/MemoryText.h"
#include <algorithm>
#include <cmath>

namespace DeepSeek {

QString TagTypeName(MemoryTagType type) {
    // Must stay in the order of the enum, whose integer value is the index. A value outside it
    // comes back as its number, such as "12".
    static const char* const names[] = {"Preference",  "Emotion",  "Topic",   "Activity", "Relationship",
                                        "Personality", "Interest", "Dislike", "Custom"};
    const int i = int(type);
    return i >= 0 && i < 9 ? QString::fromLatin1(names[i]) : QString::number(i);
}

MemoryTag::MemoryTag(const QString& name, MemoryTagType type)
    : tagName(name)
    , tagType(type)
    , lastUpdate(MemoryText::Now()) {}

void MemoryTag::UpdateWeight(float newSentiment, float decayFactor) {
    const QDateTime now = MemoryText::Now();
    // Whole days, truncated toward zero; a clock set back decays nothing.
    const qint64 days = std::max<qint64>(0, lastUpdate.msecsTo(now) / 86400000);
    // Under a full day d is 1, so the sentiment stays as it was and only the weight grows. After
    // two days at 0.95, d is 0.9025: a weight of 0.5 with new sentiment 0.8 becomes 0.45125 + 0.08
    // = 0.53125.
    const float d = std::pow(decayFactor, float(days));
    sentiment = d * sentiment + (1 - d) * newSentiment;
    weight = std::clamp(d * weight + 0.1f * std::abs(newSentiment), 0.0f, 1.0f);
    ++frequency;
    lastUpdate = now;
}

void EnhancedMemoryTag::UpdateWithContext(const QString& context, float contextWeight, const QString& topic) {
    // Passing the tag's own sentiment leaves it unchanged while the weight still decays and grows.
    UpdateWeight(sentiment, 0.95f);
    // A moving average that starts from 0: two updates with weight 1 give 0.1, then 0.19.
    contextWeights.insert(context, 0.9f * contextWeights.value(context, 0.0f) + 0.1f * contextWeight);
    if (!topic.isEmpty() && !associatedTopics.contains(topic)) {
        associatedTopics.append(topic);
        // Topics leave in the order they were added; naming one again does not renew its place.
        if (associatedTopics.size() > 10)
            associatedTopics.removeFirst();
    }
}

float EnhancedMemoryTag::GetContextWeight(const QString& context) const {
    return contextWeights.value(context, 0.0f);
}

MemoryVector::MemoryVector(const QString& content, const QList<float>& vector, const QStringList& tags)
    : content(content)
    , vector(vector)
    , tags(tags)
    , timestamp(MemoryText::Now()) {}

} // namespace DeepSeek
