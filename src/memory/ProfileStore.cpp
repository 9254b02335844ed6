/*
 * Turns a profile into its JSON record and back. Writing streams the record member by member and
 * takes an unchanged memory's text from the writer's cache. Reading fills plain structs first,
 * whose members bear the same names as the keys written by hand in Write, and then moves their
 * contents into a new profile. Times travel as text, and each direction has its own rule for a
 * missing one.
 */
#include "memory/ProfileStore.h"
#include "memory/MemoryText.h"
#include "platform/Json.h"
#include <cstring>

namespace DeepSeek {
namespace {

// A tag as the record holds it: the type as its integer, the time as text. The initial values
// remain for any member that is not assigned.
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

/// The stored time, or now with a warning when it does not parse. The warning names the
/// field by its place, never by a tag's name or the stored text: both may be the user's words.
QDateTime TimeOrNow(const QString& text, const QString& what, QStringList& warnings) {
    const QDateTime parsed = MemoryText::ParseDateTime(text);
    if (parsed.isValid())
        return parsed;
    warnings.append(what + QStringLiteral(" 的时间无法解析，改用当前时间"));
    return MemoryText::Now();
}

/// One memory as the record holds it.
StoredMemory Stored(const MemoryVector& m) {
    // A memory read without a time stays timeless, so that it stays the oldest.
    return {m.content,
            m.vector,
            m.tags,
            m.importance,
            m.context,
            m.timestamp == MemoryText::Earliest() ? std::nullopt
                                                  : std::optional(MemoryText::DateTimeText(m.timestamp))};
}

/// The memory object, pretty-printed as it stands inside the record's memory list: written
/// by a writer that sits at that depth, and taken out of what it wrote.
QByteArray MemoryJson(const MemoryVector& m) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer, nullptr, Platform::Json::LEVEL_DEPTH);
    w.SetIndent(' ', 4);
    // The outer object, key and list only bring the writer to the right depth. They are never
    // closed, since just the text from `start` on is returned.
    w.StartObject();
    w.Key("memoryVectors");
    w.StartArray();
    // The first value of a list comes after a line break and its indent.
    const size_t start = buffer.GetSize() + 1 + 8;
    // The 8 in `start` is two open levels, object and list, at 4 spaces each, so it must change
    // along with the indent or the nesting.
    Platform::Json::Write(w, Stored(m));
    return QByteArray(buffer.GetString() + start, qsizetype(buffer.GetSize() - start));
}

// Compares the vector by address and size, not by its numbers, which keeps the check cheap. An
// equal vector at another address counts as changed, and the memory is merely written anew.
bool SameMemory(const MemoryVector& a, const MemoryVector& b) {
    return a.vector.constData() == b.vector.constData() && a.vector.size() == b.vector.size() &&
           a.importance == b.importance && a.timestamp == b.timestamp && a.content == b.content &&
           a.tags == b.tags && a.context == b.context;
}

} // namespace

// A fresh writer starts with an empty cache, so every memory is serialized here.
QByteArray ProfileStore::ToJson(const UserMemoryProfile& profile) {
    return RecordWriter().Write(profile);
}

QByteArray ProfileStore::RecordWriter::Write(const UserMemoryProfile& profile) {
    using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;
    rapidjson::StringBuffer buffer;
    // The size of the last record is a good guess for this one and saves regrowing the buffer; it
    // is 0 on the first write.
    buffer.Reserve(size_t(lastSize));
    Writer w(buffer, nullptr, Platform::Json::LEVEL_DEPTH);
    w.SetIndent(' ', 4);
    w.StartObject();
    w.Key("userId");
    Platform::Json::Write(w, profile.userId);
    w.Key("tagList");
    w.StartArray();
    for (const auto& [name, tag] : profile.tags)
        Platform::Json::Write(w, SerializableTag{tag.tagName, int(tag.tagType), tag.weight, tag.frequency,
                                                 MemoryText::DateTimeText(tag.lastUpdate), tag.sentiment});
    w.EndArray();
    w.Key("memoryVectors");
    w.StartArray();
    // Built from this profile's memories alone and swapped in afterwards, so texts of removed
    // memories don't pile up. The memory copy in each entry shares the vector's data, so that
    // address can't pass to another vector while it serves as the key.
    QHash<const float*, Written> kept;
    kept.reserve(profile.memoryVectors.size());
    for (const MemoryVector& m : profile.memoryVectors) {
        QByteArray json;
        // A memory with an empty vector gets no id, so it bypasses the cache and is written each
        // time. Two memories sharing one vector share an id; SameMemory tells them apart, and the
        // later one keeps the slot.
        const float* id = m.vector.isEmpty() ? nullptr : m.vector.constData();
        if (const auto hit = written.constFind(id); id && hit != written.cend() && SameMemory(hit->memory, m))
            json = hit->json;
        else
            json = MemoryJson(m);
        if (id)
            kept.insert(id, Written{m, json});
        // The empty raw value also makes the writer count one list element. Without that count,
        // the next memory would get no comma, because the text itself is copied into the buffer
        // behind the writer's back.
        w.RawValue("", 0, rapidjson::kObjectType); // the separator and indent before it
        std::memcpy(buffer.Push(size_t(json.size())), json.constData(), size_t(json.size()));
    }
    written = std::move(kept);
    w.EndArray();
    w.Key("lastInteraction");
    Platform::Json::Write(w, MemoryText::DateTimeText(profile.lastInteraction));
    w.Key("totalInteractions");
    Platform::Json::Write(w, profile.totalInteractions);
    w.EndObject();
    lastSize = qsizetype(buffer.GetSize());
    return QByteArray(buffer.GetString(), lastSize);
}

ProfileStore::Loaded ProfileStore::FromJson(const QByteArray& text) {
    Loaded out;
    SerializableMemoryProfile record;
    const auto outcome = Platform::Json::ReadRecord(text, record, &out.error);
    // Text that isn't JSON leaves `profile` null, which the caller must check. The wrong-kind
    // outcome goes on and yields a profile along with `damaged`.
    if (outcome == Platform::Json::Outcome::NotJson)
        return out;
    out.damaged = outcome == Platform::Json::Outcome::WrongKind;
    auto profile = std::make_unique<SmartMemoryProfile>(
        record.userId.isEmpty() ? QStringLiteral("default_user") : record.userId);
    int place = 0;
    for (const SerializableTag& s : record.tagList) {
        // Counts from 1, so a bad time in the third tag is reported as 第3个标签.
        ++place;
        MemoryTag tag(s.tagName, MemoryTagType(s.tagType));
        tag.weight = s.weight;
        tag.frequency = s.frequency;
        tag.sentiment = s.sentiment;
        tag.lastUpdate = TimeOrNow(s.lastUpdate, QStringLiteral("第%1个标签").arg(place), out.warnings);
        profile->tags.insert(s.tagName, tag);
    }
    profile->memoryVectors.reserve(record.memoryVectors.size());
    // The loop variable is not const because its strings and lists are moved out; the record's
    // memories are spent afterwards.
    for (StoredMemory& s : record.memoryVectors) {
        MemoryVector m;
        m.content = std::move(s.content);
        m.vector = std::move(s.vector);
        m.tags = std::move(s.tags);
        m.importance = s.importance;
        m.context = std::move(s.context);
        // A missing time and an unreadable one both become Earliest, without a warning. Stored
        // writes Earliest as no time, so the memory remains timeless through later saves.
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
