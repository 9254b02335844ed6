#pragma once
#include "host/Component.h"
#include "host/Task.h"
#include "platform/Http.h"
#include "service/ChatApiRecords.h"
#include "ui/Label.h"
#include <QPointer>
#include <functional>

class QQuickItem;

/// A self-contained chat-completion client with an unbounded conversation of its own: a
/// plain request from a text field to a label, and two asynchronous requests over a typed
/// record, one of them streamed (server-sent events). The key comes from the stored settings
/// unless one is given; it is never logged. Requests have no time-out.
class DeepSeekAI : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* userInputField MEMBER userInputField NOTIFY changed)
    Q_PROPERTY(Ui::Label* chatOutputText MEMBER chatOutputText NOTIFY changed)

public:
    using Token = std::function<void(const QString&)>;
    using Done = std::function<void()>;

    explicit DeepSeekAI(QObject* parent = nullptr);
    /// A non-empty key or URL replaces the setting or the default.
    void Configure(const QString& apiKey, const QString& apiUrl);

    void Start() override;
    Q_INVOKABLE void OnSendButtonClicked();
    void SetBasePath(const QString& newApiUrl);
    QString GetBasePath() const { return apiUrl; }
    const QList<DeepSeek::ApiMessage>& Messages() const { return messages; }

    /// Fails with "API请求失败: {error}, HTTP状态码: {status}" when the service refuses.
    Host::Task<ChatCompletionResponse> SendChatCompletionToDeepSeek(const ChatCompletionRequest& request);
    /// Hands each streamed piece to `onReceiveToken` and calls `onComplete` at "[DONE]".
    Host::Task<bool> StreamChatCompletionToDeepSeek(const ChatCompletionRequest& request,
                                                    Token onReceiveToken, Done onComplete);
    /// Reads a server-sent event body: "data:" lines (one space after the colon or none,
    /// CR LF or LF line ends), pieces of delta content, "[DONE]" the end; a chunk that is not
    /// JSON is skipped with a warning; a handler that throws ends the walk with an error line.
    static void ProcessStreamResponse(const QByteArray& responseText, const Token& onReceiveToken,
                                      const Done& onComplete);

    QPointer<QQuickItem> userInputField;
    QPointer<Ui::Label> chatOutputText;

Q_SIGNALS:
    void changed();

private:
    static void WalkStream(const QByteArray& responseText, const Token& onReceiveToken,
                           const Done& onComplete);
    QString Key() const;
    Platform::HttpHeaders Headers() const;
    QByteArray Body(const ChatCompletionRequest& request, bool stream) const;
    Host::Sequence RequestSequence();

    QString apiKey;
    QString apiUrl;
    QList<DeepSeek::ApiMessage> messages;
};
