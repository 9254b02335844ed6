#pragma once
#include "chat/ChatRecords.h"
#include "chat/SettingsTarget.h"
#include "host/Event.h"
#include "host/Task.h"
#include "service/APIManager.h"
#include <QPointer>
#include <QQmlComponent>
#include <deque>

namespace DeepSeek {

class BubbleList;
class ChatCues;
class ChatMemory;

/// The chat hub of the main screen: the road of a user message to the service and back into
/// a reply bubble, the errors, the focus-timer notices, clearing, the persona and prompt,
/// the diary request, and the operations other subsystems use to put lines into the chat.
///
/// One reply is awaited at a time: sending does nothing meanwhile (the text stays), and a
/// focus-completion request waits for the reply to end. Clearing and persona changes raise
/// the conversation's generation: what an older request brings is dropped whole. The view
/// (`BubbleList`), the character's cues and the memory are collaborators behind interfaces.
class DeepSeekChatWindow : public Host::Component, public SettingsTarget {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeepSeek::APIManager* apiManager MEMBER apiManager NOTIFY referencesChanged)
    Q_PROPERTY(QString inputText READ InputText WRITE SetInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool sendInteractable READ SendInteractable NOTIFY sendInteractableChanged)
    Q_PROPERTY(bool enableAiResponse MEMBER enableAiResponse NOTIFY settingsChanged)
    Q_PROPERTY(QString defaultAiName MEMBER defaultAiName NOTIFY settingsChanged)
    Q_PROPERTY(QString editorPersona MEMBER editorPersona NOTIFY settingsChanged)
    Q_PROPERTY(QString editorPersona2 MEMBER editorPersona2 NOTIFY settingsChanged)
    Q_PROPERTY(QString responseRules MEMBER responseRules NOTIFY settingsChanged)
    Q_PROPERTY(QQmlComponent* userBubbleTemplate MEMBER userBubbleTemplate NOTIFY bubbleTemplatesChanged)
    Q_PROPERTY(QQmlComponent* aiBubbleTemplate MEMBER aiBubbleTemplate NOTIFY bubbleTemplatesChanged)

public:
    /// Raised once per sent message with the text as typed, each handler under its own guard.
    struct UserMessageSent {
        using Type = Host::Event<QString>;
    };
    static Host::Event<QString>& OnUserMessageSent();

    explicit DeepSeekChatWindow(QObject* parent = nullptr);

    void SetBubbles(BubbleList* list) { bubbles = list; }
    void SetCues(ChatCues* c) { cues = c; }
    void SetMemory(ChatMemory* m) { memory = m; }

    QString InputText() const { return inputText; }
    void SetInputText(const QString& text);
    bool SendInteractable() const { return sendInteractable; }

    Q_INVOKABLE void SendMessage();
    Q_INVOKABLE void ExecuteClearAllMessages();
    /// The bubbles as `[{"user":true,"text":"…"}]`.
    Q_INVOKABLE QString TranscriptJson() const;

    void AddMessageBubble(const QString& message, bool isUserMessage);
    void AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage, float scrollDistance);
    /// Bubbles made afterwards use `bubbleTemplate`; only when it and the current one exist.
    void SetUserBubbleTemplate(QQmlComponent* bubbleTemplate);
    void SetAiBubbleTemplate(QQmlComponent* bubbleTemplate);
    void EnableAiResponse();
    void DisableAiResponse();
    bool IsAiResponseEnabled() const { return enableAiResponse; }
    void SetPomodoroState(const QString& message, bool shouldRespond);
    /// One diary sentence in the character's voice, or nothing on any failure or when the window goes.
    Host::Task<QString> GenerateDiaryContent(const QDateTime& date, const QString& previousContent);

    void UpdateApiKey(const QString& newApiKey) override;
    void UpdateApiUrl(const QString& newUrl) override;
    void UpdateCombinedPersona(const QString& persona1, const QString& persona2) override;
    void UpdateAiName(const QString& newAiName) override;
    void UpdatePersona(const QString& newPersona);
    QString GetCurrentPersona() const { return currentPersona; }
    QString GetCurrentApiUrl() const;

    /// The live reply bubble (0: none); another component may remove it, then call
    /// `StopThinkingDots` and `ForgetCurrentAIBubble`.
    quint64 CurrentAIBubble() const { return currentAIBubble; }
    void ForgetCurrentAIBubble() { currentAIBubble = 0; }
    void StopThinkingDots();
    const QList<ChatMessage>& Messages() const { return messages; }
    bool IsAwaitingReply() const { return awaiting; }

    void Start() override;
    void OnDestroy() override;

Q_SIGNALS:
    void referencesChanged();
    void inputTextChanged();
    void sendInteractableChanged();
    void settingsChanged();
    void bubbleTemplatesChanged();

private:
    void SetSendInteractable(bool on);
    void InitializeChat();
    QString FullPrompt() const;
    QString EnhancedPrompt(const QString& base) const;
    ChatMemory* Memory() const;
    quint64 AddBubble(const QString& text, bool isUser, bool thinking);
    bool LiveBubbleExists() const;
    void ShowUserMessage(const QString& text, bool withReply);
    void TriggerAIResponse(const QString& userMessage);
    void StartFocusResponse();
    void FinishAwaiting();
    void DisplayReplySide(const QString& text);
    void HandleApiError(const ApiErrorInfo& error, APIManager::RequestKind kind);
    static QString GetUserFriendlyErrorMessage(const ApiErrorInfo& error);
    void ResetTyping();
    void ClearChat();
    void ClearAllMessages();
    void LoadChatHistory();
    Host::Sequence TypeTextSequence();
    Host::Sequence LoadHistoryBatch(QList<ChatMessageData> history);

    APIManager* apiManager = nullptr;
    QPointer<QQmlComponent> userBubbleTemplate, aiBubbleTemplate;
    BubbleList* bubbles = nullptr;
    ChatCues* cues = nullptr;
    ChatMemory* memory = nullptr;
    bool enableAiResponse = true;
    QString defaultAiName, currentAiName, aiNameEmphasisRules;
    QString editorPersona, editorPersona2, currentPersona, currentPersona2, responseRules;
    QString inputText;
    bool sendInteractable = true, awaiting = false, pendingFocusResponse = false;
    quint64 currentAIBubble = 0, generation = 0;
    QString currentAssistantMessage, currentDisplayText;
    std::deque<QString> typingQueue;
    Host::SequenceHandle typingSequence = 0, historySequence = 0;
    QList<ChatMessage> messages;
    bool isInPomodoroMode = false;
    QString currentPomodoroMessage;
    bool hasSentMessage = false, hasLoadedHistory = false, isLoadingHistory = false;
};

} // namespace DeepSeek
