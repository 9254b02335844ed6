#pragma once
#include "memory/MemoryProfile.h"
#include <QByteArray>
#include <QHash>
#include <memory>
#include <optional>

/// The stored JSON record of a profile: userId, tagList, memoryVectors, lastInteraction,
/// totalInteractions, pretty-printed in that order. Each memory carries its time as a last
/// member; one stored without it reads as year 1.
namespace DeepSeek::ProfileStore {

QByteArray ToJson(const UserMemoryProfile& profile);

/// Writes the stored record as `ToJson` does, and keeps each memory's written text for the
/// next write. A kept text is reused only while the memory's fields are the very values it
/// was written from (its vector the same shared data, which no one can change in place while
/// this writer holds it), so a save at the cap writes anew only what changed.
class RecordWriter {
public:
    QByteArray Write(const UserMemoryProfile& profile);

private:
    struct Written {
        MemoryVector memory;
        QByteArray json; ///< the memory object as it stands inside the record
    };
    QHash<const float*, Written> written;
    qsizetype lastSize = 0;
};

/// What reading a stored text gave: the profile, or the reason it could not be read.
struct Loaded {
    std::unique_ptr<SmartMemoryProfile> profile;
    QString error;
    /// Members of the wrong kind: the profile holds what read, the text is to be set aside.
    bool damaged = false;
    QStringList warnings; ///< fields that were repaired (a time that did not parse)
};
Loaded FromJson(const QByteArray& text);

} // namespace DeepSeek::ProfileStore
