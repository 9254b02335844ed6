#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

namespace Platform {

/// What an HTTP request gave: the status (0 when no answer came), the transport error text
/// (empty when the exchange itself worked) and the body.
struct HttpResponse {
    int status = 0;
    QString error;
    QByteArray body;
    bool TransportOk() const { return error.isEmpty(); }
    bool Success() const { return error.isEmpty() && status >= 200 && status < 300; }
};

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

/// HTTP POST of a UTF-8 body. Only `https` is allowed, and `http` to loopback hosts;
/// certificate checks are never switched off. Several requests may be in flight. A request
/// is aborted when its owner is destroyed, and its callback then never runs. Callbacks run on
/// the main thread. Transport errors are texts that hold the words callers classify by:
/// host not found "DNS"; refused, closed or unreachable "connection"; TLS "SSL",
/// "certificate" or "handshake"; time-out "timeout".
class HttpClient {
public:
    using Done = std::function<void(const HttpResponse&)>;
    using Chunk = std::function<void(const QByteArray&)>;

    virtual ~HttpClient() = default;

    /// Whether a request to `url` may be sent at all (scheme and host rule above).
    static bool IsAllowedUrl(const QUrl& url);

    /// Starts a POST; returns its id (0 when refused at once, `done` having run with the error).
    /// `timeoutMs` bounds the whole exchange, however the server paces its bytes.
    virtual quint64 Post(QObject* owner, const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                         std::optional<int> timeoutMs, Done done) = 0;
    /// As Post, handing each piece of the body to `chunk` as it arrives (server-sent events).
    virtual quint64 PostStreaming(QObject* owner, const QUrl& url, const QByteArray& body,
                                  const HttpHeaders& headers, std::optional<int> timeoutMs, Chunk chunk,
                                  Done done) = 0;
    /// Aborts a request; its callback does not run.
    virtual void Abort(quint64 id) = 0;
    /// Requests under way.
    virtual int InFlight() const = 0;
};

} // namespace Platform
