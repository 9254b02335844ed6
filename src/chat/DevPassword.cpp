/*
 * Turns a password into its stored hash text and checks a typed password against such a text.
 * MakeHash and Matches share one derivation, so the three parts that one joins with colons are
 * what the other splits and recomputes from.
 */
#include "chat/DevPassword.h"
#include "host/Engine.h"
#include <QStringList>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace DeepSeek::DevPassword {

namespace {
// Gives an empty array when OpenSSL reports failure; Matches then finds unequal sizes and answers
// false.
QByteArray Derive(const QString& password, const QByteArray& salt, int iterations, int length) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(length, '\0');
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), int(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), length,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}
} // namespace

QString BuildHash() {
#ifdef VELMORA_DEV_PASSWORD_HASH
    return QStringLiteral(VELMORA_DEV_PASSWORD_HASH);
#else
    return {};
#endif
}

QString ConfiguredHash() {
    const Host::Engine* engine = Host::Engine::Current();
    const StartupHash* given = engine ? engine->Service<StartupHash>() : nullptr;
    return given && !given->hash.isEmpty() ? given->hash : BuildHash();
}

bool Matches(const QString& typed, const QString& configured) {
    const QStringList parts = configured.trimmed().split(QLatin1Char(':'));
    if (typed.isEmpty() || parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    const QByteArray salt = QByteArray::fromHex(parts[0].toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts[2].toLatin1());
    // fromHex skips characters that are not hex digits, so the tests look at the decoded bytes: a
    // hash part of 30 digits yields 15 bytes and is refused.
    if (!ok || iterations < 1 || salt.isEmpty() || expected.size() < 16)
        return false;
    // The stored hash sets the derived length: 64 hex digits ask for 32 bytes, the length MakeHash
    // writes.
    const QByteArray actual = Derive(typed, salt, iterations, int(expected.size()));
    // Sizes are compared first because CRYPTO_memcmp reads the same count from both buffers.
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

QString MakeHash(const QString& password, const QByteArray& salt, int iterations) {
    return QString::fromLatin1(salt.toHex()) + QLatin1Char(':') + QString::number(iterations) +
           QLatin1Char(':') + QString::fromLatin1(Derive(password, salt, iterations, 32).toHex());
}

} // namespace DeepSeek::DevPassword
