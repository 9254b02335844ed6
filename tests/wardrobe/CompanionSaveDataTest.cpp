/*
 * Checks the byte layout, the checksum and the decoding of the companion save record. `Sample`
 * supplies one filled record that the tests copy and change. `ReducedBytes` writes out by hand the
 * bytes the checksum should cover, so the encoder is compared with an independent layout and not
 * with itself. The other tests change single fields, cut the encoded bytes short or flip single
 * bits. A record that decodes has not yet passed its checksum: the bit-flip test makes that
 * comparison itself after decoding.
 */
#include "wardrobe/CompanionSaveData.h"
#include "platform/Crypto.h"
#include "support/ByteBuilder.h"
#include <gtest/gtest.h>

using namespace Backpack;
using TestSupport::ByteBuilder;

namespace {

const QString DEVICE = QStringLiteral("0123456789abcdef0123456789abcdef");

// The checksum is filled in last, from the finished record. Storing it does not spoil it, because
// crc32 is left out of its own calculation.
CompanionSaveData Sample() {
    CompanionSaveData d;
    d.totalSeconds = 5400;
    d.lastSaveTimestamp = 1771030800;
    d.dataVersion = 2;
    d.deviceId = DEVICE;
    d.firstDayTimestamp = 1770998400;
    d.firstEquipFlags = 0b101;
    d.sessionStartTime = 12.5f;
    d.currentCharacterId = QStringLiteral("Default");
    d.characterDurations = std::vector<CharacterDurationData>{
        {QStringLiteral("Default"), QStringLiteral("默认角色"), 5400, 1771030000, 1},
        {QStringLiteral("Night"), QStringLiteral("夜班"), 60, 1771030100, 2}};
    d.currentCharacterSessionStart = 3;
    d.crc32 = CalculateCRC32(d);
    return d;
}

// The reduced copy the checksum is computed over, laid out by hand, section by section.
struct Sections {
    QByteArray header, library, classRecord, values, end;
    QByteArray All() const { return header + library + classRecord + values + end; }
};
// Takes only the guarded fields from `d`. crc32, lastQuitTime and currentCharacterSessionStart are
// written as fixed zeros, so a sample with another lastQuitTime needs a change here. deviceId must
// be set, since it is dereferenced.
Sections ReducedBytes(const CompanionSaveData& d) {
    Sections s;
    s.header = ByteBuilder().U8(0).I32(1).I32(-1).I32(1).I32(0).bytes;
    s.library = ByteBuilder()
                    .U8(12)
                    .I32(2)
                    .Text("Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")
                    .bytes;
    ByteBuilder c;
    c.U8(5).I32(1).Text(QStringLiteral("背包.CompanionManager+CompanionSaveData")).I32(12);
    // Twelve names, matching the count written just before. Their order also fixes the order of
    // the type codes and of the values.
    for (const char* name : {"totalSeconds", "lastSaveTimestamp", "dataVersion", "deviceId", "crc32",
                             "firstDayTimestamp", "firstEquipFlags", "sessionStartTime", "lastQuitTime",
                             "currentCharacterId", "characterDurations", "currentCharacterSessionStart"})
        c.Text(QString::fromLatin1(name));
    for (int type : {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 4, 0})
        c.U8(type);
    // Each 0 among the type codes takes one primitive code, in member order. There are nine zeros
    // but eight codes here: the ninth, for currentCharacterSessionStart, has to follow the array's
    // class name, because characterDurations comes before it.
    for (int primitive : {11, 9, 8, 15, 9, 8, 11, 11})
        c.U8(primitive);
    // Both 2s repeat the number given in the library section, once for the array's class and once
    // for the record itself.
    c.Text(QStringLiteral("背包.CompanionManager+CharacterDurationData[]")).I32(2).U8(11).I32(2);
    s.classRecord = c.bytes;
    ByteBuilder v;
    v.F32(d.totalSeconds).I64(d.lastSaveTimestamp).I32(d.dataVersion).U8(6).I32(3).Text(*d.deviceId);
    v.I32(0).I64(d.firstDayTimestamp).I32(d.firstEquipFlags).F32(d.sessionStartTime).F32(0);
    // The two single bytes stand in for the absent currentCharacterId and characterDurations.
    v.U8(10).U8(10).F32(0);
    s.values = v.bytes;
    s.end = QByteArray(1, char(11));
    return s;
}

} // namespace

TEST(CompanionSaveData, TheReducedCopyLaysOutTheRecordsBytesSectionBySection) {
    // The sizes catch a slip in the hand layout before the bytes are compared. The values take 54
    // bytes up to the end of the 32-character deviceId, 24 for the next five numbers and 6 for the
    // rest: 84.
    const Sections s = ReducedBytes(Sample());
    EXPECT_EQ(s.header.size(), 17);
    EXPECT_EQ(s.library.size(), 76);
    EXPECT_EQ(s.classRecord.size(), 317);
    EXPECT_EQ(s.values.size(), 84);
    EXPECT_EQ(s.end.size(), 1);

    CompanionSaveData reduced = Sample();
    reduced.crc32 = 0;
    reduced.currentCharacterId.reset();
    reduced.characterDurations.reset();
    reduced.currentCharacterSessionStart = 0;
    EXPECT_EQ(EncodeSaveData(reduced).toHex(' '), s.All().toHex(' '));
}

TEST(CompanionSaveData, TheChecksumIsTheCrcOfTheReducedCopy) {
    // The next comparison uses the same Crc32 on both sides and would not notice another
    // polynomial, so this known value pins it.
    EXPECT_EQ(Platform::Crypto::Crc32("123456789"), 0xCBF43926u) << "the CRC-32 of the IEEE polynomial";
    EXPECT_EQ(CalculateCRC32(Sample()), Platform::Crypto::Crc32(ReducedBytes(Sample()).All()));
}

TEST(CompanionSaveData, TheChecksumGuardsAllButTheCharacterFields) {
    const quint32 crc = CalculateCRC32(Sample());
    const std::vector<std::pair<const char*, std::function<void(CompanionSaveData&)>>> unguarded{
        {"currentCharacterId", [](auto& d) { d.currentCharacterId = QStringLiteral("Night"); }},
        {"characterDurations", [](auto& d) { d.characterDurations->pop_back(); }},
        {"currentCharacterSessionStart", [](auto& d) { d.currentCharacterSessionStart = 99; }},
        {"crc32", [](auto& d) { d.crc32 = 1; }}};
    for (const auto& [name, change] : unguarded) {
        CompanionSaveData d = Sample();
        change(d);
        EXPECT_EQ(CalculateCRC32(d), crc) << name;
    }
    // Each change must really differ from the sample, as dataVersion going from 2 to 1 does, or
    // the checksum would rightly stay the same.
    const std::vector<std::pair<const char*, std::function<void(CompanionSaveData&)>>> guarded{
        {"totalSeconds", [](auto& d) { d.totalSeconds += 60; }},
        {"lastSaveTimestamp", [](auto& d) { d.lastSaveTimestamp += 1; }},
        {"dataVersion", [](auto& d) { d.dataVersion = 1; }},
        {"deviceId", [](auto& d) { d.deviceId = QStringLiteral("other"); }},
        {"firstDayTimestamp", [](auto& d) { d.firstDayTimestamp = 0; }},
        {"firstEquipFlags", [](auto& d) { d.firstEquipFlags = 1; }},
        {"sessionStartTime", [](auto& d) { d.sessionStartTime = 0; }},
        {"lastQuitTime", [](auto& d) { d.lastQuitTime = 1; }}};
    for (const auto& [name, change] : guarded) {
        CompanionSaveData d = Sample();
        change(d);
        EXPECT_NE(CalculateCRC32(d), crc) << name;
    }
}

TEST(CompanionSaveData, AWholeRecordWithCharactersComesBack) {
    const auto back = DecodeSaveData(EncodeSaveData(Sample()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->totalSeconds, 5400);
    EXPECT_EQ(back->deviceId, DEVICE);
    EXPECT_EQ(back->crc32, Sample().crc32);
    EXPECT_EQ(back->firstEquipFlags, 0b101);
    ASSERT_TRUE(back->characterDurations);
    ASSERT_EQ(back->characterDurations->size(), 2u);
    EXPECT_EQ(back->characterDurations->at(1).characterName, "夜班");
    EXPECT_EQ(back->characterDurations->at(1).selectionCount, 2);
    EXPECT_EQ(back->currentCharacterId, "Default");
}

TEST(CompanionSaveData, EveryTruncationIsRejectedAndNoByteFlipGetsPastTheChecksum) {
    const CompanionSaveData original = Sample();
    const QByteArray bytes = EncodeSaveData(original);
    // Keeps the loop below under 4096 × 8 = 32768 decodes.
    ASSERT_LT(bytes.size(), 4096);
    for (qsizetype n = 0; n < bytes.size(); ++n)
        EXPECT_FALSE(DecodeSaveData(bytes.left(n))) << "cut at " << n;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            QByteArray flipped = bytes;
            flipped[i] = char(flipped[i] ^ (1 << bit));
            const auto d = DecodeSaveData(flipped);
            // A flip inside the stored crc32 ends here too: the recalculated value stays the same
            // while the stored one moves.
            if (!d || d->crc32 != CalculateCRC32(*d))
                continue; // refused, or refused by the checksum
            // What passes differs only in what the checksum does not guard.
            EXPECT_EQ(d->totalSeconds, original.totalSeconds) << "byte " << i;
            EXPECT_EQ(d->deviceId, original.deviceId) << "byte " << i;
            EXPECT_EQ(d->lastSaveTimestamp, original.lastSaveTimestamp) << "byte " << i;
            EXPECT_EQ(d->firstEquipFlags, original.firstEquipFlags) << "byte " << i;
        }
}
