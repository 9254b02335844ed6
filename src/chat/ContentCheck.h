#pragma once
#include "host/Sequence.h"
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
struct HttpResponse;
}

namespace Host {
class Component;
}

namespace DeepSeek {

/// The yes/no content check the settings form asks of the chat service before it stores
/// anything. It fails open: a request that fails, brings an unreadable body or is still
/// running when the poll gives up passes; only a clear "YES" refuses; a readable answer with
/// neither word decides nothing. It uses the key and URL stored before this save.
///
/// The request carries no time-out of its own: a poll on scaled time looks every 0.3 s and
/// gives up after 17 looks (5.1 s), aborting the request, so a server that keeps the
/// connection alive can't hold the check.
class ContentCheck : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Pass, Refuse, Undecided };
    static constexpr double POLL_INTERVAL = 0.3, POLL_LIMIT = 5;

    explicit ContentCheck(QObject* parent = nullptr);
    ~ContentCheck() override;

    /// Sends the check; `done` runs once with the outcome, unless this object goes first.
    void Run(const QString& checkContent, std::function<void(Outcome)> done);
    bool IsRunning() const { return running; }

    static QString Question(const QString& checkContent);
    /// The request body, written by the JSON writer.
    static QByteArray RequestBody(const QString& checkContent);
    /// The outcome of a finished request, read with the JSON reader (`choices[0].message.content`).
    static Outcome ReadReply(const Platform::HttpResponse& response);

private:
    Host::Sequence Poll(quint64 request, std::shared_ptr<std::optional<Platform::HttpResponse>> answer,
                        std::function<void(Outcome)> done);

    Host::Component* poller; // runs the poll on the host's scaled time; owned as a child
    bool running = false;
};

} // namespace DeepSeek
