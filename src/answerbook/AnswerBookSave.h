#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

namespace Backpack {

/// The answer book's save record. The empty record (null texts, zero numbers) is what the
/// readers give for anything they can't trust; it never passes the checksum.
struct AnswerBookSaveData {
    std::optional<QString> keywordConfigsJson;
    std::optional<QString> songChatConfigsJson;
    std::optional<QString> generalChatConfigJson;
    std::optional<QString> branchConfigsJson;
    std::optional<QString> bubbleHistoryJson; ///< empty when the history is off
    std::optional<QString> dataVersion;       ///< "3"; "1" for a record made from the older keys
    qint64 lastSaveTimestamp = 0;             ///< Unix seconds, UTC
    std::optional<QString> deviceId;
    quint32 crc32 = 0; ///< CRC-32 of the record's stream with this field 0
};

/// The record's MS-NRBF stream: texts equal to one already written become references to it.
QByteArray EncodeAnswerBookSave(const AnswerBookSaveData& data);
/// The record of a stream of exactly this record's shape; nothing (with the reason) otherwise.
std::optional<AnswerBookSaveData> DecodeAnswerBookSave(const QByteArray& stream, QString* error = nullptr);
/// The stream encoded once with `crc32` 0, its checksum computed over it and put in place:
/// the same bytes as stamping the record first and encoding it again. Sets `data.crc32`.
QByteArray EncodeStamped(AnswerBookSaveData& data);
/// CRC-32 of the stream of a copy with `crc32` 0.
quint32 CalculateCRC32(const AnswerBookSaveData& data);
/// The same with a null history besides: the checksum of records made before the history.
quint32 CalculateLegacyCRC32(const AnswerBookSaveData& data);
/// A version that reads as a number must be 1 to 3; one that doesn't must be null or empty.
bool IsVersionAccepted(const std::optional<QString>& version);

} // namespace Backpack
