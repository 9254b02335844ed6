/*
 * Checks the binary encoding of the answer book's save record: its exact bytes, its checksums, the
 * versions it accepts and the damaged input it has to refuse. Head and Body lay out the expected
 * stream by hand, and both the byte-for-byte comparison and most of the broken streams are built
 * from those two pieces. Sample supplies the record they describe, so a change to it has to be
 * matched in Body.
 */
#include "answerbook/AnswerBookSave.h"
#include "platform/Crypto.h"
#include "support/ByteBuilder.h"
#include "support/RowName.h"
#include <gtest/gtest.h>

using namespace Backpack;
using TestSupport::ByteBuilder;

namespace {

// The order is part of the format: Head writes these names in sequence and its type bytes pair
// with them by position, and Body writes the values in the same order.
const char* const MEMBERS[] = {"keywordConfigsJson",
                               "songChatConfigsJson",
                               "generalChatConfigJson",
                               "branchConfigsJson",
                               "bubbleHistoryJson",
                               "dataVersion",
                               "lastSaveTimestamp",
                               "deviceId",
                               "crc32"};

AnswerBookSaveData Sample() {
    AnswerBookSaveData d;
    d.keywordConfigsJson = QStringLiteral("{\"configs\":[]}");
    d.songChatConfigsJson = QStringLiteral("{\"configs\":[]}"); // equal to the first: a reference
    d.generalChatConfigJson = QStringLiteral("{}");
    d.branchConfigsJson = QStringLiteral("{\"configs\":[]}");
    d.bubbleHistoryJson = std::nullopt;
    d.dataVersion = QStringLiteral("3");
    d.lastSaveTimestamp = 1771030800;
    d.deviceId = QStringLiteral("0123456789abcdef0123456789abcdef");
    d.crc32 = 0;
    return d;
}

/// The class record laid out by hand.
ByteBuilder Head(const QString& className = QStringLiteral("背包.AnswerBookManager+AnswerBookSaveData"),
                 int memberCount = 9) {
    ByteBuilder b;
    // 17 bytes of stream header; with the 0c 02 00 00 00 that starts the library entry they make
    // the 22 bytes the layout test spells out.
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    b.U8(12).I32(2).Text("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null");
    b.U8(5).I32(1).Text(className).I32(memberCount);
    for (const char* name : MEMBERS)
        b.Text(QString::fromLatin1(name));
    for (int type : {1, 1, 1, 1, 1, 1, 0, 1, 0})
        b.U8(type);
    // The types of the two number members follow in member order, 9 for the 64-bit timestamp and
    // 15 for the 32-bit checksum, then the library id 2 from above. These six bytes end the head.
    b.U8(9).U8(15).I32(2);
    return b;
}

// Fits only records shaped like Sample: the second and fourth texts must equal the first, the
// history must be null, and the other optionals must hold a value because they are dereferenced.
QByteArray Body(const AnswerBookSaveData& d) {
    ByteBuilder b;
    b.U8(6).I32(3).Text(*d.keywordConfigsJson);
    // Equal text is stored once. Ids 1 and 2 belong to the record and the library, so the first
    // text gets 3 and this entry, tag 9, points back to it.
    b.U8(9).I32(3);
    b.U8(6).I32(4).Text(*d.generalChatConfigJson);
    b.U8(9).I32(3);
    b.U8(10);
    b.U8(6).I32(5).Text(*d.dataVersion);
    b.I64(d.lastSaveTimestamp);
    b.U8(6).I32(6).Text(*d.deviceId);
    b.Le(d.crc32, 4);
    b.U8(11);
    return b.bytes;
}

} // namespace

TEST(AnswerBookSave, TheStreamHasTheRecordsLayoutByteForByte) {
    const AnswerBookSaveData d = Sample();
    const QByteArray stream = EncodeAnswerBookSave(d);
    EXPECT_EQ(stream.left(22).toHex(' ').toStdString(),
              "00 01 00 00 00 ff ff ff ff 01 00 00 00 00 00 00 00 0c 02 00 00 00");
    EXPECT_EQ(stream.toHex(' ').toStdString(), QByteArray(Head().bytes + Body(d)).toHex(' ').toStdString());
    // Sample leaves crc32 at 0, so here the checksum is the plain CRC-32 of the whole stream,
    // header and end mark included.
    EXPECT_EQ(CalculateCRC32(d), Platform::Crypto::Crc32(QByteArray(Head().bytes + Body(d))));
}

TEST(AnswerBookSave, TheChecksumIsOverTheZeroedCopyAndTheLegacyOneDropsTheHistory) {
    AnswerBookSaveData d = Sample();
    d.bubbleHistoryJson = QStringLiteral("{\"records\":[]}");
    const quint32 crc = CalculateCRC32(d);
    d.crc32 = crc;
    EXPECT_EQ(CalculateCRC32(d), crc); // the stored value never enters its own checksum
    AnswerBookSaveData withoutHistory = d;
    withoutHistory.bubbleHistoryJson.reset();
    withoutHistory.crc32 = 0;
    EXPECT_EQ(CalculateLegacyCRC32(d), Platform::Crypto::Crc32(EncodeAnswerBookSave(withoutHistory)));
    EXPECT_NE(CalculateLegacyCRC32(d), crc);

    AnswerBookSaveData stamped = d;
    // A stale number shows that EncodeStamped replaces crc32 in the caller's record as well as in
    // the bytes it returns.
    stamped.crc32 = 12345;
    EXPECT_EQ(EncodeStamped(stamped), EncodeAnswerBookSave(d)); // one encoding, the same bytes
    EXPECT_EQ(stamped.crc32, crc);

    const auto back = DecodeAnswerBookSave(EncodeAnswerBookSave(d));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->songChatConfigsJson, d.songChatConfigsJson); // the reference reads back as text
    EXPECT_EQ(back->bubbleHistoryJson, d.bubbleHistoryJson);
    EXPECT_EQ(back->deviceId, d.deviceId);
    EXPECT_EQ(back->lastSaveTimestamp, d.lastSaveTimestamp);
    EXPECT_EQ(back->crc32, crc);
    EXPECT_FALSE(DecodeAnswerBookSave(EncodeAnswerBookSave(AnswerBookSaveData()))->keywordConfigsJson);
}

struct VersionRow {
    const char* name;
    std::optional<QString> version;
    bool accepted;
};
VELMORA_ROW_PRINTS_ITS_NAME(VersionRow)
class Versions : public ::testing::TestWithParam<VersionRow> {};
TEST_P(Versions, OnlyOneToThreeOrNoNumberAtAllPass) {
    EXPECT_EQ(IsVersionAccepted(GetParam().version), GetParam().accepted);
}
INSTANTIATE_TEST_SUITE_P(Table, Versions,
                         ::testing::Values(VersionRow{"One", QStringLiteral("1"), true},
                                           VersionRow{"Three", QStringLiteral("3"), true},
                                           VersionRow{"Four", QStringLiteral("4"), false},
                                           VersionRow{"Zero", QStringLiteral("0"), false},
                                           VersionRow{"Negative", QStringLiteral("-3"), false},
                                           VersionRow{"Letter", QStringLiteral("x"), false},
                                           VersionRow{"Null", std::nullopt, true},
                                           VersionRow{"Empty", QString(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ShapeRow {
    const char* name;
    QByteArray bytes;
};
VELMORA_ROW_PRINTS_ITS_NAME(ShapeRow)
class Shapes : public ::testing::TestWithParam<ShapeRow> {};
TEST_P(Shapes, AnythingButThisRecordsShapeIsRejected) {
    QString why;
    EXPECT_FALSE(DecodeAnswerBookSave(GetParam().bytes, &why));
    EXPECT_FALSE(why.isEmpty());
}

namespace {
// Starts the first text with a chosen length prefix and puts 64 bytes behind it. With seven bits
// of length per byte, 80 01 means 128, twice what is there, and ff ff ff ff 0f means 4294967295,
// which a signed 32-bit length would read as -1.
QByteArray WithText(const QByteArray& lengthPrefix) {
    ByteBuilder b = Head();
    b.U8(6).I32(3);
    b.bytes += lengthPrefix;
    return b.bytes + QByteArray(64, 'a');
}
QByteArray Replaced(QByteArray bytes, int at, char value) {
    bytes[at] = value;
    return bytes;
}
QByteArray Good() {
    return EncodeAnswerBookSave(Sample());
}
} // namespace

// EightMembers keeps nine names behind a count of 8. ReferenceToNothing points to id 7, which no
// entry before it defines. In the last row, six bytes back from the end of Head is the timestamp's
// type 9, which becomes 8.
INSTANTIATE_TEST_SUITE_P(
    Streams, Shapes,
    ::testing::Values(
        ShapeRow{"WrongClassName",
                 Head(QStringLiteral("背包.CompanionManager+CompanionSaveData")).bytes + Body(Sample())},
        ShapeRow{"EightMembers",
                 Head(QStringLiteral("背包.AnswerBookManager+AnswerBookSaveData"), 8).bytes + Body(Sample())},
        ShapeRow{"HugeLengthPrefix", WithText(QByteArray::fromHex("ffffffff0f"))},
        ShapeRow{"LengthPastTheEnd", WithText(QByteArray::fromHex("8001"))},
        ShapeRow{"ReferenceToNothing", Head().bytes + ByteBuilder().U8(9).I32(7).bytes},
        ShapeRow{"AnObjectInAMember", Head().bytes + ByteBuilder().U8(5).I32(3).bytes},
        ShapeRow{"BytesAfterTheEnd", Good() + QByteArray(1, '\0')},
        ShapeRow{"NoMessageEnd", Good().left(Good().size() - 1)},
        ShapeRow{"IntegerTypeForTheTimestamp", Replaced(Good(), int(Head().Size()) - 6, 8)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerBookSave, EveryCutAndEveryFlippedByteIsRejectedOrFailsItsChecksum) {
    AnswerBookSaveData d = Sample();
    d.crc32 = CalculateCRC32(d);
    const QByteArray stream = EncodeAnswerBookSave(d);
    for (int n = 0; n < stream.size(); ++n)
        ASSERT_FALSE(DecodeAnswerBookSave(stream.left(n))) << "cut at " << n;
    for (int i = 0; i < stream.size(); ++i) {
        QByteArray flipped = stream;
        flipped[i] = char(flipped[i] ^ 0x01);
        const auto read = DecodeAnswerBookSave(flipped);
        // The checksum is recomputed from the decoded fields, not from the flipped bytes. A flip
        // that the decoder ignored would leave it matching and fail here, so bytes that end up in
        // no field have to be rejected by the decoder itself.
        ASSERT_TRUE(!read || read->crc32 != CalculateCRC32(*read) || !IsVersionAccepted(read->dataVersion))
            << "byte " << i << " flipped still reads as valid";
    }
}
