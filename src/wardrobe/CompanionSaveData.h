#pragma once
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace Backpack {

/// One character's own companion time (kept in the save, listed in the diagnostics).
struct CharacterDurationData {
    QString characterId;
    QString characterName;
    float totalSeconds = 0;
    qint64 lastSelectedTimestamp = 0; ///< Unix seconds, UTC
    qint32 selectionCount = 0;
};

/// The companion clock's save. The empty record (all zero, version 0) is what every reader
/// gives when it finds nothing usable; it is never valid.
struct CompanionSaveData {
    float totalSeconds = 0;
    qint64 lastSaveTimestamp = 0; ///< Unix seconds, UTC
    qint32 dataVersion = 0;
    std::optional<QString> deviceId;
    quint32 crc32 = 0;
    qint64 firstDayTimestamp = 0; ///< local midnight of the first day, Unix seconds
    qint32 firstEquipFlags = 0;
    float sessionStartTime = 0;
    float lastQuitTime = 0;
    std::optional<QString> currentCharacterId;
    std::optional<std::vector<CharacterDurationData>> characterDurations;
    float currentCharacterSessionStart = 0;
};

/// The record's stream in the layout the checksums of stored saves are computed over.
QByteArray EncodeSaveData(const CompanionSaveData& data);
/// The record of a stream whose root is a save record; nothing (with the reason) otherwise.
std::optional<CompanionSaveData> DecodeSaveData(const QByteArray& stream, QString* error = nullptr);
/// The checksum: CRC-32 of the stream of a copy without the checksum and the character part.
quint32 CalculateCRC32(const CompanionSaveData& data);

} // namespace Backpack
