#pragma once
#include "host/Component.h"
#include "service/ApiErrorInfo.h"
#include "service/ApiRecords.h"
#include "service/Config.h"
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace DeepSeek {

/// The chat-completion client: keeps the chat window's bounded conversation and system
/// prompt, sends one POST per request, and hands a reply back whole or released in short
/// pieces as if streamed. Every failure goes to `OnApiError` with the kind of request.
///
/// Each conversation request carries the conversation's generation, raised by
/// `ClearConversation`: a reply or failure of an older generation is dropped whole (not
/// appended, no handler called). A reply without content counts as absent: it is never
/// appended. Requests are aborted when the client goes; their callbacks then never run.
class APIManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeepSeek::Config* config MEMBER config NOTIFY configChanged)

public:
    enum class RequestKind { Conversation, AdHoc };
    using ApiMessage = DeepSeek::ApiMessage;
    using ApiErrorInfo = DeepSeek::ApiErrorInfo;
    using Reply = std::function<void(const std::optional<QString>&)>;
    using Partial = std::function<void(const QString&)>;
    using ErrorHandler = std::function<void(const ApiErrorInfo&, RequestKind)>;

    explicit APIManager(QObject* parent = nullptr);

    ErrorHandler OnApiError;

    /// Appends the user turn, bounds the conversation and requests a reply, released through
    /// `onPartial` piece by piece, then whole through `onComplete` (at once when absent).
    void SendChatMessage(const QString& userMessage, Partial onPartial, Reply onComplete);
    /// The same with the reply given whole.
    void SendChatMessage(const QString& userMessage, Reply callback);
    /// A one-off request that leaves the conversation alone; `callback` gets nothing on failure.
    void SendAdHocRequest(const QString& adhocSystemPrompt, const QString& userMessage, Reply callback);

    /// Releases at once what is left of every reply still being released piece by piece and
    /// completes it (at quit: a reply that has arrived is never lost to the typing).
    void FinishReleasing();

    void SetSystemPrompt(const QString& prompt) { systemPrompt = prompt; }
    QString SystemPrompt() const { return systemPrompt; }
    void AddSystemMessage(const QString& content);
    void ClearConversation();
    const QList<ApiMessage>& Conversation() const { return conversationHistory; }
    quint64 Generation() const { return generation; }

    static QString FilterAsterisks(const QString& input);
    /// A body fit for the log: the key masked as "***", cut to 200 units.
    static QString LoggableBody(const QByteArray& body, const QString& key);

Q_SIGNALS:
    void configChanged();

private:
    void TrimConversationHistory();
    void Request(RequestKind kind, QList<ApiMessage> messages, Reply onReply);
    void Fail(RequestKind kind, const ApiErrorInfo& error, const Reply& onReply);
    struct Release;
    Host::Sequence SimulateStreaming(std::shared_ptr<Release> release);

    Config* config = nullptr;
    QList<ApiMessage> conversationHistory;
    QString systemPrompt;
    quint64 generation = 0;
    std::vector<std::shared_ptr<Release>> releasing;
};

} // namespace DeepSeek
