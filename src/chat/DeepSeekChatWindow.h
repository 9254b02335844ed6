#pragma once
#include "character/AnimController.h"
#include "chat/AnswerBookChat.h"
#include "chat/ChatBubbleView.h"
#include "chat/ChatLines.h"
#include "chat/ChatRecords.h"
#include "chat/ChatTimestamps.h"
#include "chat/DiaryChat.h"
#include "chat/FocusChat.h"
#include "chat/InputAreaRise.h"
#include "chat/MemoChat.h"
#include "chat/SettingsTarget.h"
#include "host/Event.h"
#include "host/Task.h"
#include "service/APIManager.h"
#include "ui/Button.h"
#include <QColor>
#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <deque>
#include <memory>

class QQmlComponent;
class QQuickItem;

namespace Ui {
class TextField;
}

namespace DeepSeek {

class BubbleList;
class ChatCues;
class ChatMemory;
class SystemSettingsPanel;

/// The chat hub of the main screen: the road of a user message to the service and back into
/// a reply bubble, the errors, the focus-timer notices, clearing, the persona and prompt,
/// the diary request, and the operations other subsystems use to put lines into the chat.
///
/// One reply is awaited at a time: sending does nothing meanwhile (the text stays), and a
/// focus-completion request waits for the reply to end. Clearing and persona changes raise
/// the conversation's generation: what an older request brings is dropped whole. The view
/// (`BubbleList`), the character's cues and the memory are collaborators behind interfaces;
/// in a scene they are the `chatView`, the `characterAnimator` (found by type when unset) and
/// the memory engine. The clock, full screen and developer panel are components of their own.
class DeepSeekChatWindow : public Host::Component,
                           public SettingsTarget,
                           public FocusChat,
                           public MemoChat,
                           public DiaryChat,
                           public AnswerBookChat,
                           public ChatLines {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeepSeek::APIManager* apiManager MEMBER apiManager NOTIFY referencesChanged)
    Q_PROPERTY(DeepSeek::ChatBubbleView* chatView MEMBER chatView NOTIFY referencesChanged)
    Q_PROPERTY(AnimController* characterAnimator MEMBER characterAnimator NOTIFY referencesChanged)
    Q_PROPERTY(QQuickItem* inputField MEMBER inputField NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* sendButton MEMBER sendButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* systemSettingsButton MEMBER systemSettingsButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* clearButton MEMBER clearButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* quitButton MEMBER quitButton NOTIFY referencesChanged)
    Q_PROPERTY(bool enableEnterToSend MEMBER enableEnterToSend NOTIFY settingsChanged)
    Q_PROPERTY(bool enableInputAreaRise MEMBER enableInputAreaRise NOTIFY settingsChanged)
    Q_PROPERTY(QString inputText READ InputText WRITE SetInputText NOTIFY inputTextChanged)
    Q_PROPERTY(bool sendInteractable READ SendInteractable NOTIFY sendInteractableChanged)
    Q_PROPERTY(bool enableAiResponse MEMBER enableAiResponse NOTIFY settingsChanged)
    Q_PROPERTY(QString defaultAiName MEMBER defaultAiName NOTIFY settingsChanged)
    Q_PROPERTY(QString editorPersona MEMBER editorPersona NOTIFY settingsChanged)
    Q_PROPERTY(QString editorPersona2 MEMBER editorPersona2 NOTIFY settingsChanged)
    Q_PROPERTY(QString responseRules MEMBER responseRules NOTIFY settingsChanged)

public:
    /// Raised once per sent message with the text as typed, each handler under its own guard.
    using UserMessageSent = DeepSeek::UserMessageSent;
    static Host::Event<QString>& OnUserMessageSent();
    /// Raised once per service reply that is shown whole and stored, with the text as stored;
    /// replies dropped or taken away, errors and replayed bubbles raise nothing.
    struct AiReplyShown {
        using Type = Host::Event<QString>;
    };
    static Host::Event<QString>& OnAiReplyShown();
    /// Raised once when the user has cleared the whole chat, after the clear is stored.
    struct ChatCleared {
        using Type = Host::Event<>;
    };
    static Host::Event<>& OnChatCleared();
    /// Raised when a persona change rebuilds a view that the answer book's replay filled, so
    /// that the answer book shows its history again: the chat's store holds only part of it.
    struct HistoryViewRebuilt {
        using Type = Host::Event<>;
    };
    static Host::Event<>& OnHistoryViewRebuilt();

    explicit DeepSeekChatWindow(QObject* parent = nullptr);
    ~DeepSeekChatWindow() override;

    void SetBubbles(BubbleList* list) { bubbles = list; }
    void SetCues(ChatCues* c) { cues = c; }
    void SetMemory(ChatMemory* m) { memory = m; }

    QString InputText() const;
    void SetInputText(const QString& text);
    bool SendInteractable() const { return sendInteractable; }

    Q_INVOKABLE void SendMessage();
    Q_INVOKABLE void ExecuteClearAllMessages();
    /// The bubbles as `[{"user":true,"text":"…"}]`.
    Q_INVOKABLE QString TranscriptJson() const;

    /// Opens the settings panel; the clear button asks its confirmation first.
    Q_INVOKABLE void OpenSystemSettings();
    Q_INVOKABLE void OnClearButtonClicked();
    /// Stores the sent flag and the scroll position, writes the history and ends the app.
    Q_INVOKABLE void OnQuitButtonClicked();

    void AddMessageBubble(const QString& message, bool isUserMessage);
    void AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage,
                                            float scrollDistance) override;
    void AddReplayedBubble(const QString& message, bool isUserMessage, float scrollDistance) override;
    void EnableAiResponse() override;
    void DisableAiResponse() override;
    bool RemoveLiveReplyBubble() override;
    void ScrollToNewest() override;
    bool IsAiResponseEnabled() const { return enableAiResponse; }
    void SetPomodoroState(const QString& message, bool shouldRespond) override;
    /// Replace a bubble template when both the old and the new one exist (bubble skins).
    void SetUserBubbleTemplate(QQmlComponent* replacement);
    void SetAiBubbleTemplate(QQmlComponent* replacement);
    void SetUserBubbleStyle(const QUrl& background, const QColor& textColor, int alignment);
    void SetAiBubbleStyle(const QUrl& background, const QColor& textColor, int alignment);
    void ResetBubbleStyle();
    /// The developer clear of diary pages and memory; does nothing outside developer mode.
    void ClearAllDiaryData();
    /// The reply rules with the sentence of the time slot of `currentTime`.
    void UpdateResponseRulesWithTime(const QDateTime& currentTime);
    /// One diary sentence in the character's voice, or nothing on any failure or when the window goes.
    Host::Task<QString> GenerateDiaryContent(const QDateTime& date, const QString& previousContent) override;

    bool UpdateApiKey(const QString& newApiKey) override;
    void UpdateApiUrl(const QString& newUrl) override;
    void UpdateCombinedPersona(const QString& persona1, const QString& persona2) override;
    void UpdateAiName(const QString& newAiName) override;
    void UpdatePersona(const QString& newPersona);
    QString GetCurrentPersona() const { return currentPersona; }
    QString GetCurrentApiUrl() const;
    /// The developer reset: the editor's persona, stored, without rebuilding the chat.
    void ResetPersona();
    /// The memory the window feeds: the one set, else the engine's.
    ChatMemory* Memory() const;

    /// The live reply bubble (0: none); another component may remove it, then call
    /// `StopThinkingDots` and `ForgetCurrentAIBubble`.
    quint64 CurrentAIBubble() const { return currentAIBubble; }
    void ForgetCurrentAIBubble() { currentAIBubble = 0; }
    void StopThinkingDots();
    const QList<ChatMessage>& Messages() const { return messages; }

    /// Whether a message at `messageTime` would get a time stamp (see ChatTimestamps).
    bool ShouldShowTimestamp(const QDateTime& messageTime) { return timestamps.ShouldShow(messageTime); }
    /// The stamp's text against China time now.
    QString FormatTimestamp(const QDateTime& messageTime) const;
    /// Lays the content out one frame later and puts the stored scroll position back.
    Host::Sequence LoadHistorySequence();
    /// Empties the chat history store.
    static void ClearAllChatHistory();

    /// The input area's rise while the field is edited (off unless `enableInputAreaRise`).
    void RiseInputField();
    void RestoreInputField();
    Host::Sequence UpdateInputFieldDisplay() { return inputRise.UpdateDisplay(); }
    bool IsInputFieldRaised() const { return inputRise.IsRaised(); }
    bool IsAwaitingReply() const { return awaiting; }

    void Start() override;
    /// Shows the save status's notices, each as one reply-side line.
    void Update() override;
    /// A reply still being typed out is shown whole and stored through the road's own
    /// finishing step (the engine's last moment before the quit hooks).
    void FinishReplyAtQuit();
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

Q_SIGNALS:
    void referencesChanged();
    void inputTextChanged();
    void sendInteractableChanged();
    void settingsChanged();

private:
    void SetSendInteractable(bool on);
    void InitializeChat();
    QString FullPrompt() const;
    QString EnhancedPrompt(const QString& base) const;
    /// The view, the character's cues, the memory and the settings panel; false without a view.
    bool FindReferences();
    void WireScene();
    Ui::TextField* Field() const;
    void StoreScrollPosition();
    quint64 AddBubble(const QString& text, bool isUser, bool thinking);
    bool LiveBubbleExists() const;
    void ShowUserMessage(const QString& text, bool withReply, bool newBubble = true);
    void TriggerAIResponse(const QString& userMessage);
    void StartFocusResponse();
    void EndFocusModeAfterAnswer();
    void FinishAwaiting();
    void DisplayReplySide(const QString& text);
    void HandleApiError(const ApiErrorInfo& error, APIManager::RequestKind kind);
    static QString GetUserFriendlyErrorMessage(const ApiErrorInfo& error);
    void ResetTyping();
    void ClearChat();
    void ClearAllMessages();
    Host::Sequence ReturnClearedMemory();
    void LoadChatHistory();
    Host::Sequence TypeTextSequence();
    Host::Sequence LoadHistoryBatch(QList<ChatMessageData> history);

    APIManager* apiManager = nullptr;
    QPointer<ChatBubbleView> chatView;
    QPointer<AnimController> characterAnimator;
    QPointer<QQuickItem> inputField;
    QPointer<Ui::Button> sendButton, systemSettingsButton, clearButton, quitButton;
    QPointer<SystemSettingsPanel> settingsPanel;
    BubbleList* bubbles = nullptr;
    ChatCues* cues = nullptr;
    std::unique_ptr<ChatCues> ownCues;
    ChatMemory* memory = nullptr;
    std::unique_ptr<ChatMemory> ownMemory;
    bool enableAiResponse = true, enableEnterToSend = true, enableInputAreaRise = false;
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
    QString focusEndNotice; // the notice whose answer ends focus mode
    bool answeringFocusEnd = false;
    bool hasSentMessage = false, hasLoadedHistory = false, isLoadingHistory = false;
    bool showsReplayedHistory = false; // the start showed the answer book's history, not the store's
    bool noticeDuringHistory = false;  // a save notice came while the history was being shown
    /// How far a send that failed got with its text: shown and stored, analysed, filed.
    struct Unsent {
        QString text;
        bool shown = false, analysed = false, filed = false;
    };
    Unsent unsent;
    ChatTimestamps timestamps;
    InputAreaRise inputRise;
};

} // namespace DeepSeek
