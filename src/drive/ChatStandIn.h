#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace Drive {

/// One request as the stand-in received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers; ///< in the order they came
    QByteArray body;
};

/// The request as one line of JSON: method, path, headers (in order; the Authorization
/// value masked as "Bearer ***"; Host left out, as it holds the random port) and body (as
/// JSON when it is JSON, else as text).
QByteArray RequestJson(const RecordedRequest& request);

/// A stand-in chat-completion service on loopback (127.0.0.1, a free port), for the driver
/// and for tests. It answers POSTs in order from a script of JSON Lines, one answer a line:
/// `{"reply":"text"}` a completion body; `{"status":401,"body":"..."}` a status and body;
/// `{"raw":"not json"}` a body sent as it stands; `{"refuse":true}` the connection closed at
/// once; `{"sse":["a","b"]}` a server-sent event stream of deltas ending with `[DONE]`;
/// `{"drip":2}` a status and a body that never ends, one blank every 2 s (for two minutes at
/// most), as a server that keeps the connection alive. Any
/// answer may add `"delay":seconds` (real time) before it is sent. Once the script runs out,
/// every POST gets 500. Each connection carries one exchange and is then closed.
///
/// Qt's HTTP client sends a request again at once when its connection closes before any
/// answer: such a resend of a refused request (the same method, path and body, within a
/// moment, at most twice) is refused as well, takes no answer and is not recorded, so that a
/// script means the same whatever the client's retry rule.
class ChatStandIn : public QObject {
    Q_OBJECT

public:
    explicit ChatStandIn(QObject* parent = nullptr);
    ~ChatStandIn() override;

    /// Reads the script; false with the line and reason in `error`.
    bool LoadScript(const QString& path, QString* error);
    /// The same from the script's text.
    bool SetScript(const QByteArray& jsonLines, QString* error);
    bool Listen(QString* error);

    quint16 Port() const;
    /// Where the app sends its chat requests: `http://127.0.0.1:PORT/v1/chat/completions`.
    QUrl Url() const;
    const QList<RecordedRequest>& Requests() const { return requests; }
    /// Answers that are scripted and not yet sent.
    int Remaining() const;

private:
    struct Answer;
    void OnConnection();
    void OnReadable(QTcpSocket* socket, QByteArray& buffer);
    void Respond(QTcpSocket* socket, const RecordedRequest& request);
    void Send(QTcpSocket* socket, const Answer& answer, const RecordedRequest& request);

    std::unique_ptr<QTcpServer> server;
    std::vector<Answer> answers;
    qsizetype next = 0;
    QList<RecordedRequest> requests;
    struct Refusal;
    std::unique_ptr<Refusal> lastRefusal;
};

} // namespace Drive
