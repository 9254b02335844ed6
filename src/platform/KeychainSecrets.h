#pragma once
#include "platform/Secrets.h"

namespace Platform {

/// Secrets in the system keychain (the freedesktop secret service through QtKeychain), one
/// entry per name under `service`. Each call waits for its job on a local event loop.
class KeychainSecrets : public Secrets {
public:
    explicit KeychainSecrets(QString service);

    /// Writes and deletes a probe entry: false when no keychain answers. Without a secret
    /// service every job fails at once, so an error here means "no keychain".
    bool Probe();

    std::optional<QString> Get(const QString& name) override;
    bool IsSet(const QString& name) override;
    bool Put(const QString& name, const QString& value) override;
    bool Delete(const QString& name) override;

private:
    QString service;
};

} // namespace Platform
