#include "service/Config.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Secrets.h"
#include "service/ServiceKeys.h"
#include <algorithm>

namespace DeepSeek {

Config::Config(QObject* parent)
    : Host::Component(parent)
    , xingge(QStringLiteral("自由输入..."))
    , xingge2(QStringLiteral("自由输入..."))
    , ainame(QStringLiteral("alpha")) {}

bool Config::IsUsableKey(const QString& key) {
    return std::none_of(key.begin(), key.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString Config::ApiKey() {
    auto* secrets = Host::Engine::Current()->Service<Platform::Secrets>();
    const auto key = secrets ? secrets->Get(ServiceKeys::API_KEY) : std::nullopt;
    return key && !key->isEmpty() ? *key : ServiceKeys::PLACEHOLDER_KEY;
}

bool Config::SetApiKey(const QString& key) {
    auto* secrets = Host::Engine::Current()->Service<Platform::Secrets>();
    if (!secrets) {
        qCWarning(lcApp) << "no secrets store: the API key is not kept";
        return false;
    }
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty() || trimmed == ServiceKeys::PLACEHOLDER_KEY) {
        if (secrets->Delete(ServiceKeys::API_KEY))
            return true;
        qCWarning(lcApp) << "the API key could not be removed";
        return false;
    }
    if (!secrets->Put(ServiceKeys::API_KEY, trimmed)) {
        qCWarning(lcApp) << "the API key could not be stored";
        return false;
    }
    return true;
}

QString Config::Model() {
    return Host::Engine::Current()->Settings().GetString(ServiceKeys::MODEL, ServiceKeys::DEFAULT_MODEL);
}

void Config::SetModel(const QString& model) {
    auto& settings = Host::Engine::Current()->Settings();
    settings.SetString(ServiceKeys::MODEL, model.isNull() ? ServiceKeys::DEFAULT_MODEL : model);
    settings.Save();
}

} // namespace DeepSeek
