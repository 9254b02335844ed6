/*
 * Plays a chat-completion service on the local machine, answering HTTP requests from a script.
 * SetScript turns JSON lines into answers; for each connection OnReadable gathers one request and
 * records it, Respond picks the answer and Send writes it or drops the connection. The script
 * position `next` is shared by all connections, so answers go out in the order requests are
 * completed. A refused request is remembered in `lastRefusal`, so that quick repeats of it don't
 * use up the script. Listen has to succeed before Port and Url give a usable address.
 */
#include "drive/ChatStandIn.h"
#include "platform/Json.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace Drive {

namespace {

// The bodies the stand-in sends, as the chat-completion service shapes them.
struct Message {
    QString role;
    QString content;
};
BOOST_DESCRIBE_STRUCT(Message, (), (role, content))
struct Choice {
    Message message;
};
BOOST_DESCRIBE_STRUCT(Choice, (), (message))
struct Completion {
    // A scripted "reply" text ends up at choices[0].message.content.
    QList<Choice> choices;
};
BOOST_DESCRIBE_STRUCT(Completion, (), (choices))
struct Delta {
    QString content;
};
BOOST_DESCRIBE_STRUCT(Delta, (), (content))
struct DeltaChoice {
    int index = 0;
    Delta delta;
};
BOOST_DESCRIBE_STRUCT(DeltaChoice, (), (index, delta))
struct Chunk {
    // Each scripted "sse" piece becomes one Chunk, with its text at choices[0].delta.content.
    QList<DeltaChoice> choices;
};
BOOST_DESCRIBE_STRUCT(Chunk, (), (choices))

constexpr qsizetype MAX_REQUEST = 16 * 1024 * 1024;
// Within this time after a refusal, an identical request counts as the client's own resend, up to
// MAX_RESENDS times.
constexpr qint64 RESEND_WINDOW_MS = 250;
constexpr int MAX_RESENDS = 2;

QByteArray ReasonOf(int status) {
    static const QHash<int, QByteArray> reasons = {{200, "OK"},
                                                   {400, "Bad Request"},
                                                   {401, "Unauthorized"},
                                                   {403, "Forbidden"},
                                                   {404, "Not Found"},
                                                   {405, "Method Not Allowed"},
                                                   {429, "Too Many Requests"},
                                                   {500, "Internal Server Error"},
                                                   {502, "Bad Gateway"},
                                                   {503, "Service Unavailable"},
                                                   {504, "Gateway Timeout"}};
    // A status outside the table still gets a reason phrase, so the status line keeps its three
    // parts.
    return reasons.value(status, "Status");
}

} // namespace

// Writes a recorded request as one JSON object with the credentials masked. Host is left out: it
// carries the port, which the system picks anew for each Listen.
QByteArray RequestJson(const RecordedRequest& r) {
    using Platform::Json::Write;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("method");
    Write(w, QString::fromLatin1(r.method));
    w.Key("path");
    Write(w, QString::fromUtf8(r.path));
    w.Key("headers");
    w.StartObject();
    for (const auto& [name, value] : r.headers) {
        if (name.compare("Host", Qt::CaseInsensitive) == 0)
            continue;
        const bool secret = name.compare("Authorization", Qt::CaseInsensitive) == 0;
        Write(w, QString::fromLatin1(name));
        // "Bearer abc" becomes "Bearer ***" and any other value "***", so a reader still sees
        // which scheme was sent.
        Write(w, secret ? (value.startsWith("Bearer ") ? QStringLiteral("Bearer ***") : QStringLiteral("***"))
                        : QString::fromUtf8(value));
    }
    w.EndObject();
    w.Key("body");
    const auto body = Platform::Json::Parse(r.body);
    // A body that parses is nested as JSON; a blank or unparsable one is written as a string,
    // which keeps the whole output valid JSON.
    if (body && !r.body.trimmed().isEmpty())
        body->Accept(w);
    else
        Write(w, QString::fromUtf8(r.body));
    w.EndObject();
    return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

// The request last refused, the clock running since then and the number of resends dropped so far.
// A resend does not restart the clock.
struct ChatStandIn::Refusal {
    RecordedRequest request;
    QElapsedTimer since;
    int resends = 0;
};

namespace {
constexpr int DRIP_LIMIT_S = 120;
}

// One line of the script, ready to send. The defaults describe a 200 JSON answer without delay, so
// SetScript sets just what differs.
struct ChatStandIn::Answer {
    int status = 200;
    QByteArray contentType = "application/json";
    QByteArray body;
    double delay = 0;
    bool refuse = false;
    double drip = 0; ///< seconds between blanks of a body that never ends (0: none)
};

ChatStandIn::ChatStandIn(QObject* parent)
    : QObject(parent)
    , server(std::make_unique<QTcpServer>()) {
    connect(server.get(), &QTcpServer::newConnection, this, &ChatStandIn::OnConnection);
}

// Defined here, where Refusal and Answer are complete types, as destroying their owners needs.
ChatStandIn::~ChatStandIn() = default;

bool ChatStandIn::LoadScript(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("can't read the chat script %1: %2").arg(path, file.errorString());
        return false;
    }
    return SetScript(file.readAll(), error);
}

bool ChatStandIn::SetScript(const QByteArray& jsonLines, QString* error) {
    std::vector<Answer> parsed;
    const QList<QByteArray> lines = jsonLines.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty())
            continue;
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("chat script line %1: %2").arg(i + 1).arg(why);
            return false;
        };
        QString why;
        auto doc = Platform::Json::Parse(line, &why);
        if (!doc || !doc->IsObject())
            return fail(doc ? QStringLiteral("not a JSON object") : why);
        Answer a;
        const auto& o = *doc;
        if (o.HasMember("delay") && o["delay"].IsNumber())
            a.delay = o["delay"].GetDouble();
        // The first matching key decides the kind of answer: a line with both "reply" and "raw" is
        // sent as a reply. "status" comes last because it may also accompany the other kinds.
        if (o.HasMember("reply") && o["reply"].IsString()) {
            const QString text = Platform::Json::StringAt(o, "reply");
            a.body = Platform::Json::ToJson(Completion{{Choice{Message{QStringLiteral("assistant"), text}}}});
        } else if (o.HasMember("raw") && o["raw"].IsString()) {
            a.body = Platform::Json::StringAt(o, "raw").toUtf8();
            a.contentType = "text/plain";
        } else if (o.HasMember("refuse") && o["refuse"].IsTrue()) {
            a.refuse = true;
        } else if (o.HasMember("sse") && o["sse"].IsArray()) {
            a.contentType = "text/event-stream";
            for (const auto& piece : o["sse"].GetArray()) {
                if (!piece.IsString())
                    return fail(QStringLiteral("each sse piece must be a text"));
                const QString text = QString::fromUtf8(piece.GetString(), qsizetype(piece.GetStringLength()));
                a.body +=
                    "data: " + Platform::Json::ToJson(Chunk{{DeltaChoice{0, Delta{text}}}}) + "\r\n\r\n";
            }
            // The pieces "He" and "llo" give two data events followed by this end marker.
            a.body += "data: [DONE]\r\n\r\n";
        } else if (o.HasMember("drip") && o["drip"].IsNumber() && o["drip"].GetDouble() > 0) {
            a.drip = o["drip"].GetDouble();
        } else if (o.HasMember("status") && o["status"].IsInt()) {
            a.body = Platform::Json::StringAt(o, "body").toUtf8();
        } else {
            return fail(QStringLiteral("expected reply, status, raw, refuse, sse or drip"));
        }
        // Read outside the chain so that {"reply":"x","status":503} sends the reply's body with
        // status 503.
        if (o.HasMember("status") && o["status"].IsInt())
            a.status = o["status"].GetInt();
        if (a.status < 100 || a.status > 599 || a.delay < 0)
            return fail(QStringLiteral("status must be 100 to 599 and delay not negative"));
        parsed.push_back(std::move(a));
    }
    answers = std::move(parsed);
    // The new script starts at its first answer; requests recorded so far are kept.
    next = 0;
    return true;
}

bool ChatStandIn::Listen(QString* error) {
    if (server->listen(QHostAddress::LocalHost, 0))
        return true;
    if (error)
        *error = QStringLiteral("the stand-in chat service can't listen: ") + server->errorString();
    return false;
}

quint16 ChatStandIn::Port() const {
    return server->serverPort();
}

QUrl ChatStandIn::Url() const {
    return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/chat/completions").arg(Port()));
}

int ChatStandIn::Remaining() const {
    return int(qsizetype(answers.size()) - next);
}

void ChatStandIn::OnConnection() {
    // Several connections may be waiting by the time the signal is handled, so the queue is
    // emptied.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        socket->setParent(this);
        // The lambda owns the buffer, so each socket collects its own bytes across several
        // readyRead signals.
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this,
                [this, socket, buffer] { OnReadable(socket, *buffer); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Parses the head afresh on each arrival and returns until the request is complete; nothing is
// recorded or answered before that.
void ChatStandIn::OnReadable(QTcpSocket* socket, QByteArray& buffer) {
    buffer += socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        if (buffer.size() > MAX_REQUEST)
            socket->abort();
        return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    RecordedRequest request;
    request.method = start.value(0);
    request.path = start.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = lines[i].left(colon).trimmed();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request.headers.append({name, value});
        // Without this header the length stays 0 and the request is taken to have an empty body.
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // Checked before the length is used in the sum below, which therefore can't overflow.
    if (length < 0 || length > MAX_REQUEST) {
        socket->abort();
        return;
    }
    // The 4 is the blank line's "\r\n\r\n": a head ending at 120 with a length of 30 needs 154
    // bytes.
    if (buffer.size() < headEnd + 4 + length)
        return; // the body is still on its way
    request.body = buffer.mid(headEnd + 4, length);
    buffer.clear();
    // One request per connection: bytes arriving later are not parsed. The `disconnected` handler
    // stays connected and still deletes the socket.
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);
    // A resend is dropped like the refused request itself, without being recorded or taking an
    // answer. After one refusal, two identical requests inside the window are dropped; a third is
    // treated as new.
    if (lastRefusal && lastRefusal->resends < MAX_RESENDS &&
        lastRefusal->since.elapsed() < RESEND_WINDOW_MS && request.method == lastRefusal->request.method &&
        request.path == lastRefusal->request.path && request.body == lastRefusal->request.body) {
        ++lastRefusal->resends;
        socket->abort();
        return;
    }
    // Any request that gets this far ends the wait for resends, even one that differs from the
    // refused one.
    lastRefusal.reset();
    requests.append(request);
    Respond(socket, request);
}

void ChatStandIn::Respond(QTcpSocket* socket, const RecordedRequest& request) {
    Answer answer;
    // Other methods are recorded too, but leave the script position alone.
    if (request.method != "POST") {
        answer.status = 405;
    } else if (next < qsizetype(answers.size())) {
        // The answer is taken now, not when its delay ends, so a slow answer does not shift those
        // of later requests.
        answer = answers[size_t(next++)];
    } else {
        answer.status = 500;
        answer.body = R"({"error":{"message":"no more scripted answers"}})";
    }
    if (answer.delay <= 0) {
        Send(socket, answer, request);
        return;
    }
    // The client may hang up during the delay, which deletes the socket; the pointer is then null
    // and nothing is sent.
    QPointer<QTcpSocket> guarded(socket);
    QTimer::singleShot(int(answer.delay * 1000.0), this, [this, guarded, answer, request] {
        if (guarded)
            Send(guarded, answer, request);
    });
}

void ChatStandIn::Send(QTcpSocket* socket, const Answer& answer, const RecordedRequest& request) {
    if (answer.refuse) {
        // Stored before the abort, so the refusal is already known when the client tries again.
        lastRefusal = std::make_unique<Refusal>(Refusal{request, {}, 0});
        lastRefusal->since.start();
        // Closes without sending a byte, so the client sees a lost connection, not an HTTP error.
        socket->abort();
        return;
    }
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + ReasonOf(answer.status) + "\r\n";
    if (answer.drip > 0) {
        // A body announced long and sent a blank at a time: the connection never falls silent.
        // It stops by itself after DRIP_LIMIT_S, so that nothing runs on for ever.
        socket->write(head + "Content-Type: application/json\r\nContent-Length: 1000000\r\n\r\n");
        // As a child of the socket the timer goes away with it, so a client that hangs up ends the
        // drip.
        auto* timer = new QTimer(socket);
        auto started = std::make_shared<QElapsedTimer>();
        started->start();
        connect(timer, &QTimer::timeout, socket, [socket, timer, started] {
            // Checked on each tick, so the end comes at the first tick after the limit.
            if (started->elapsed() > DRIP_LIMIT_S * 1000) {
                timer->stop();
                socket->abort();
                return;
            }
            socket->write(" ");
        });
        timer->start(int(answer.drip * 1000));
        return;
    }
    head += "Content-Type: " + answer.contentType + "; charset=utf-8\r\n";
    if (answer.contentType == "text/event-stream")
        head += "Cache-Control: no-cache\r\n"; // the stream ends when the connection closes
    else
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + answer.body);
    // Unlike abort, this sends what is still queued before closing, so the body arrives whole.
    socket->disconnectFromHost();
}

} // namespace Drive
