#include "memory/ProfileStore.h"
#include "memory/MemoryText.h"
#include "platform/Json.h"

namespace DeepSeek {
namespace {

struct SerializableTag {
    QString tagName;
    int tagType = int(MemoryTagType::Custom);
    float weight = 0.1f;
    int frequency = 1;
    QString lastUpdate;
    float sentiment = 0;
};
BOOST_DESCRIBE_STRUCT(SerializableTag, (), (tagName, tagType, weight, frequency, lastUpdate, sentiment))

struct StoredMemory {
    QString content;
    QList<float> vector;
    QStringList tags;
    float importance = 1;
    QString context;
    std::optional<QString> timestamp;
};
BOOST_DESCRIBE_STRUCT(StoredMemory, (), (content, vector, tags, importance, context, timestamp))

struct SerializableMemoryProfile {
    QString userId;
    QList<SerializableTag> tagList;
    QList<StoredMemory> memoryVectors;
    QString lastInteraction;
    int totalInteractions = 0;
};
BOOST_DESCRIBE_STRUCT(SerializableMemoryProfile, (),
                      (userId, tagList, memoryVectors, lastInteraction, totalInteractions))

/// The stored time, or now with a warning when it does not parse.
QDateTime TimeOrNow(const QString& text, const QString& what, QStringList& warnings) {
    const QDateTime parsed = MemoryText::ParseDateTime(text);
    if (parsed.isValid())
        return parsed;
    warnings.append(what + QStringLiteral(" 的时间无法解析: ") + text);
    return MemoryText::Now();
}

} // namespace

QByteArray ProfileStore::ToJson(const UserMemoryProfile& profile) {
    SerializableMemoryProfile record;
    record.userId = profile.userId;
    record.tagList.reserve(profile.tags.size());
    for (const auto& [name, tag] : profile.tags)
        record.tagList.append({tag.tagName, int(tag.tagType), tag.weight, tag.frequency,
                               MemoryText::DateTimeText(tag.lastUpdate), tag.sentiment});
    record.memoryVectors.reserve(profile.memoryVectors.size());
    const QDateTime earliest = MemoryText::Earliest();
    for (const MemoryVector& m : profile.memoryVectors)
        record.memoryVectors.append(
            {m.content, m.vector, m.tags, m.importance, m.context,
             // A memory read without a time stays timeless, so that it stays the oldest.
             m.timestamp == earliest ? std::nullopt : std::optional(MemoryText::DateTimeText(m.timestamp))});
    record.lastInteraction = MemoryText::DateTimeText(profile.lastInteraction);
    record.totalInteractions = profile.totalInteractions;
    return Platform::Json::ToJson(record, true);
}

ProfileStore::Loaded ProfileStore::FromJson(const QByteArray& text) {
    Loaded out;
    SerializableMemoryProfile record;
    if (!Platform::Json::FromJson(text, record, &out.error))
        return out;
    auto profile = std::make_unique<SmartMemoryProfile>(
        record.userId.isEmpty() ? QStringLiteral("default_user") : record.userId);
    for (const SerializableTag& s : record.tagList) {
        MemoryTag tag(s.tagName, MemoryTagType(s.tagType));
        tag.weight = s.weight;
        tag.frequency = s.frequency;
        tag.sentiment = s.sentiment;
        tag.lastUpdate = TimeOrNow(s.lastUpdate, s.tagName, out.warnings);
        profile->tags.insert(s.tagName, tag);
    }
    profile->memoryVectors.reserve(record.memoryVectors.size());
    for (StoredMemory& s : record.memoryVectors) {
        MemoryVector m;
        m.content = std::move(s.content);
        m.vector = std::move(s.vector);
        m.tags = std::move(s.tags);
        m.importance = s.importance;
        m.context = std::move(s.context);
        const QDateTime when = s.timestamp ? MemoryText::ParseDateTime(*s.timestamp) : QDateTime();
        m.timestamp = when.isValid() ? when : MemoryText::Earliest();
        profile->memoryVectors.append(std::move(m));
    }
    profile->lastInteraction =
        TimeOrNow(record.lastInteraction, QStringLiteral("lastInteraction"), out.warnings);
    profile->totalInteractions = record.totalInteractions;
    out.profile = std::move(profile);
    return out;
}

} // namespace DeepSeek
