#pragma once
#include "platform/Http.h"
#include "platform/Secrets.h"
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <vector>

namespace TestSupport {

/// An HTTP client that records every request and answers only when the test says so,
/// the way the real one answers later on the main thread. Requests of a destroyed owner
/// are aborted and never answered.
class FakeHttp : public Platform::HttpClient {
public:
    struct Request {
        quint64 id;
        QPointer<QObject> owner;
        QUrl url;
        QByteArray body;
        Platform::HttpHeaders headers;
        std::optional<int> timeoutMs;
        Done done;
        bool finished = false;
        QByteArray Header(const QByteArray& name) const {
            for (const auto& [k, v] : headers)
                if (k == name)
                    return v;
            return {};
        }
    };

    quint64 Post(QObject* owner, const QUrl& url, const QByteArray& body,
                 const Platform::HttpHeaders& headers, std::optional<int> timeoutMs, Done done) override {
        requests.push_back({++lastId, owner, url, body, headers, timeoutMs, std::move(done)});
        return lastId;
    }
    quint64 PostStreaming(QObject* owner, const QUrl& url, const QByteArray& body,
                          const Platform::HttpHeaders& headers, std::optional<int> timeoutMs, Chunk,
                          Done done) override {
        return Post(owner, url, body, headers, timeoutMs, std::move(done));
    }
    void Abort(quint64 id) override {
        for (auto& r : requests)
            if (r.id == id)
                r.finished = true;
    }
    int InFlight() const override {
        return int(
            std::count_if(requests.begin(), requests.end(), [](const Request& r) { return !r.finished; }));
    }

    /// Answers request `index` (in sending order); false when it can no longer be answered.
    bool Answer(size_t index, const Platform::HttpResponse& response) {
        auto& r = requests.at(index);
        if (r.finished || !r.owner)
            return false;
        r.finished = true;
        r.done(response);
        return true;
    }
    bool AnswerLast(const Platform::HttpResponse& response) { return Answer(requests.size() - 1, response); }
    /// A successful reply whose first choice says `content`.
    static Platform::HttpResponse Reply(const QString& content);
    static Platform::HttpResponse Status(int status, const QString& error, const QByteArray& body = {}) {
        return {status, error, body};
    }

    std::vector<Request> requests;

private:
    quint64 lastId = 0;
};

inline Platform::HttpResponse FakeHttp::Reply(const QString& content) {
    const QJsonObject message{{QStringLiteral("role"), QStringLiteral("assistant")},
                              {QStringLiteral("content"), content}};
    const QJsonObject choice{{QStringLiteral("index"), 0}, {QStringLiteral("message"), message}};
    const QJsonObject body{{QStringLiteral("id"), QStringLiteral("x")},
                           {QStringLiteral("choices"), QJsonArray{choice}}};
    return {200, {}, QJsonDocument(body).toJson(QJsonDocument::Compact)};
}

/// Secrets kept in memory; with `refuse` set, every write fails as a locked keyring would.
class FakeSecrets : public Platform::Secrets {
public:
    bool refuse = false;
    std::optional<QString> Get(const QString& name) override {
        return values.contains(name) ? std::optional(values.value(name)) : std::nullopt;
    }
    bool IsSet(const QString& name) override { return values.contains(name); }
    bool Put(const QString& name, const QString& value) override {
        if (refuse)
            return false;
        values.insert(name, value);
        return true;
    }
    bool Delete(const QString& name) override {
        if (refuse)
            return false;
        values.remove(name);
        return true;
    }
    QHash<QString, QString> values;
};

} // namespace TestSupport
