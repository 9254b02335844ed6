#pragma once
#include "platform/Http.h"
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <memory>
#include <unordered_map>

namespace Platform {

/// The HTTP client over QNetworkAccessManager. Redirects are followed only within the same
/// scheme, host and port, so that headers (the API key) never travel to another server. A
/// body without a Content-Type header is sent as application/json. The time-out counts the
/// whole exchange from the start, so a server that keeps the connection alive with a byte now
/// and then still ends at the time-out. Any status that came back is an answer (error
/// empty); errors are kept for failed exchanges.
class NetworkHttpClient : public HttpClient {
public:
    NetworkHttpClient();
    ~NetworkHttpClient() override;

    quint64 Post(QObject* owner, const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                 std::optional<int> timeoutMs, Done done) override;
    quint64 PostStreaming(QObject* owner, const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                          std::optional<int> timeoutMs, Chunk chunk, Done done) override;
    void Abort(quint64 id) override;
    int InFlight() const override { return int(requests.size()); }

    /// The text for a transport error, holding the words callers classify by.
    static QString ErrorText(QNetworkReply::NetworkError error, const QString& detail);

private:
    struct Request {
        QPointer<QNetworkReply> reply;
        QMetaObject::Connection ownerGone;
        bool hasOwner = false;
        QPointer<QObject> owner;
        Chunk chunk;
        Done done;
        QByteArray received;
        std::unique_ptr<QTimer> deadline;
    };
    quint64 Start(QObject* owner, const QUrl& url, const QByteArray& body, const HttpHeaders& headers,
                  std::optional<int> timeoutMs, Chunk chunk, Done done);
    void Finish(quint64 id);
    void Drop(Request& request);

    QNetworkAccessManager manager;
    std::unordered_map<quint64, Request> requests;
    quint64 nextId = 1;
};

} // namespace Platform
