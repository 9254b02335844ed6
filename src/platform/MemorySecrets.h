/*
 * Keeps the secrets in a hash that lives as long as the object, with one switch that makes writes
 * fail.
 */
#pragma once
#include "platform/Secrets.h"
#include <QHash>

namespace Platform {

/// Secrets held in memory only, for tests. `failWrites` makes every Put and Delete fail.
class MemorySecrets : public Secrets {
public:
    std::optional<QString> Get(const QString& name) override {
        const auto it = values.constFind(name);
        // An entry with an empty value still counts as found; only a missing name gives nothing.
        return it == values.constEnd() ? std::nullopt : std::optional(*it);
    }
    bool IsSet(const QString& name) override { return values.contains(name); }
    bool Put(const QString& name, const QString& value) override {
        if (failWrites)
            return false;
        values.insert(name, value);
        return true;
    }
    bool Delete(const QString& name) override {
        // A refused delete leaves the entry readable.
        if (failWrites)
            return false;
        values.remove(name);
        return true;
    }

    bool failWrites = false;

private:
    QHash<QString, QString> values;
};

} // namespace Platform
