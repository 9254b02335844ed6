/*
 * Sends POST requests through one network manager and reports each outcome to a callback. Both
 * public posts go through Start, which files the request in `requests` under a number and ties the
 * reply's signals, the owner's destruction and the deadline to it. A request then ends in Finish,
 * which may call `done`, or in Abort, which stays silent. Both take the entry out of the map
 * first, so a later signal with that number finds nothing.
 */
#include "platform/NetworkHttpClient.h"
#include "platform/Log.h"
#include <QNetworkRequest>

namespace Platform {

NetworkHttpClient::NetworkHttpClient() {
    // Start checks only the first address; this keeps redirects on the same scheme, host and port.
    manager.setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
}

NetworkHttpClient::~NetworkHttpClient() {
    for (auto& [id, request] : requests)
        Drop(request);
    requests.clear();
}

quint64 NetworkHttpClient::Post(QObject* owner, const QUrl& url, const QByteArray& body,
                                const HttpHeaders& headers, std::optional<int> timeoutMs, Done done) {
    return Start(owner, url, body, headers, timeoutMs, {}, std::move(done));
}

quint64 NetworkHttpClient::PostStreaming(QObject* owner, const QUrl& url, const QByteArray& body,
                                         const HttpHeaders& headers, std::optional<int> timeoutMs,
                                         Chunk chunk, Done done) {
    return Start(owner, url, body, headers, timeoutMs, std::move(chunk), std::move(done));
}

quint64 NetworkHttpClient::Start(QObject* owner, const QUrl& url, const QByteArray& body,
                                 const HttpHeaders& headers, std::optional<int> timeoutMs, Chunk chunk,
                                 Done done) {
    if (!IsAllowedUrl(url)) {
        qCWarning(lcNet) << "refused a request to" << url.scheme() << url.host();
        HttpResponse refused;
        refused.error = QStringLiteral("connection not allowed: only https, or http to this machine");
        // A refusal calls back before Start returns, so the caller does not have its return value
        // yet.
        if (done)
            done(refused);
        return 0;
    }
    QNetworkRequest request(url);
    bool typed = false;
    for (const auto& [name, value] : headers) {
        request.setRawHeader(name, value);
        // Header names ignore case, so a caller's "Content-Type" in any spelling suppresses the
        // JSON default.
        typed = typed || name.compare("content-type", Qt::CaseInsensitive) == 0;
    }
    if (!typed)
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    // Qt's transfer time-out measures silence; the deadline below measures the whole time.
    request.setTransferTimeout(0);

    const quint64 id = nextId++;
    Request& r = requests[id];
    r.reply = manager.post(request, body);
    // Tells a request that never had an owner from one whose owner has died, since `owner` is null
    // in both cases by the time Finish looks.
    r.hasOwner = owner != nullptr;
    r.owner = owner;
    r.chunk = std::move(chunk);
    r.done = std::move(done);
    if (owner)
        r.ownerGone = QObject::connect(owner, &QObject::destroyed, &manager, [this, id] { Abort(id); });
    QObject::connect(r.reply, &QNetworkReply::finished, &manager, [this, id] { Finish(id); });
    // No value, zero or a negative number means no deadline at all.
    if (timeoutMs && *timeoutMs > 0) {
        r.deadline = std::make_unique<QTimer>();
        r.deadline->setSingleShot(true);
        r.deadline->setTimerType(Qt::PreciseTimer);
        // The abort finishes the reply with OperationCanceledError, which reads as a time-out.
        QObject::connect(r.deadline.get(), &QTimer::timeout, r.reply, &QNetworkReply::abort);
        r.deadline->start(*timeoutMs);
    }
    // Without a chunk callback the body stays in the reply until Finish reads it.
    if (r.chunk)
        QObject::connect(r.reply, &QIODevice::readyRead, &manager, [this, id] {
            auto it = requests.find(id);
            if (it == requests.end() || !it->second.reply)
                return;
            const QByteArray piece = it->second.reply->readAll();
            it->second.received += piece;
            if (!piece.isEmpty())
                it->second.chunk(piece); // may abort this very request
        });
    return id;
}

// Disconnects before aborting, because abort() emits `finished` at once and would otherwise lead
// into Finish, which erases from the map the destructor is still walking. The reply is deleted
// later since this can run inside one of its own signals.
void NetworkHttpClient::Drop(Request& request) {
    QObject::disconnect(request.ownerGone);
    if (QNetworkReply* reply = request.reply) {
        QObject::disconnect(reply, nullptr, &manager, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void NetworkHttpClient::Abort(quint64 id) {
    auto it = requests.find(id);
    if (it == requests.end())
        return;
    // Moved out before the drop, so the map no longer holds the request while its reply is being
    // aborted. `done` is not called.
    Request request = std::move(it->second);
    requests.erase(it);
    Drop(request);
}

void NetworkHttpClient::Finish(quint64 id) {
    auto it = requests.find(id);
    if (it == requests.end())
        return;
    // Taken out of the map before `done` runs, as the callback may start or abort other requests
    // and change the map.
    Request request = std::move(it->second);
    requests.erase(it);
    QObject::disconnect(request.ownerGone);
    QNetworkReply* reply = request.reply;
    if (!reply)
        return;
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Streamed pieces were already read from the reply, so they are put back in front: pieces "ab"
    // and "cd" with "e" still unread give "abcde".
    response.body = request.received + (reply->isOpen() ? reply->readAll() : QByteArray());
    const QNetworkReply::NetworkError error = reply->error();
    // Network- and proxy-layer errors (codes below 200) mean the exchange failed, even after
    // a status came in; the others only restate an unsuccessful status.
    const bool transportFailed =
        (error != QNetworkReply::NoError && int(error) < 200) || response.status == 0;
    // A 404 answer (error 203) gets no error text and reaches the callback with its status, while
    // a connection closed midway through a 200 (error 2) does get one.
    if (transportFailed)
        response.error = ErrorText(error, reply->errorString());
    reply->deleteLater();
    // An owner that has died gets no callback, even if its reply finished.
    if (request.hasOwner && !request.owner)
        return;
    if (request.done)
        request.done(response);
}

QString NetworkHttpClient::ErrorText(QNetworkReply::NetworkError error, const QString& detail) {
    using E = QNetworkReply;
    switch (error) {
    case E::HostNotFoundError:
        return QStringLiteral("DNS lookup failed: host not found (%1)").arg(detail);
    case E::ProxyNotFoundError:
        return QStringLiteral("DNS lookup failed: proxy host not found (%1)").arg(detail);
    case E::ConnectionRefusedError:
        return QStringLiteral("connection refused");
    case E::ProxyConnectionRefusedError:
        return QStringLiteral("proxy connection refused");
    case E::RemoteHostClosedError:
        return QStringLiteral("connection closed by the server");
    case E::ProxyConnectionClosedError:
        return QStringLiteral("proxy connection closed");
    case E::TimeoutError:
    case E::ProxyTimeoutError:
    case E::OperationCanceledError: // our own aborts never call back: this is the time-out
        return QStringLiteral("request timeout");
    case E::SslHandshakeFailedError:
        // Qt's own text may start with the same words; "SSL handshake failed: X" is cut to "X" so
        // the phrase does not appear twice.
        return QStringLiteral("SSL handshake failed: certificate or protocol rejected (%1)")
            .arg(QString(detail).remove(QStringLiteral("SSL handshake failed: ")));
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return QStringLiteral("connection failed: network unreachable (%1)").arg(detail);
    case E::InsecureRedirectError:
        return QStringLiteral("connection refused: redirect to an insecure address");
    // Finish asks for this text only when the reply ended without an error but also without a
    // status.
    case E::NoError:
        return QStringLiteral("connection closed without an answer");
    default:
        return QStringLiteral("connection failed (%1)").arg(detail);
    }
}

} // namespace Platform
