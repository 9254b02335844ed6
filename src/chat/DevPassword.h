#pragma once
#include <QByteArray>
#include <QString>

/// The developer password, of which the build holds only a salted PBKDF2-HMAC-SHA256 hash
/// written "salt:iterations:hash" in hex. No hash configured: no developer panel.
namespace DeepSeek::DevPassword {

/// The hash the build was configured with (empty when none).
QString BuildHash();
/// A hash given when the app starts (the driver's `--dev-password-hash`), as an engine service.
struct StartupHash {
    QString hash;
};
/// The startup hash when one was given, else the build's.
QString ConfiguredHash();
/// Whether `typed` is the password of `configured`, compared in constant time; false for
/// an empty password or a malformed or empty hash.
bool Matches(const QString& typed, const QString& configured);
/// The "salt:iterations:hash" text for `password`.
QString MakeHash(const QString& password, const QByteArray& salt, int iterations);

} // namespace DeepSeek::DevPassword
