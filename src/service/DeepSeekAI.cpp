/*
 * Sends chat requests over HTTP and reads the replies, by two separate routes. The button route
 * adds the field's text to the object's own conversation, posts the whole list from a coroutine
 * and appends the answer to both the label and the list. The two task-returning methods send the
 * caller's record instead, leave that conversation untouched and report through a promise. Both
 * routes share the URL and the headers, so Configure and SetBasePath act on the requests made
 * after them.
 */
#include "service/DeepSeekAI.h"
#include "host/Engine.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "ui/TextField.h"
#include <stdexcept>
#include <typeinfo>

namespace {

/// What goes over the wire: the members the client sends, in this order.
struct WireRequest {
    QString model;
    QList<ChatMessage> messages;
    bool stream = false;
    int max_tokens = 2000;
    double temperature = 0.7;
};
BOOST_DESCRIBE_STRUCT(WireRequest, (), (model, messages, stream, max_tokens, temperature))

struct PlainRequest {
    // The button route's body: it names no token limit or temperature, which leaves both to the
    // service.
    QString model;
    QList<DeepSeek::ApiMessage> messages;
    bool stream = false;
};
BOOST_DESCRIBE_STRUCT(PlainRequest, (), (model, messages, stream))

const QString DEFAULT_MODEL = QStringLiteral("deepseek-chat");

// Packs the message as an exception without throwing it here, in the form the promise's Fail
// takes; the text becomes UTF-8.
std::exception_ptr Failure(const QString& message) {
    return std::make_exception_ptr(std::runtime_error(message.toStdString()));
}

} // namespace

DeepSeekAI::DeepSeekAI(QObject* parent)
    : Host::Component(parent)
    , apiUrl(QStringLiteral("https://") + DeepSeek::Endpoint::OFFICIAL_HOST +
             QStringLiteral("/chat/completions")) {
    qCInfo(lcNet).noquote() << "DeepSeekAI初始化 - API URL: " + apiUrl;
}

void DeepSeekAI::Configure(const QString& key, const QString& url) {
    // Each argument is taken on its own: an empty one keeps the current value, so the key or the
    // URL can be changed alone.
    if (!key.isEmpty())
        apiKey = key;
    if (!url.isEmpty())
        apiUrl = url;
    qCInfo(lcNet).noquote() << "DeepSeekAI初始化 - API URL: " + apiUrl;
}

QString DeepSeekAI::Key() const {
    // Looked up anew each time the headers are built, so without a key of its own the client picks
    // up a newly stored one at the next request.
    return apiKey.isEmpty() ? DeepSeek::Config::ApiKey() : apiKey;
}

void DeepSeekAI::Start() {
    // The system message leads the conversation only if this runs before the first send.
    messages.append({QStringLiteral("system"), QStringLiteral("You are a helpful assistant.")});
    qCInfo(lcNet).noquote() << QStringLiteral("DeepSeekAI Start完成，系统消息已初始化");
}

void DeepSeekAI::SetBasePath(const QString& newApiUrl) {
    if (newApiUrl.isEmpty())
        return;
    qCInfo(lcNet).noquote() << "API URL已更新: " + apiUrl + " -> " + newApiUrl;
    apiUrl = newApiUrl;
}

Platform::HttpHeaders DeepSeekAI::Headers() const {
    return {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + Key().toUtf8()}};
}

void DeepSeekAI::OnSendButtonClicked() {
    // A missing field counts as empty text, and nothing is sent.
    Ui::TextField* field = Ui::TextField::OnItem(userInputField);
    const QString text = field ? field->Text() : QString();
    if (text.isEmpty())
        return;
    // Added before the request, because the coroutine serialises the list as it stands. The turn
    // stays there when the request fails, so the next send carries it again.
    messages.append({QStringLiteral("user"), text});
    StartSequence(RequestSequence());
}

Host::Sequence DeepSeekAI::RequestSequence() {
    auto* http = Host()->Service<Platform::HttpClient>();
    if (!http)
        co_return;
    qCInfo(lcNet).noquote() << "开始调用DeepSeek API - URL: " + apiUrl;
    // The whole conversation goes out each time, since the service keeps no memory between
    // requests. The body is fixed here, so turns added during the wait are not part of it.
    const QByteArray body = Platform::Json::ToJson(PlainRequest{DEFAULT_MODEL, messages, false});
    qCInfo(lcNet).noquote() << "请求数据: " + QString::fromUtf8(body);
    // Turns the HTTP callback into something the coroutine can await. The callback holds its own
    // copy of the promise.
    Host::Promise<Platform::HttpResponse> reply(this);
    http->Post(this, QUrl(apiUrl), body, Headers(), std::nullopt,
               [reply](const Platform::HttpResponse& r) mutable { reply.Resolve(r); });
    qCInfo(lcNet).noquote() << "发送请求到: " + apiUrl;
    const std::optional<Platform::HttpResponse> r = co_await reply.GetTask();
    // No value means the wait ended without a response: the label and the conversation stay as
    // they are.
    if (!r)
        co_return;
    if (!r->Success()) {
        qCCritical(lcNet).noquote() << "API调用失败: " +
                                           (r->error.isEmpty() ? QStringLiteral("HTTP错误") : r->error);
        qCCritical(lcNet).noquote() << QStringLiteral("HTTP状态码: %1").arg(r->status);
        qCCritical(lcNet).noquote() << "响应头: ";
        if (!r->body.isEmpty())
            qCCritical(lcNet).noquote() << "错误响应内容: " + QString::fromUtf8(r->body);
        co_return;
    }
    qCInfo(lcNet).noquote() << "API调用成功，响应: " + QString::fromUtf8(r->body);
    DeepSeek::ApiResponse response;
    QString error;
    if (!Platform::Json::FromJson(r->body, response, &error)) {
        qCCritical(lcNet).noquote() << "解析API响应时发生错误: " + error;
        qCCritical(lcNet).noquote() << "原始响应内容: " + QString::fromUtf8(r->body);
        co_return;
    }
    if (response.choices.isEmpty()) {
        qCCritical(lcNet).noquote() << QStringLiteral("API响应格式无效，choices为空或null");
        co_return;
    }
    const QString content = response.choices.first().message.content;
    // The label may have been destroyed during the wait, which sets the QPointer to null. The
    // answer still joins the conversation below, so the next request includes it.
    if (chatOutputText)
        chatOutputText->SetText(chatOutputText->Source() + "\nAI: " + content); // plain text
    messages.append({QStringLiteral("assistant"), content});
    qCInfo(lcNet).noquote() << "成功处理AI响应: " + content;
}

// Copies the request into the five members that are sent; top_p, the penalties, stop and n stay
// behind. The `stream` argument decides, not the request's own member. A request with no model, no
// limit and top_p 0.9 goes out with "deepseek-chat", 2000 and 0.7, and without top_p.
QByteArray DeepSeekAI::Body(const ChatCompletionRequest& request, bool stream) const {
    WireRequest wire;
    wire.model = request.model.isEmpty() ? DEFAULT_MODEL : request.model;
    wire.messages = request.messages;
    wire.stream = stream;
    wire.max_tokens = request.max_tokens.value_or(2000);
    wire.temperature = request.temperature.value_or(0.7);
    return Platform::Json::ToJson(wire);
}

Host::Task<ChatCompletionResponse>
DeepSeekAI::SendChatCompletionToDeepSeek(const ChatCompletionRequest& request) {
    Host::Promise<ChatCompletionResponse> promise(this);
    // Holds the promise by value, because the HTTP callback uses it after this method has
    // returned.
    auto fail = [promise](const QString& message) mutable {
        qCCritical(lcNet).noquote() << "SendChatCompletionToDeepSeek失败: " + message;
        promise.Fail(Failure(message));
    };
    auto* http = Host()->Service<Platform::HttpClient>();
    if (!http) {
        // The task is failed before it is returned, so the caller learns of this the same way as
        // of a refused request.
        fail(QStringLiteral("no HTTP client"));
        return promise.GetTask();
    }
    qCInfo(lcNet).noquote() << "开始发送聊天完成请求到: " + apiUrl;
    const QByteArray body = Body(request, request.stream);
    qCInfo(lcNet).noquote() << "请求数据: " + QString::fromUtf8(body);
    http->Post(this, QUrl(apiUrl), body, Headers(), std::nullopt,
               [promise, fail](const Platform::HttpResponse& r) mutable {
                   if (!r.Success()) {
                       // With status 401 and no transport error text this reads "API请求失败: HTTP错误,
                       // HTTP状态码: 401".
                       const QString message =
                           QStringLiteral("API请求失败: %1, HTTP状态码: %2")
                               .arg(r.error.isEmpty() ? QStringLiteral("HTTP错误") : r.error)
                               .arg(r.status);
                       qCCritical(lcNet).noquote() << message;
                       if (!r.body.isEmpty())
                           qCCritical(lcNet).noquote() << "错误响应内容: " + QString::fromUtf8(r.body);
                       fail(message);
                       return;
                   }
                   qCInfo(lcNet).noquote() << "API调用成功，响应: " + QString::fromUtf8(r.body);
                   ChatCompletionResponse response;
                   // A successful status is not enough: a body that cannot be read into the record
                   // fails the task too.
                   if (!Platform::Json::FromJson(r.body, response)) {
                       fail(QStringLiteral("API响应解析失败，返回null"));
                       return;
                   }
                   promise.Resolve(std::move(response));
               });
    qCInfo(lcNet).noquote() << "发送请求到: " + apiUrl;
    return promise.GetTask();
}

Host::Task<bool> DeepSeekAI::StreamChatCompletionToDeepSeek(const ChatCompletionRequest& request,
                                                            Token onReceiveToken, Done onComplete) {
    Host::Promise<bool> promise(this);
    auto fail = [promise](const QString& message) mutable {
        qCCritical(lcNet).noquote() << "StreamChatCompletionToDeepSeek失败: " + message;
        promise.Fail(Failure(message));
    };
    auto* http = Host()->Service<Platform::HttpClient>();
    if (!http) {
        fail(QStringLiteral("no HTTP client"));
        return promise.GetTask();
    }
    qCInfo(lcNet).noquote() << "开始发送流式聊天请求到: " + apiUrl;
    // Streaming is forced on, whatever the request's `stream` says.
    const QByteArray body = Body(request, true);
    qCInfo(lcNet).noquote() << "流式请求数据: " + QString::fromUtf8(body);
    // Shared by the two callbacks below, which both outlive this call: one fills the buffer, the
    // other reads it.
    auto received = std::make_shared<QByteArray>();
    http->PostStreaming(
        this, QUrl(apiUrl), body, Headers(), std::nullopt,
        [received](const QByteArray& piece) { *received += piece; },
        [=](const Platform::HttpResponse& r) mutable {
            // Parsing waits for the complete reply, so a line or a UTF-8 character split between
            // two pieces is whole again when read. It also means the tokens are handed over after
            // the transfer has ended. When no piece came, the response's own body is used.
            const QByteArray whole = received->isEmpty() ? r.body : *received;
            if (!r.Success()) {
                const QString message = QStringLiteral("流式API请求失败: %1, HTTP状态码: %2")
                                            .arg(r.error.isEmpty() ? QStringLiteral("HTTP错误") : r.error)
                                            .arg(r.status);
                qCCritical(lcNet).noquote() << message;
                if (!whole.isEmpty())
                    qCCritical(lcNet).noquote() << "错误响应内容: " + QString::fromUtf8(whole);
                fail(message);
                return;
            }
            qCInfo(lcNet).noquote() << "流式API调用成功，响应: " + QString::fromUtf8(whole);
            // Runs before the promise is resolved, so the handlers have been called by the time
            // the caller's task completes. A std::exception from a handler is caught inside, and
            // the task still yields true.
            ProcessStreamResponse(whole, onReceiveToken, onComplete);
            promise.Resolve(true);
        });
    qCInfo(lcNet).noquote() << "发送流式请求到: " + apiUrl;
    return promise.GetTask();
}

void DeepSeekAI::ProcessStreamResponse(const QByteArray& responseText, const Token& onReceiveToken,
                                       const Done& onComplete) {
    qCInfo(lcNet).noquote() << "开始处理流式响应: " + QString::fromUtf8(responseText);
    try {
        WalkStream(responseText, onReceiveToken, onComplete);
    } catch (const std::exception& e) {
        // A handler that throws ends the walk; C++ exceptions carry no trace, so its type stands in.
        qCCritical(lcNet).noquote() << QStringLiteral("处理流式响应时发生异常: ") +
                                           QString::fromUtf8(e.what());
        qCCritical(lcNet).noquote() << QStringLiteral("异常堆栈: ") + QString::fromLatin1(typeid(e).name());
    }
}

void DeepSeekAI::WalkStream(const QByteArray& responseText, const Token& onReceiveToken,
                            const Done& onComplete) {
    for (QByteArray line : responseText.split('\n')) {
        // For "data: [DONE]" with a CR LF end, the CR goes here, mid(5) leaves " [DONE]" and the
        // space is dropped below, which makes the exact comparison match.
        if (line.endsWith('\r'))
            line.chop(1);
        // Passes over the blank lines between events and the other fields, such as "event:" or
        // "id:".
        if (!line.startsWith("data:"))
            continue;
        QByteArray payload = line.mid(5);
        if (payload.startsWith(' '))
            payload.remove(0, 1);
        if (payload == "[DONE]") {
            qCInfo(lcNet).noquote() << QStringLiteral("流式响应完成");
            if (onComplete)
                onComplete();
            // Whatever follows the end mark is ignored. A body without the mark runs out of lines
            // and onComplete is not called.
            return;
        }
        StreamResponse chunk;
        QString error;
        if (!Platform::Json::FromJson(payload, chunk, &error)) {
            qCWarning(lcNet).noquote()
                << "解析流式响应JSON失败: " + error + ", 原始数据: " + QString::fromUtf8(payload);
            // One unreadable chunk costs only its own text; the walk goes on.
            continue;
        }
        // Chunks that carry only a role or a finish reason have no content, so the handler never
        // gets an empty token. Only the first choice is read.
        if (chunk.choices.isEmpty() || chunk.choices.first().delta.content.isEmpty())
            continue;
        const QString content = chunk.choices.first().delta.content;
        qCInfo(lcNet).noquote() << "收到流式内容: " + content;
        if (onReceiveToken)
            onReceiveToken(content);
    }
}
