/*
 * Wraps OpenSSL's ciphers and random bytes, zlib's gzip and CRC-32, and Qt's Base64 and UUIDs as
 * calls on whole byte arrays, with no state kept between them. Sealing, encrypting and compressing
 * return an empty array on failure. Their opposites return nullopt instead, because an empty array
 * can be a good result there. RandomBytes alone ends the program when it fails.
 */
#include "platform/Crypto.h"
#include <QUuid>
#include <memory>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <zlib.h>

namespace Platform::Crypto {

namespace {

constexpr int NONCE = 12;
constexpr int TAG = 16;
constexpr int BLOCK = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
// The pointer frees the context on every early return. It can hold null, which each caller tests
// before use.
CipherContext NewContext() {
    return CipherContext(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
}

// The key's length alone picks the AES variant; null for other lengths makes both CBC functions
// refuse the key.
const EVP_CIPHER* CbcCipher(qsizetype keySize) {
    switch (keySize) {
    case 16:
        return EVP_aes_128_cbc();
    case 24:
        return EVP_aes_192_cbc();
    case 32:
        return EVP_aes_256_cbc();
    default:
        return nullptr;
    }
}

auto* U(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}
// The non-const data() detaches a shared array first, so writing through this pointer can't change
// another copy.
auto* U(QByteArray& b) {
    return reinterpret_cast<unsigned char*>(b.data());
}

} // namespace

QByteArray RandomBytes(int n) {
    QByteArray out(qMax(n, 0), Qt::Uninitialized);
    // Ending the program keeps callers from ever using the uninitialized bytes as a nonce or key.
    if (n > 0 && RAND_bytes(U(out), n) != 1)
        qFatal("no cryptographic random bytes available");
    return out;
}

// The result is the 12-byte nonce, the ciphertext and the 16-byte tag, so 100 bytes of plain text
// give 128. The nonce is drawn anew for each call, since GCM breaks down when one repeats under
// the same key.
QByteArray AesGcmSeal(const QByteArray& key32, const QByteArray& plain) {
    if (key32.size() != 32)
        return {};
    const QByteArray nonce = RandomBytes(NONCE);
    QByteArray out = nonce + QByteArray(plain.size() + TAG, Qt::Uninitialized);
    auto* cipher = U(out) + NONCE;
    auto ctx = NewContext();
    int n = 0, tail = 0;
    // GCM adds no padding, so the ciphertext is as long as the plain text and the tag fills the
    // last 16 bytes. The tag can be fetched only after the final step.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key32), U(nonce)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &n, U(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipher + n, &tail) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, TAG, cipher + n + tail) != 1)
        return {};
    return out;
}

std::optional<QByteArray> AesGcmOpen(const QByteArray& key32, const QByteArray& sealed) {
    if (key32.size() != 32 || sealed.size() < NONCE + TAG)
        return std::nullopt;
    // Zero is allowed here: 28 sealed bytes open to an empty array, which differs from nullopt.
    const qsizetype length = sealed.size() - NONCE - TAG;
    QByteArray tag = sealed.right(TAG);
    QByteArray out(length, Qt::Uninitialized);
    auto ctx = NewContext();
    int n = 0, tail = 0;
    // The cipher takes its nonce from the first 12 bytes of `sealed`. The tag must be set before
    // the final step, which compares it; until that succeeds the decrypted bytes are unproven, so
    // a mismatch drops them all.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, U(key32), U(sealed)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U(out), &n, U(sealed) + NONCE, int(length)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, TAG, U(tag)) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U(out) + n, &tail) != 1)
        return std::nullopt;
    return out;
}

QByteArray AesCbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain) {
    const EVP_CIPHER* type = CbcCipher(key.size());
    if (!type || iv.size() != BLOCK)
        return {};
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes become 32, and 16 also
    // become 32.
    QByteArray out(plain.size() + BLOCK, Qt::Uninitialized);
    auto ctx = NewContext();
    int n = 0, tail = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), type, nullptr, U(key), U(iv)) != 1 ||
        EVP_EncryptUpdate(ctx.get(), U(out), &n, U(plain), int(plain.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), U(out) + n, &tail) != 1)
        return {};
    out.truncate(n + tail);
    return out;
}

std::optional<QByteArray> AesCbcDecrypt(const QByteArray& key, const QByteArray& iv,
                                        const QByteArray& cipher) {
    const EVP_CIPHER* type = CbcCipher(key.size());
    // Padded CBC output is never empty and always fills whole blocks, so other lengths are refused
    // before decrypting.
    if (!type || iv.size() != BLOCK || cipher.isEmpty() || cipher.size() % BLOCK != 0)
        return std::nullopt;
    QByteArray out(cipher.size() + BLOCK, Qt::Uninitialized);
    auto ctx = NewContext();
    int n = 0, tail = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), type, nullptr, U(key), U(iv)) != 1 ||
        EVP_DecryptUpdate(ctx.get(), U(out), &n, U(cipher), int(cipher.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), U(out) + n, &tail) != 1)
        return std::nullopt;
    // Cuts off the padding and the spare block: 32 bytes of ciphertext may leave 20. Wrong padding
    // has already failed in the final step.
    out.truncate(n + tail);
    return out;
}

QByteArray Gzip(const QByteArray& bytes) {
    z_stream z{};
    // 15 window bits + 16: a gzip header and trailer instead of zlib's.
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case size, which lets a single deflate call with Z_FINISH
    // complete the stream.
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), Qt::Uninitialized);
    z.next_in = const_cast<Bytef*>(U(bytes));
    z.avail_in = uInt(bytes.size());
    z.next_out = U(out);
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return rc == Z_STREAM_END ? out : QByteArray();
}

std::optional<QByteArray> Gunzip(const QByteArray& bytes) {
    z_stream z{};
    if (inflateInit2(&z, 15 + 16) != Z_OK)
        return std::nullopt;
    z.next_in = const_cast<Bytef*>(U(bytes));
    z.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[16384];
    int rc = Z_OK;
    // Each round hands inflate an empty chunk and keeps what it filled: 40000 bytes arrive as
    // 16384, 16384 and 7232. Any result but Z_OK ends the loop.
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        out.append(chunk, qsizetype(sizeof chunk - z.avail_out));
        if (rc == Z_BUF_ERROR && z.avail_in == 0)
            break; // input ended before the stream did
    }
    // Bytes left after the stream's end count as failure, so a second gzip member appended to the
    // first is refused too.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    return whole ? std::optional(out) : std::nullopt;
}

// Passing an earlier result as `previous` continues it over the next piece, as if both had been
// joined; zero starts a new checksum.
quint32 Crc32(const QByteArray& bytes, quint32 previous) {
    return quint32(crc32_z(previous, U(bytes), size_t(bytes.size())));
}

QString Base64Encode(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QByteArray> Base64Decode(QStringView text) {
    // Requires the padding that Qt would let pass as missing: "QQ==" is accepted and "QQ" is not.
    // Empty text passes and decodes to an empty array.
    if (text.size() % 4 != 0)
        return std::nullopt;
    // Tested ahead of toLatin1, which can't carry every character over unchanged.
    for (const QChar c : text)
        if (c.unicode() > 0x7f)
            return std::nullopt;
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return std::move(*result);
}

QString NewGuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

} // namespace Platform::Crypto
