#pragma once
#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

/// Byte-level helpers over OpenSSL, zlib and Qt: random bytes, AES, GZip, CRC-32, Base64 and
/// GUIDs. None of them throws; a result that can fail is optional (or empty, as noted).
namespace Platform::Crypto {

/// `n` bytes from the system's cryptographic generator.
QByteArray RandomBytes(int n);

/// AES-256-GCM under a 32-byte key: random 12-byte nonce | ciphertext | 16-byte tag.
/// Empty when the key is not 32 bytes long.
QByteArray AesGcmSeal(const QByteArray& key32, const QByteArray& plain);
/// The plain bytes, or nothing when the key is wrong or the sealed bytes were changed.
std::optional<QByteArray> AesGcmOpen(const QByteArray& key32, const QByteArray& sealed);

/// AES in CBC mode with PKCS#7 padding; a 16-, 24- or 32-byte key picks AES-128, -192 or
/// -256, and the IV is 16 bytes. Empty when the key or IV has the wrong length.
QByteArray AesCbcEncrypt(const QByteArray& key, const QByteArray& iv, const QByteArray& plain);
/// Nothing on a wrong key or IV length, a length that is not whole blocks, or bad padding.
std::optional<QByteArray> AesCbcDecrypt(const QByteArray& key, const QByteArray& iv,
                                        const QByteArray& cipher);

/// Real gzip format (header, deflate, CRC and length trailer).
QByteArray Gzip(const QByteArray& bytes);
/// Nothing when the bytes are not one whole gzip member (truncated, garbled, trailing bytes).
std::optional<QByteArray> Gunzip(const QByteArray& bytes);

/// IEEE CRC-32 as zlib computes it (reflected 0xEDB88320, initial and final 0xFFFFFFFF).
/// Streaming: `Crc32(b, Crc32(a)) == Crc32(a + b)`.
quint32 Crc32(const QByteArray& bytes, quint32 previous = 0);

/// Standard Base64 with padding.
QString Base64Encode(const QByteArray& bytes);
/// Strict: nothing when the text holds anything but the standard alphabet with correct
/// padding (whitespace included).
std::optional<QByteArray> Base64Decode(QStringView text);

/// A new random GUID in its text form without braces ("8c2f…-…").
QString NewGuid();

} // namespace Platform::Crypto
