#pragma once
#include <QObject>
#include <QString>
#include <functional>

namespace Platform {
struct HttpResponse;
}

namespace DeepSeek {

/// The yes/no content check the settings form asks of the chat service before it stores
/// anything. It fails open: a request that fails, times out (5.1 s) or brings an unreadable
/// body passes; only a clear "YES" refuses; a readable answer with neither word decides
/// nothing. It uses the key and URL stored before this save.
class ContentCheck : public QObject {
    Q_OBJECT

public:
    enum class Outcome { Pass, Refuse, Undecided };
    static constexpr int TIMEOUT_MS = 5100;

    using QObject::QObject;

    /// Sends the check; `done` runs once with the outcome, unless this object goes first.
    void Run(const QString& checkContent, std::function<void(Outcome)> done);
    bool IsRunning() const { return running; }

    static QString Question(const QString& checkContent);
    /// The request body, written by the JSON writer.
    static QByteArray RequestBody(const QString& checkContent);
    /// The outcome of a finished request, read with the JSON reader (`choices[0].message.content`).
    static Outcome ReadReply(const Platform::HttpResponse& response);

private:
    bool running = false;
};

} // namespace DeepSeek
