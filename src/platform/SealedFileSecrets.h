#pragma once
#include "platform/Secrets.h"
#include <QByteArray>
#include <QMap>

namespace Platform {

/// Secrets sealed with AES-256-GCM in `secrets.sealed` under a random 32-byte key in
/// `secrets.key` (owner-only), both in `folder`. This keeps secrets out of the settings and
/// away from other users of the machine, not from anyone who can read the owner's files.
///
/// A sealed file that can't be opened (garbled, or its key lost) is set aside before a new one
/// is written; when it can't be set aside, nothing is written. A key file of the wrong size is
/// set aside and replaced.
class SealedFileSecrets : public Secrets {
public:
    explicit SealedFileSecrets(const QString& folder);

    /// False when the key file could not be made: every Put then fails.
    bool IsUsable() const { return !key.isEmpty(); }

    std::optional<QString> Get(const QString& name) override;
    bool IsSet(const QString& name) override;
    bool Put(const QString& name, const QString& value) override;
    bool Delete(const QString& name) override;

private:
    void Load();
    bool LoadKey();
    bool Save(const QMap<QString, QString>& next);

    QString keyPath, sealedPath;
    QByteArray key;
    QMap<QString, QString> values;
    bool writable = true;
};

} // namespace Platform
