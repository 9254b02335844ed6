/*
 * Runs the conversation side of the window: start-up, prompts, bubbles, diary requests and changes
 * of persona or name. Start() needs a view and a client, then loads the persona and name, from
 * which InitializeChat() builds the system message, and loads the history last. messages holds the
 * conversation, while currentAIBubble is the id of the live reply bubble, 0 meaning none.
 * UpdatePersona() drops this state and goes through InitializeChat() again before the history is
 * brought back.
 */
#include "chat/DeepSeekChatWindow.h"
#include "chat/BubbleList.h"
#include "chat/ChatCues.h"
#include "chat/ChatDataManager.h"
#include "chat/ChatKeys.h"
#include "chat/ChatMemory.h"
#include "chat/PromptBuilder.h"
#include "chat/SystemSettingsPanel.h"
#include "chat/TextCleaning.h"
#include "host/Engine.h"
#include "host/MainThreadDispatcher.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "sound/SoundManager.h"
#include "ui/TextField.h"

namespace DeepSeek {

namespace {
struct TranscriptEntry {
    bool user;
    QString text;
};
BOOST_DESCRIBE_STRUCT(TranscriptEntry, (), (user, text))
} // namespace

Host::Event<QString>& DeepSeekChatWindow::OnUserMessageSent() {
    return Host::StaticEvent<UserMessageSent>();
}

Host::Event<QString>& DeepSeekChatWindow::OnAiReplyShown() {
    return Host::StaticEvent<AiReplyShown>();
}

Host::Event<>& DeepSeekChatWindow::OnChatCleared() {
    return Host::StaticEvent<ChatCleared>();
}

Host::Event<>& DeepSeekChatWindow::OnHistoryViewRebuilt() {
    return Host::StaticEvent<HistoryViewRebuilt>();
}

// Members are initialised in the order the class declares them, not the order written here, so
// defaultAiName has to be declared before currentAiName, which copies it.
DeepSeekChatWindow::DeepSeekChatWindow(QObject* parent)
    : Host::Component(parent)
    , defaultAiName(QStringLiteral("AI助手"))
    , currentAiName(defaultAiName)
    , editorPersona(ChatKeys::EDITOR_PERSONA)
    , editorPersona2(ChatKeys::EDITOR_PERSONA)
    , currentPersona(ChatKeys::EDITOR_PERSONA)
    , currentPersona2(ChatKeys::EDITOR_PERSONA)
    , responseRules(PromptBuilder::ReplyRules()) {}

DeepSeekChatWindow::~DeepSeekChatWindow() = default;

void DeepSeekChatWindow::Start() {
    MainThreadDispatcher::Instance(); // the queue exists before any reply arrives
    // UniqueConnection keeps a repeated Start() from connecting the quit step twice.
    connect(Host(), &Host::Engine::aboutToQuit, this, &DeepSeekChatWindow::FinishReplyAtQuit,
            Qt::UniqueConnection);
    // A missing view or client ends the start here, before any button is wired, so that
    // nothing can send into a window that can't show or ask.
    if (!FindReferences())
        return;
    if (!apiManager)
        apiManager = Host()->FindObjectOfType<APIManager>();
    if (!apiManager) {
        qCCritical(lcApp) << "未找到APIManager组件！请确保场景中存在APIManager对象。";
        return;
    }
    WireScene();
    // The client can outlive the window; the QPointer turns null then, and a late error is
    // dropped.
    apiManager->OnApiError = [self = QPointer(this)](const ApiErrorInfo& error,
                                                     APIManager::RequestKind kind) {
        if (self)
            self->HandleApiError(error, kind);
    };
    auto& settings = Host()->Settings();
    currentPersona =
        PromptBuilder::NormalizePersona(settings.GetString(ChatKeys::PERSONA, editorPersona), editorPersona);
    currentAiName = settings.GetString(ChatKeys::AI_NAME, defaultAiName);
    aiNameEmphasisRules = PromptBuilder::NameBlock(currentAiName);
    currentPersona2 = settings.GetString(ChatKeys::PERSONA2, editorPersona2);
    // Stores the normalised text back, so that other readers of the key get the same persona as
    // this window.
    settings.SetString(ChatKeys::PERSONA, currentPersona);
    settings.Save();
    // Comes after the persona and name are loaded, since the system message is built from them; a
    // later call that finds messages filled leaves them as they are.
    InitializeChat();
    hasSentMessage = settings.GetInt(ChatKeys::HAS_SENT_MESSAGE) == 1;
    qCInfo(lcApp).noquote() << QStringLiteral("加载hasSentMessage状态: %1").arg(hasSentMessage);
    LoadChatHistory();
}

void DeepSeekChatWindow::OnDestroy() {
    StopThinkingDots();
}

QString DeepSeekChatWindow::InputText() const {
    const Ui::TextField* field = Field();
    return field ? field->Text() : inputText;
}

void DeepSeekChatWindow::SetInputText(const QString& text) {
    // The field is written even when inputText already matches: typing can leave "hi" in the field
    // with inputText still empty, and setting an empty text must then clear it.
    if (Ui::TextField* field = Field())
        field->SetText(text);
    if (text == inputText)
        return;
    inputText = text;
    Q_EMIT inputTextChanged();
}

void DeepSeekChatWindow::SetSendInteractable(bool on) {
    if (sendButton)
        sendButton->SetInteractable(on);
    if (on == sendInteractable)
        return;
    sendInteractable = on;
    Q_EMIT sendInteractableChanged();
}

QString DeepSeekChatWindow::FullPrompt() const {
    return PromptBuilder::FullPrompt(aiNameEmphasisRules, currentPersona, responseRules);
}

// Asks the field first, then the host's service, then the window's own object. The result can be
// null, which EnhancedPrompt() answers with the plain prompt.
ChatMemory* DeepSeekChatWindow::Memory() const {
    if (memory)
        return memory;
    if (auto* service = Host::Engine::Current()->Service<ChatMemory>())
        return service;
    return ownMemory.get();
}

QString DeepSeekChatWindow::EnhancedPrompt(const QString& base) const {
    auto* m = Memory();
    return m ? m->GetMemoryEnhancedSystemPrompt(base) : base;
}

void DeepSeekChatWindow::InitializeChat() {
    if (aiNameEmphasisRules.isEmpty())
        aiNameEmphasisRules = PromptBuilder::NameBlock(currentAiName);
    // A conversation that has entries is left alone, so a caller that wants a fresh one clears
    // messages first, as UpdatePersona() does.
    if (!messages.isEmpty())
        return;
    messages.append({FullPrompt(), QStringLiteral("system")});
    if (apiManager) {
        apiManager->SetSystemPrompt(FullPrompt());
        apiManager->ClearConversation();
    }
}

// Returns the bubble's id, or 0 without a view, which LiveBubbleExists() reads as no bubble.
quint64 DeepSeekChatWindow::AddBubble(const QString& text, bool isUser, bool thinking) {
    return bubbles ? bubbles->Add(text, isUser, thinking) : 0;
}

// The id may outlast its bubble, for example after the view was cleared, so a non-zero id alone
// isn't enough.
bool DeepSeekChatWindow::LiveBubbleExists() const {
    return bubbles && currentAIBubble && bubbles->Exists(currentAIBubble);
}

void DeepSeekChatWindow::StopThinkingDots() {
    if (LiveBubbleExists())
        bubbles->StopDots(currentAIBubble);
}

QString DeepSeekChatWindow::TranscriptJson() const {
    QList<TranscriptEntry> entries;
    if (bubbles)
        for (const auto& e : bubbles->Transcript())
            entries.append({e.user, e.text});
    return QString::fromUtf8(Platform::Json::ToJson(entries));
}

void DeepSeekChatWindow::FinishReplyAtQuit() {
    if (!awaiting || !apiManager)
        return;
    // The queue is run by hand after this call, as no further frame may come to do it; the other
    // way round, what the call queues would stay undone.
    apiManager->FinishReleasing();
    MainThreadDispatcher::Instance()->Update(); // the road's finishing step, before the quit saves
}

void DeepSeekChatWindow::Update() {
    const QStringList notices = Host()->SaveStatus()->TakeNotices();
    for (const QString& line : notices)
        AddMessageBubble(line, false);
    if (notices.isEmpty())
        return;
    ScrollToNewest();                       // a line about saving is one the user must see
    noticeDuringHistory = isLoadingHistory; // and the history shown around it ends there too
}

void DeepSeekChatWindow::AddMessageBubble(const QString& message, bool isUserMessage) {
    AddMessageBubbleWithScrollDistance(message, isUserMessage, 40);
}

void DeepSeekChatWindow::AddMessageBubbleWithScrollDistance(const QString& message, bool isUserMessage,
                                                            float scrollDistance) {
    if (message.isEmpty())
        return;
    // The sound comes before the view check, so an AI line pops even when there is no view; user
    // lines are silent.
    if (!isUserMessage)
        if (auto* sound = SoundManager::Instance())
            sound->Play_BubblePop();
    if (!bubbles)
        return;
    bubbles->Add(message, isUserMessage, false);
    bubbles->ScrollBy(scrollDistance);
}

// Replayed lines go in through AddHistory() and without the pop sound, since they aren't new.
void DeepSeekChatWindow::AddReplayedBubble(const QString& message, bool isUserMessage, float scrollDistance) {
    if (message.isEmpty() || !bubbles)
        return;
    bubbles->AddHistory(message, isUserMessage);
    bubbles->ScrollBy(scrollDistance);
}

void DeepSeekChatWindow::ScrollToNewest() {
    if (bubbles)
        bubbles->ScrollToBottom();
}

bool DeepSeekChatWindow::RemoveLiveReplyBubble() {
    if (!LiveBubbleExists())
        return false;
    // The dots are stopped while the id still names a bubble; after Remove() the lookup in
    // StopThinkingDots() would find nothing.
    StopThinkingDots();
    bubbles->Remove(currentAIBubble);
    currentAIBubble = 0;
    return true;
}

void DeepSeekChatWindow::EnableAiResponse() {
    enableAiResponse = true;
    qCInfo(lcApp) << "[DeepSeekChatWindow] AI自动回复已启用";
}

void DeepSeekChatWindow::DisableAiResponse() {
    enableAiResponse = false;
    qCInfo(lcApp) << "[DeepSeekChatWindow] AI自动回复已禁用";
}

// A missing client, a client destroyed before it replies and an empty reply all resolve the
// promise as empty, so a caller waiting on the task isn't left hanging.
Host::Task<QString> DeepSeekChatWindow::GenerateDiaryContent(const QDateTime&,
                                                             const QString& previousContent) {
    auto promise = std::make_shared<Host::Promise<QString>>(this); // ends empty when the window goes
    APIManager* client = apiManager ? apiManager : Host()->FindObjectOfType<APIManager>();
    if (!client) {
        qCCritical(lcApp) << "生成日记失败: 未找到APIManager";
        promise->ResolveEmpty();
        return promise->GetTask();
    }
    connect(client, &QObject::destroyed, this, [promise] { promise->ResolveEmpty(); });
    client->SendAdHocRequest(PromptBuilder::DiarySystemPrompt(currentPersona),
                             PromptBuilder::DiaryUserText(currentPersona, previousContent),
                             [promise](const std::optional<QString>& reply) {
                                 if (!reply || reply->isEmpty()) {
                                     qCCritical(lcApp) << "生成日记失败: AI返回的响应无效";
                                     promise->ResolveEmpty();
                                     return;
                                 }
                                 const QString text = TextCleaning::CleanSpecialCharacters(*reply);
                                 qCInfo(lcApp).noquote() << QStringLiteral("成功生成日记内容: ") + text;
                                 promise->Resolve(text);
                             });
    return promise->GetTask();
}

bool DeepSeekChatWindow::UpdateApiKey(const QString& newApiKey) {
    return Config::SetApiKey(newApiKey);
}

QString DeepSeekChatWindow::GetCurrentApiUrl() const {
    return Endpoint::StoredUrl(Host::Engine::Current()->Settings());
}

void DeepSeekChatWindow::UpdateApiUrl(const QString& newUrl) {
    // An empty URL is ignored and the stored one kept. Otherwise the settings panel's field is
    // updated too, so that it doesn't go on showing the old URL.
    if (newUrl.isEmpty())
        return;
    auto& settings = Host()->Settings();
    settings.SetString(ServiceKeys::API_URL, newUrl);
    settings.Save();
    if (settingsPanel)
        settingsPanel->SetApiUrlField(newUrl);
}

void DeepSeekChatWindow::UpdateCombinedPersona(const QString& persona1, const QString& persona2) {
    const QString persona = PromptBuilder::CombinePersonas(persona1, persona2);
    currentPersona2 = persona2;
    UpdatePersona(persona);
    qCInfo(lcApp).noquote() << QStringLiteral("合并人设已更新: ") + persona;
}

void DeepSeekChatWindow::UpdatePersona(const QString& newPersona) {
    currentPersona = newPersona;
    ++generation; // what the old persona's requests bring is dropped
    ResetTyping();
    // StopThinkingDots() finds the bubble through currentAIBubble, so the id is zeroed only after
    // it.
    StopThinkingDots();
    currentAIBubble = 0;
    pendingFocusResponse = false;
    if (awaiting)
        FinishAwaiting();
    // Emptied first, or InitializeChat() would return early and keep the old persona's system
    // message.
    messages.clear();
    if (bubbles)
        bubbles->Clear();
    InitializeChat();
    if (apiManager) {
        // InitializeChat() has just set the plain prompt; this replaces it with the one that
        // carries memory.
        apiManager->SetSystemPrompt(EnhancedPrompt(FullPrompt()));
        apiManager->ClearConversation();
    }
    StopSequence(historySequence); // a new display starts over
    // A stopped sequence doesn't reach its own reset of this flag, and LoadChatHistory() would
    // return at once with it still set.
    isLoadingHistory = false;
    if (showsReplayedHistory) {
        // The store lacks the answer book's own lines: the view comes back from where the start
        // took it, so the conversation reads the same after the change.
        hasLoadedHistory = true;
        OnHistoryViewRebuilt().Raise();
        return;
    }
    hasLoadedHistory = false;
    LoadChatHistory();
}

void DeepSeekChatWindow::UpdateAiName(const QString& newAiName) {
    // An empty name falls back to the default. The rebuilt name block takes effect the next time
    // FullPrompt() is called.
    currentAiName = newAiName.isEmpty() ? defaultAiName : newAiName;
    aiNameEmphasisRules = PromptBuilder::NameBlock(currentAiName);
    auto& settings = Host()->Settings();
    settings.SetString(ChatKeys::AI_NAME, currentAiName);
    settings.Save();
    qCInfo(lcApp).noquote() << QStringLiteral("AI名称已更新为: ") + currentAiName;
}

} // namespace DeepSeek
