/*
 * Sends chat requests to a completion endpoint and routes their outcomes. Both public kinds of
 * request meet in Request, which checks address and key before posting, then parses the reply.
 * Conversation requests send the stored history and add the answer to it; ad hoc ones carry only
 * their own messages. A reply to be typed out becomes a shared Release, which a timed sequence and
 * FinishReleasing can both drive to its single completion.
 */
#include "service/APIManager.h"
#include "host/Engine.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "service/ServiceKeys.h"
#include "service/StreamPlan.h"
#include <QRegularExpression>

namespace DeepSeek {

namespace {
// The timeout message in ApiErrorInfo::CreateTimeoutError tells the user 30 seconds, so the two
// must change together.
constexpr int TIMEOUT_MS = 30000;

// The first 100 units of an unreadable body, for the error's detail.
QString Excerpt(const QString& text) {
    return text.size() > 100 ? Platform::Text::Cut(text, 100) + QStringLiteral("...") : text;
}
} // namespace

/// A reply being released piece by piece.
struct APIManager::Release {
    QStringList pieces;
    qsizetype next = 0;
    double delay = 0;
    Partial onPartial;
    std::function<void()> onDone;
    bool done = false;

    void ReleaseNext() {
        if (onPartial)
            onPartial(pieces[next]);
        ++next;
    }
    void Complete() {
        // Set before the callback runs, so that a call back into FinishReleasing from there cannot
        // complete this release twice.
        done = true;
        if (onDone)
            onDone();
    }
};

APIManager::APIManager(QObject* parent)
    : Host::Component(parent) {}

void APIManager::SendChatMessage(const QString& userMessage, Partial onPartial, Reply onComplete) {
    // Runs only when a reply arrives, with or without content. A failed conversation request
    // reaches OnApiError alone, so neither `onPartial` nor `onComplete` is called for it.
    SendChatMessage(userMessage, [this, onPartial = std::move(onPartial),
                                  onComplete = std::move(onComplete)](const std::optional<QString>& reply) {
        if (!reply) {
            if (onComplete)
                onComplete(std::nullopt);
            return;
        }
        auto release = std::make_shared<Release>();
        release->pieces = StreamPlan::Pieces(*reply);
        release->delay = StreamPlan::Delay(reply->size());
        release->onPartial = onPartial;
        // The text is copied because `reply` is a reference that the release outlives.
        release->onDone = [onComplete, text = *reply] {
            if (onComplete)
                onComplete(text);
        };
        // Listed before the sequence starts, so that FinishReleasing can find it from the first
        // piece on.
        releasing.push_back(release);
        StartSequence(SimulateStreaming(std::move(release)));
    });
}

void APIManager::SendChatMessage(const QString& userMessage, Reply callback) {
    // The user turn is stored before the request goes out and stays in the history if that request
    // fails.
    conversationHistory.append({QStringLiteral("user"), userMessage});
    TrimConversationHistory();
    QList<ApiMessage> messages;
    // The system prompt is put in front of each request but never stored in the history, so
    // trimming cannot drop it and it does not count towards the limit.
    if (!systemPrompt.isEmpty())
        messages.append({QStringLiteral("system"), systemPrompt});
    messages += conversationHistory;
    Request(RequestKind::Conversation, std::move(messages), std::move(callback));
}

void APIManager::SendAdHocRequest(const QString& adhocSystemPrompt, const QString& userMessage,
                                  Reply callback) {
    QList<ApiMessage> messages;
    if (!adhocSystemPrompt.isEmpty())
        messages.append({QStringLiteral("system"), adhocSystemPrompt});
    messages.append({QStringLiteral("user"), userMessage});
    Request(RequestKind::AdHoc, std::move(messages), std::move(callback));
}

void APIManager::AddSystemMessage(const QString& content) {
    // Unlike the system prompt, this entry is part of the history: it ages out with the other
    // turns. The bound is applied at the next user message, not here.
    conversationHistory.append({QStringLiteral("system"), content});
}

void APIManager::ClearConversation() {
    conversationHistory.clear();
    // Makes requests already under way stale: one sent at generation 3 finds 4 when its reply
    // arrives and is dropped. Without this, an old answer would be appended to the new, empty
    // conversation.
    ++generation;
}

void APIManager::TrimConversationHistory() {
    // Without a scene-set config the default bound holds, so the conversation never grows unbounded.
    const int limit = 2 * (config ? config->maxHistoryLength : Config().maxHistoryLength);
    while (limit > 0 && conversationHistory.size() > limit)
        conversationHistory.removeFirst();
}

// The error handler runs first for both kinds. Only an ad hoc caller also gets an empty reply; a
// conversation caller must learn of the failure through OnApiError.
void APIManager::Fail(RequestKind kind, const ApiErrorInfo& error, const Reply& onReply) {
    if (OnApiError)
        OnApiError(error, kind);
    if (kind == RequestKind::AdHoc && onReply)
        onReply(std::nullopt);
}

void APIManager::Request(RequestKind kind, QList<ApiMessage> messages, Reply onReply) {
    auto* engine = Host::Engine::Current();
    const QString url = Endpoint::FixedUrl(engine->Settings());
    auto* http = engine->Service<Platform::HttpClient>();
    if (!Platform::HttpClient::IsAllowedUrl(QUrl(url)) || !http) {
        const QString detail = http ? QStringLiteral("refused URL: only https, or http to this machine")
                                    : QStringLiteral("no HTTP connection available");
        qCCritical(lcNet) << "API请求失败:" << detail;
        Fail(kind,
             kind == RequestKind::AdHoc ? ApiErrorInfo::CreateConnectionError(url, detail)
                                        : ApiErrorInfo::CreateNetworkError(detail),
             onReply);
        return;
    }
    bool elsewhere = false;
    const QString key = Config::ApiKeyFor(url, &elsewhere).trimmed();
    // Checked before the test for a missing key, so that the user is told about the changed
    // address and not merely asked for a key.
    if (elsewhere) { // e.g. settings that fell back to the default endpoint
        qCCritical(lcNet) << "API请求失败: the key was saved for another host; nothing is sent to"
                          << QUrl(url).host();
        Fail(kind, ApiErrorInfo::CreateKeyForAnotherHost(QUrl(url).host()), onReply);
        return;
    }
    if (key.isEmpty() || key == ServiceKeys::PLACEHOLDER_KEY || !Config::IsUsableKey(key)) {
        Fail(kind, ApiErrorInfo::CreateEmptyApiKey(), onReply);
        return;
    }
    const ApiRequest request{Config::Model(), std::move(messages), 0.7f,
                             kind == RequestKind::AdHoc ? 512 : 1024};
    const Platform::HttpHeaders headers{{"Content-Type", "application/json"},
                                        {"Authorization", "Bearer " + key.toUtf8()}};
    const quint64 sentGeneration = generation;
    // The address and key are captured by value, so the reply is classified and masked with what
    // was actually sent, even if the settings change meanwhile.
    http->Post(
        this, QUrl(url), Platform::Json::ToJson(request), headers, TIMEOUT_MS,
        [this, kind, url, key, sentGeneration, onReply](const Platform::HttpResponse& response) {
            // Ad hoc requests do not belong to the conversation, so clearing it leaves them valid.
            const bool stale = kind == RequestKind::Conversation && sentGeneration != generation;
            if (stale)
                return; // the conversation was cleared: its replies and failures go with it
            if (!response.Success()) {
                const QString error = response.error.isEmpty() ? QStringLiteral("未知错误") : response.error;
                if (kind == RequestKind::Conversation) {
                    qCCritical(lcNet).noquote() << QStringLiteral("API请求失败: %1 - %2, 响应: %3")
                                                       .arg(response.status)
                                                       .arg(error, LoggableBody(response.body, key));
                    Fail(kind, ApiErrorInfo::ClassifyConversationFailure(response.status, error), onReply);
                } else {
                    qCCritical(lcNet).noquote()
                        << QStringLiteral("API请求失败: %1 - %2").arg(response.status).arg(error);
                    Fail(kind, ApiErrorInfo::ClassifyAdHocFailure(response.status, error, url), onReply);
                }
                return;
            }
            const QString text = QString::fromUtf8(response.body);
            if (text.size() > 1000)
                qCInfo(lcNet).noquote() << QStringLiteral("API响应成功，长度: %1 字符").arg(text.size());
            ApiResponse parsed;
            QString parseError;
            if (!Platform::Json::FromJson(response.body, parsed, &parseError)) {
                qCCritical(lcNet).noquote() << QStringLiteral("JSON解析失败: ") + parseError;
                // The body is masked and cut to 200 units, then to 100 plus "...", so the detail
                // holds at most 103 units.
                Fail(kind, ApiErrorInfo::CreateInvalidResponse(Excerpt(LoggableBody(response.body, key))),
                     onReply);
                return;
            }
            // first() below needs a non-empty list.
            if (parsed.choices.isEmpty()) {
                qCCritical(lcNet) << "API响应中没有有效内容";
                Fail(kind, ApiErrorInfo::CreateInvalidResponse(QStringLiteral("空choices")), onReply);
                return;
            }
            // A choice without message or content, or an empty one, is an absent reply.
            const QString content = parsed.choices.first().message.content;
            // An empty answer is not reported as an error: both kinds of caller get an absent
            // reply and OnApiError stays silent.
            if (content.isEmpty()) {
                if (onReply)
                    onReply(std::nullopt);
                return;
            }
            // Appended before the callback, so a handler that sends the next message at once
            // already has this answer in the history.
            if (kind == RequestKind::Conversation)
                conversationHistory.append({QStringLiteral("assistant"), content});
            if (onReply)
                onReply(content);
        });
}

// The pointer is taken by value so that the coroutine keeps the release alive after
// FinishReleasing has emptied the list. If that happened during a wait, `done` ends the loop and
// prevents a second completion. The delay also follows the last piece, so three pieces complete
// after three delays.
Host::Sequence APIManager::SimulateStreaming(std::shared_ptr<Release> release) {
    while (!release->done && release->next < release->pieces.size()) {
        release->ReleaseNext();
        co_await Host::Seconds{release->delay};
    }
    std::erase(releasing, release);
    if (!release->done)
        release->Complete();
}

void APIManager::FinishReleasing() {
    // The list is emptied before any callback runs, so callbacks that add or finish releases
    // cannot disturb this loop.
    for (auto release : std::exchange(releasing, {})) {
        if (release->done)
            continue;
        while (release->next < release->pieces.size())
            release->ReleaseNext();
        release->Complete();
    }
}

// Removes pairs only, and single asterisks stay: "**a** *b*" becomes "a *b*", and "***" becomes
// "*".
QString APIManager::FilterAsterisks(const QString& input) {
    if (input.isEmpty())
        return input;
    static const QRegularExpression pair(QStringLiteral("\\*\\*"));
    return QString(input).replace(pair, QString());
}

QString APIManager::LoggableBody(const QByteArray& body, const QString& key) {
    QString text = QString::fromUtf8(body);
    // Masking comes before the cut; otherwise a key lying across the 200th unit would no longer
    // match and its first part would reach the log. An empty key is skipped because replacing an
    // empty string would insert the mask between all characters.
    if (!key.isEmpty())
        text.replace(key, QStringLiteral("***"));
    return Platform::Text::Cut(text, 200);
}

} // namespace DeepSeek
