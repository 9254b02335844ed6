#pragma once
#include "memory/MemoryProfile.h"
#include <QByteArray>
#include <memory>
#include <optional>

/// The stored JSON record of a profile: userId, tagList, memoryVectors, lastInteraction,
/// totalInteractions, pretty-printed in that order. Each memory carries its time as a last
/// member; one stored without it reads as year 1.
namespace DeepSeek::ProfileStore {

QByteArray ToJson(const UserMemoryProfile& profile);

/// What reading a stored text gave: the profile, or the reason it could not be read.
struct Loaded {
    std::unique_ptr<SmartMemoryProfile> profile;
    QString error;
    QStringList warnings; ///< fields that were repaired (a time that did not parse)
};
Loaded FromJson(const QByteArray& text);

} // namespace DeepSeek::ProfileStore
