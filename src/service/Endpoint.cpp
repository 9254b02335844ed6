/*
 * Reads the stored endpoint URL and corrects it on the way out; the stored text itself is not
 * changed.
 */
#include "service/Endpoint.h"
#include "platform/Settings.h"
#include "service/ServiceKeys.h"

namespace DeepSeek::Endpoint {

QString StoredUrl(const Platform::Settings& settings) {
    return settings.GetString(ServiceKeys::API_URL, DEFAULT_URL);
}

QString FixedUrl(const Platform::Settings& settings) {
    return FixUrl(StoredUrl(settings));
}

QString FixUrl(const QString& stored) {
    const QString url = stored.trimmed();
    if (url.isEmpty())
        return DEFAULT_URL;
    const QLatin1String tail("/chat/completions"), v1Tail("/v1/chat/completions");
    // The v1Tail test keeps a complete URL from getting a second "/v1". Otherwise the 17
    // characters of the tail are cut and v1Tail is put in their place.
    if (url.contains(OFFICIAL_HOST) && url.endsWith(tail) && !url.endsWith(v1Tail))
        return url.left(url.size() - tail.size()) + v1Tail;
    return url;
}

} // namespace DeepSeek::Endpoint
