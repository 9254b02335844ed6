/*
 * Turns the answer book's save record into a binary object stream and back, and computes the
 * checksums that guard it. Encoding and decoding share one class description, whose member order
 * fixes the position of every value. A checksum is always taken over the encoded stream with the
 * checksum field at zero, so checking a record means encoding it again. Decoding only reads the
 * stored checksum; comparing it is left to the caller.
 */
#include "answerbook/AnswerBookSave.h"
#include "platform/Crypto.h"
#include "platform/Nrbf.h"
#include <QtEndian>

namespace Backpack {

namespace {

using namespace Platform::Nrbf;

// Texts past this size are no save of ours; the reader also checks every length against
// the bytes left, so nothing is allocated that the stream can't back.
constexpr qint32 MAX_TEXT_BYTES = 64 << 20;

MemberInfo S(const char* name) {
    return {QString::fromLatin1(name), BinaryType::String, {}, {}};
}
MemberInfo P(const char* name, PrimitiveType type) {
    return {QString::fromLatin1(name), BinaryType::Primitive, type, {}};
}

// The name stored inside the save keeps its original spelling for good.
const ClassInfo& SaveClass() {
    // EncodeAnswerBookSave lists its values in this order and DecodeAnswerBookSave reads them by
    // index, so a change here must be made in all three places.
    static const ClassInfo info{QStringLiteral("背包.AnswerBookManager+AnswerBookSaveData"),
                                SaveLibrary(),
                                {S("keywordConfigsJson"), S("songChatConfigsJson"),
                                 S("generalChatConfigJson"), S("branchConfigsJson"), S("bubbleHistoryJson"),
                                 S("dataVersion"), P("lastSaveTimestamp", PrimitiveType::Int64),
                                 S("deviceId"), P("crc32", PrimitiveType::UInt32)}};
    return info;
}

// An absent text is written as null, not as an empty string. The two must stay distinct through a
// round trip, or the recomputed checksum would differ.
Value Text(const std::optional<QString>& s) {
    return s ? Value::Text(*s) : Value::Null();
}
std::optional<QString> TextOf(const Value& v) {
    return v.kind == Value::Kind::String ? std::optional<QString>(v.text) : std::nullopt;
}

} // namespace

QByteArray EncodeAnswerBookSave(const AnswerBookSaveData& d) {
    static const auto info = std::make_shared<const ClassInfo>(SaveClass());
    ClassValue root{info,
                    {Text(d.keywordConfigsJson), Text(d.songChatConfigsJson), Text(d.generalChatConfigJson),
                     Text(d.branchConfigsJson), Text(d.bubbleHistoryJson), Text(d.dataVersion),
                     Value::Int64(d.lastSaveTimestamp), Text(d.deviceId), Value::UInt32(d.crc32)}};
    return Write(root, RepeatedText::Reference);
}

std::optional<AnswerBookSaveData> DecodeAnswerBookSave(const QByteArray& stream, QString* error) {
    const auto values = ReadFlat(stream, SaveClass(), MAX_TEXT_BYTES, error);
    if (!values)
        return std::nullopt;
    const auto& v = *values;
    AnswerBookSaveData d;
    d.keywordConfigsJson = TextOf(v[0]);
    d.songChatConfigsJson = TextOf(v[1]);
    d.generalChatConfigJson = TextOf(v[2]);
    d.branchConfigsJson = TextOf(v[3]);
    d.bubbleHistoryJson = TextOf(v[4]);
    d.dataVersion = TextOf(v[5]);
    d.lastSaveTimestamp = v[6].AsInt64();
    d.deviceId = TextOf(v[7]);
    d.crc32 = v[8].AsUInt32();
    return d;
}

// Also leaves the new checksum in the caller's record. In a stream of 200 bytes the checksum fills
// offsets 195 to 198 and MessageEnd is at 199, so patching it in place saves a second encoding.
QByteArray EncodeStamped(AnswerBookSaveData& data) {
    data.crc32 = 0;
    QByteArray stream = EncodeAnswerBookSave(data);
    data.crc32 = Platform::Crypto::Crc32(stream);
    // The checksum is the last member, a fixed four bytes right before MessageEnd.
    qToLittleEndian(data.crc32, stream.data() + stream.size() - 5);
    return stream;
}

quint32 CalculateCRC32(const AnswerBookSaveData& data) {
    AnswerBookSaveData copy = data;
    copy.crc32 = 0;
    return Platform::Crypto::Crc32(EncodeAnswerBookSave(copy));
}

// Matches records whose checksum was taken with the history text set to null, so a change in the
// history does not affect this value.
quint32 CalculateLegacyCRC32(const AnswerBookSaveData& data) {
    AnswerBookSaveData copy = data;
    copy.crc32 = 0;
    copy.bubbleHistoryJson.reset();
    return Platform::Crypto::Crc32(EncodeAnswerBookSave(copy));
}

// A missing or empty version is accepted, as are the numbers 1 to 3 with or without surrounding
// spaces. "4", "abc" and a text of spaces alone are refused.
bool IsVersionAccepted(const std::optional<QString>& version) {
    if (!version)
        return true;
    bool number = false;
    const int v = version->trimmed().toInt(&number);
    return number ? v >= 1 && v <= 3 : version->isEmpty();
}

} // namespace Backpack
