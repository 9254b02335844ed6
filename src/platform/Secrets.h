#pragma once
#include <QString>
#include <optional>

namespace Platform {

/// Named secrets (the API key, the memory store's key). Every reader of a secret goes through
/// this store; a secret is never written to the stored settings or the log.
class Secrets {
public:
    virtual ~Secrets() = default;
    virtual std::optional<QString> Get(const QString& name) = 0;
    virtual bool IsSet(const QString& name) = 0;
    /// Stores the secret; false when it could not be stored.
    virtual bool Put(const QString& name, const QString& value) = 0;
    virtual bool Delete(const QString& name) = 0;
};

} // namespace Platform
