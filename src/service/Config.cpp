/*
 * Keeps the API key and the host it belongs to as two entries of the secrets store, and the model
 * name in the ordinary settings. SetApiKey writes the key, then BindKey records the host of the
 * endpoint stored at that moment. ApiKeyFor compares that host with the one of the URL about to be
 * used before it hands the key out.
 */
#include "service/Config.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Secrets.h"
#include "service/Endpoint.h"
#include "service/ServiceKeys.h"
#include <QUrl>
#include <algorithm>

namespace DeepSeek {

Config::Config(QObject* parent)
    : Host::Component(parent)
    , xingge(QStringLiteral("自由输入..."))
    , xingge2(QStringLiteral("自由输入..."))
    , ainame(QStringLiteral("alpha")) {}

bool Config::IsUsableKey(const QString& key) {
    // Other_Control is the Unicode class that holds CR, LF and tab. An empty key passes.
    return std::none_of(key.begin(), key.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString Config::ApiKey() {
    auto* secrets = Host::Engine::Current()->Service<Platform::Secrets>();
    const auto key = secrets ? secrets->Get(ServiceKeys::API_KEY) : std::nullopt;
    // A missing store, a missing entry and an empty value all read as the placeholder, so callers
    // have one value to compare with.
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
        // The host goes only after the key is gone: a failed delete leaves the key still bound.
        if (secrets->Delete(ServiceKeys::API_KEY)) {
            secrets->Delete(ServiceKeys::API_KEY_HOST);
            return true;
        }
        qCWarning(lcApp) << "the API key could not be removed";
        return false;
    }
    if (!secrets->Put(ServiceKeys::API_KEY, trimmed)) {
        qCWarning(lcApp) << "the API key could not be stored";
        return false;
    }
    // Replaces any host already recorded, as that one belonged to the previous key.
    BindKey(false);
    return true;
}

namespace {
// Scheme, port, path and letter case do not count in the comparison.
QString HostOf(const QString& url) {
    return QUrl(url.trimmed()).host().toLower();
}
} // namespace

void Config::BindKey(bool onlyUnbound) {
    auto* engine = Host::Engine::Current();
    auto* secrets = engine ? engine->Service<Platform::Secrets>() : nullptr;
    if (!secrets || !secrets->IsSet(ServiceKeys::API_KEY))
        return;
    if (onlyUnbound && secrets->IsSet(ServiceKeys::API_KEY_HOST))
        return;
    const QString host = HostOf(Endpoint::FixedUrl(engine->Settings()));
    if (!secrets->Put(ServiceKeys::API_KEY_HOST, host))
        qCWarning(lcApp) << "the API key's host could not be stored";
}

QString Config::ApiKeyFor(const QString& url, bool* elsewhere) {
    if (elsewhere)
        *elsewhere = false;
    auto* secrets = Host::Engine::Current()->Service<Platform::Secrets>();
    if (secrets && secrets->IsSet(ServiceKeys::API_KEY) && !secrets->IsSet(ServiceKeys::API_KEY_HOST))
        BindKey(true);
    const QString key = ApiKey();
    const auto bound = secrets ? secrets->Get(ServiceKeys::API_KEY_HOST) : std::nullopt;
    if (key == ServiceKeys::PLACEHOLDER_KEY || !bound || *bound == HostOf(url))
        return key;
    if (elsewhere)
        *elsewhere = true;
    // Empty, not the placeholder, so that a key held for another host can be told from no key.
    return {};
}

QString Config::Model() {
    return Host::Engine::Current()->Settings().GetString(ServiceKeys::MODEL, ServiceKeys::DEFAULT_MODEL);
}

void Config::SetModel(const QString& model) {
    auto& settings = Host::Engine::Current()->Settings();
    // Only a null string selects the default; an empty one is stored as it is.
    settings.SetString(ServiceKeys::MODEL, model.isNull() ? ServiceKeys::DEFAULT_MODEL : model);
    settings.Save();
}

} // namespace DeepSeek
