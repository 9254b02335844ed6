/*
 * Pins down the byte formats and the failure results of the crypto, compression and encoding
 * helpers. Round trips show that the pairs undo each other, while known values for AES-CBC, gzip,
 * CRC-32 and Base64 tie the output to the public standards. Decoding functions answer damaged
 * input with an empty optional, which is not the same as an empty result, and the encrypting ones
 * answer a key of the wrong length with an empty array.
 */
#include "platform/Crypto.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace Crypto = Platform::Crypto;

namespace {

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

TEST(Crypto, GcmSealOpensOnlyWithTheKeyAndUnchangedBytes) {
    const QByteArray key = Crypto::RandomBytes(32);
    const QByteArray plain = QStringLiteral("sk-秘密-key").toUtf8();
    const QByteArray sealed = Crypto::AesGcmSeal(key, plain);
    // The sealed form is a 12-byte nonce, the ciphertext at the plaintext's length and a 16-byte
    // tag. The 13 bytes here become 41.
    ASSERT_EQ(sealed.size(), 12 + plain.size() + 16);
    EXPECT_EQ(Crypto::AesGcmOpen(key, sealed), plain);
    EXPECT_NE(Crypto::AesGcmSeal(key, plain).left(12), sealed.left(12)) << "each seal takes a new nonce";

    // A change anywhere (nonce, ciphertext, tag) or another key is detected.
    for (const qsizetype at : {qsizetype(0), qsizetype(12), sealed.size() - 1}) {
        // Starts again from the intact bytes each time, so that just one bit differs when the
        // result is opened.
        QByteArray changed = sealed;
        changed[at] = char(changed[at] ^ 0x01);
        EXPECT_FALSE(Crypto::AesGcmOpen(key, changed)) << "byte " << at;
    }
    EXPECT_FALSE(Crypto::AesGcmOpen(Crypto::RandomBytes(32), sealed));
    // Nonce and tag alone need 28 bytes, so 20 can't be a sealed message.
    EXPECT_FALSE(Crypto::AesGcmOpen(key, sealed.left(20)));
    EXPECT_TRUE(Crypto::AesGcmSeal(key.left(16), plain).isEmpty());
    // Sealing nothing is valid: it opens to an empty array, not to the failure value.
    EXPECT_EQ(Crypto::AesGcmOpen(key, Crypto::AesGcmSeal(key, {})), QByteArray());
}

TEST(Crypto, CbcMatchesTheStandardVectorAndRejectsBadPadding) {
    // AES-256-CBC reference vector: the first block of the padded output is the known one.
    const QByteArray key = Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
    const QByteArray iv = Hex("000102030405060708090a0b0c0d0e0f");
    const QByteArray plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const QByteArray cipher = Crypto::AesCbcEncrypt(key, iv, plain);
    ASSERT_EQ(cipher.size(), 32) << "a whole block of padding follows a whole block";
    EXPECT_EQ(cipher.left(16), Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd6"));
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, cipher), plain);

    // Flipping a bit of the block before the last changes the padding byte to an invalid one.
    QByteArray badPadding = cipher;
    // In CBC a flipped bit in one cipher block flips the same bit in the next plain block. The
    // last padding byte goes from 16 to 48, more than a block holds, and is refused. CBC has no
    // tag, so the garbled first block by itself would go unnoticed.
    badPadding[15] = char(badPadding[15] ^ 0x20);
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, badPadding));
    // The ciphertext must be whole blocks of 16 bytes, the IV 16 bytes and the key 32.
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv, cipher.left(31)));
    EXPECT_FALSE(Crypto::AesCbcDecrypt(key, iv.left(8), cipher));
    EXPECT_TRUE(Crypto::AesCbcEncrypt(key.left(20), iv, plain).isEmpty());
    EXPECT_EQ(Crypto::AesCbcDecrypt(key, iv, Crypto::AesCbcEncrypt(key, iv, {})), QByteArray());
}

TEST(Crypto, GzipWritesTheRealFormatAndRejectsDamage) {
    const QByteArray text = QStringLiteral("记忆 memory ").repeated(500).toUtf8();
    const QByteArray packed = Crypto::Gzip(text);
    // A gzip header of 10 bytes and a trailer of 8 make 18 before any compressed data.
    ASSERT_GT(packed.size(), 18);
    EXPECT_EQ(packed.left(3), Hex("1f8b08"));
    EXPECT_LT(packed.size(), text.size() / 10);
    // The trailer holds the CRC-32 and the length, little-endian.
    const auto le = [&](qsizetype at) {
        quint32 v = 0;
        // Goes from the highest byte down, shifting as it goes, so the byte at the given offset
        // ends up lowest.
        for (int i = 3; i >= 0; --i)
            v = v << 8 | quint8(packed[at + i]);
        return v;
    };
    EXPECT_EQ(le(packed.size() - 8), Crypto::Crc32(text));
    EXPECT_EQ(le(packed.size() - 4), quint32(text.size()));
    EXPECT_EQ(Crypto::Gunzip(packed), text);
    EXPECT_EQ(Crypto::Gunzip(Crypto::Gzip({})), QByteArray());

    EXPECT_FALSE(Crypto::Gunzip(packed.left(packed.size() - 1))) << "truncated";
    EXPECT_FALSE(Crypto::Gunzip(packed + "x")) << "trailing bytes";
    QByteArray flipped = packed;
    // Whatever the garbled byte does to the compressed stream, either the inflating fails or the
    // checksum in the trailer no longer fits.
    flipped[packed.size() / 2] = char(flipped[packed.size() / 2] ^ 0xff);
    EXPECT_FALSE(Crypto::Gunzip(flipped)) << "garbled";
    EXPECT_FALSE(Crypto::Gunzip("not gzip at all"));
    // No bytes at all is a failure, unlike the packed form of an empty text above.
    EXPECT_FALSE(Crypto::Gunzip({}));
}

TEST(Crypto, Crc32IsTheIeeeCheckValueAndStreams) {
    EXPECT_EQ(Crypto::Crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(Crypto::Crc32({}), 0u);
    // The second argument is the checksum of the bytes that came before, so data can be fed in
    // pieces with the same result as in one go.
    EXPECT_EQ(Crypto::Crc32("56789", Crypto::Crc32("1234")), 0xCBF43926u);
}

TEST(Crypto, Base64DecodeIsStrict) {
    const QByteArray bytes = Hex("00ff10e8a0");
    EXPECT_EQ(Crypto::Base64Encode(bytes), QStringLiteral("AP8Q6KA="));
    EXPECT_EQ(Crypto::Base64Decode(u"AP8Q6KA="), bytes);
    EXPECT_EQ(Crypto::Base64Decode(u""), QByteArray());
    struct Row {
        const char* name;
        const char16_t* text;
    };
    // Most of these rows are 8 characters long, so a check for a multiple of four wouldn't catch
    // them. The row with padding inside is two valid texts joined together.
    for (const Row& row : {Row{"missing padding", u"AP8Q6KA"}, Row{"foreign character", u"AP8Q!KA="},
                           Row{"space inside", u"AP8Q 6KA"}, Row{"line break", u"AP8Q6KA=\n"},
                           Row{"padding inside", u"QQ==QQ=="}, Row{"non-ASCII", u"AP8Q6KA中"}})
        EXPECT_FALSE(Crypto::Base64Decode(row.text)) << row.name;
}

TEST(Crypto, GuidsAreNewEachTimeWithoutBraces) {
    const QString a = Crypto::NewGuid();
    // Lower-case hex in groups of 8, 4, 4, 4 and 12, anchored at both ends so that braces would
    // fail the match.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$")).match(a).hasMatch())
        << a.toStdString();
    EXPECT_NE(a, Crypto::NewGuid());
    EXPECT_EQ(Crypto::RandomBytes(32).size(), 32);
    EXPECT_NE(Crypto::RandomBytes(16), Crypto::RandomBytes(16));
}

} // namespace
