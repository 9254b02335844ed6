// The message road of the chat window: sending, replies, errors, focus notices, clearing.
#include "chat/BubbleList.h"
#include "chat/ChatCues.h"
#include "chat/ChatDataManager.h"
#include "chat/ChatKeys.h"
#include "chat/ChatMemory.h"
#include "chat/ChatRecorder.h"
#include "chat/DeepSeekChatWindow.h"
#include "chat/PromptBuilder.h"
#include "chat/SystemSettingsPanel.h"
#include "chat/TextCleaning.h"
#include "host/Engine.h"
#include "host/MainThreadDispatcher.h"
#include "platform/Heap.h"
#include "platform/Log.h"
#include <utility>

namespace DeepSeek {

namespace {
// Goes to the service as a user message but gets no bubble and no stored record, since
// StartFocusResponse skips ShowUserMessage.
const QString FOCUS_PROMPT = QStringLiteral("请根据当前情况作出回应");
const QString UNKNOWN_FAILURE = QStringLiteral("发生了未知错误，请稍后重试。");
} // namespace

// Takes the text through the stages in order: event, bubble and store, memory, recorder, request.
// `unsent` notes each finished stage, so a failure in the memory leaves `shown` true and
// `analysed` false, and sending the same text again skips the bubble but repeats the analysis.
void DeepSeekChatWindow::SendMessage() {
    if (InputText().isEmpty() || awaiting)
        return; // one awaited reply at a time: the text stays in the field
    if (!apiManager) {
        qCCritical(lcApp) << "未找到APIManager组件，消息未发送";
        return;
    }
    // Declared outside the try so that the handler can put the text back into the field.
    QString text;
    // A send that failed after its bubble was shown and stored left the text in the field;
    // sending that same text again goes on from where it failed instead of repeating it.
    const Unsent resumed = std::exchange(unsent, Unsent{});
    try {
        if (messages.isEmpty())
            InitializeChat();
        hasSentMessage = true;
        Host()->Settings().SetInt(ChatKeys::HAS_SENT_MESSAGE, 1);
        Host()->Settings().Save();
        qCInfo(lcApp) << "已设置hasSentMessage为true";
        SetSendInteractable(false);
        text = InputText();
        SetInputText(QString());
        // The whole text must match; an edited message counts as new and passes through every
        // stage.
        const bool again = !resumed.text.isEmpty() && resumed.text == text;
        unsent.text = text;
        OnUserMessageSent().Raise(text); // each handler under its own guard
        // Read once, so that the waiting bubble and the request agree even if the setting changes
        // between them.
        const bool replies = enableAiResponse;
        ShowUserMessage(text, replies, !(again && resumed.shown));
        unsent.shown = true;
        if (auto* m = Memory(); m && !(again && resumed.analysed))
            m->ProcessChatMessage(text, true);
        unsent.analysed = true;
        if (auto* recorder = Host()->Instance<ChatRecorder>(); recorder && !(again && resumed.filed))
            recorder->ProcessUserMessage(text);
        unsent.filed = true;
        // The notice goes in at index 1, behind the first entry; qMin gives 0 for an empty list,
        // which keeps the insert in range.
        if (isInPomodoroMode && !currentPomodoroMessage.isEmpty()) {
            messages.insert(qMin(qsizetype(1), messages.size()),
                            {currentPomodoroMessage, QStringLiteral("system")});
            apiManager->AddSystemMessage(currentPomodoroMessage);
        }
        if (replies) {
            TriggerAIResponse(text);
        } else {
            qCInfo(lcApp) << "[DeepSeekChatWindow] AI自动回复已禁用，不触发AI回复";
            // With no reply under way nothing would call FinishAwaiting, so the button is released
            // here.
            SetSendInteractable(true);
        }
        unsent = {};
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << QStringLiteral("SendMessage发生未知错误: ") +
                                           QString::fromUtf8(e.what());
        StopThinkingDots();
        if (cues)
            cues->OnStopThinking();
        // The error text takes the place of the waiting dots if the reply bubble was already made.
        DisplayReplySide(UNKNOWN_FAILURE);
        FinishAwaiting();
        // If the bubble was not reached, the next send starts from the beginning; otherwise the
        // marks stay for the retry.
        if (!unsent.shown)
            unsent = {};
        // The field is tested first, so text entered in the meantime is not overwritten.
        if (InputText().isEmpty())
            SetInputText(text); // nothing the user typed is lost
    }
}

void DeepSeekChatWindow::ShowUserMessage(const QString& text, bool withReply, bool newBubble) {
    if (newBubble)
        AddBubble(text, true, false);
    // A retry also gets a fresh reply bubble, because the earlier one now shows the error.
    if (withReply) {
        currentAIBubble = AddBubble(QString(), false, true);
        if (cues)
            cues->OnThinking();
    }
    if (bubbles && withReply)
        bubbles->ScrollToBottom();
    else if (bubbles)
        bubbles->ScrollToBottomImmediate();
    // Tied to the bubble, so a retry does not store the same message twice.
    if (newBubble)
        ChatDataManager::Instance()->SaveMessage(text, true);
}

void DeepSeekChatWindow::ResetTyping() {
    // The sequence is stopped before the text and the queue it works on are emptied.
    StopSequence(typingSequence);
    currentAssistantMessage.clear();
    currentDisplayText.clear();
    typingQueue.clear();
}

// Expects the caller to have made the reply bubble and set `currentAIBubble`; without a live one
// the typing sequence ends at once and the reply is not typed out. Both callbacks update the
// conversation directly but leave bubbles and cues to the dispatcher.
void DeepSeekChatWindow::TriggerAIResponse(const QString& userMessage) {
    if (!apiManager) {
        qCCritical(lcApp) << "未找到APIManager组件，无法请求回复";
        return;
    }
    if (messages.isEmpty())
        InitializeChat();
    messages.append({userMessage, QStringLiteral("user")});
    ResetTyping();
    typingSequence = StartSequence(TypeTextSequence());
    if (cues)
        cues->OnThinking();
    awaiting = true;
    SetSendInteractable(false);
    apiManager->SetSystemPrompt(EnhancedPrompt(PromptBuilder::RequestBase(currentPersona, responseRules)));

    // Marks the chat this request belongs to. If it starts at 4 and a clear raises the counter to
    // 5, pieces, replies and tasks carrying 4 are dropped.
    const quint64 gen = generation;
    const quint64 replyBubble = currentAIBubble;
    auto* dispatcher = MainThreadDispatcher::Instance();
    QPointer self(this);
    // Whether another component took the reply's bubble away; then the reply is not kept.
    auto bubbleTaken = [this, replyBubble] {
        return bubbles && replyBubble && (currentAIBubble != replyBubble || !bubbles->Exists(replyBubble));
    };
    apiManager->SendChatMessage(
        userMessage,
        [this, self, gen, dispatcher](const QString& piece) {
            // `self` has to be tested first, because `generation` is a member and can't be read
            // once the window is gone.
            if (!self || gen != generation || piece.isEmpty())
                return;
            // Tested before the piece is added below, so the switch from thinking to speaking is
            // queued for the first piece alone.
            if (currentAssistantMessage.isEmpty())
                dispatcher->Enqueue(this, [this, gen] {
                    if (gen != generation)
                        return;
                    StopThinkingDots();
                    if (cues) {
                        cues->OnStopThinking();
                        cues->OnStartSpeaking();
                    }
                });
            currentAssistantMessage += piece;
            // The queue gets trimmed pieces while `currentAssistantMessage` keeps them as
            // received; the finished reply later replaces the typed text.
            typingQueue.push_back(TextCleaning::TrimWhitespace(piece));
        },
        [this, self, gen, dispatcher, bubbleTaken](const std::optional<QString>& full) {
            if (!self || gen != generation)
                return;
            if (!full || full->isEmpty()) { // an absent reply: say so where the reply would be
                dispatcher->Enqueue(this, [this, gen] {
                    // Tested again, since a clear can come between queueing this task and running
                    // it.
                    if (gen != generation)
                        return;
                    StopThinkingDots();
                    if (cues)
                        cues->OnStopThinking();
                    DisplayReplySide(
                        ApiErrorInfo::CreateInvalidResponse(QStringLiteral("空回复")).ErrorMessage);
                    FinishAwaiting();
                });
                return;
            }
            const QString response = TextCleaning::TrimWhitespace(*full);
            messages.append({response, QStringLiteral("assistant")});
            if (auto* m = Memory())
                m->ProcessChatMessage(response, false);
            // A reply whose bubble was taken away still enters the conversation and the memory,
            // but not the recorder or the stored history.
            if (auto* recorder = Host()->Instance<ChatRecorder>(); recorder && !bubbleTaken())
                recorder->ProcessAiMessage(response);
            try {
                dispatcher->Enqueue(this, [this, gen, response, bubbleTaken] {
                    if (gen != generation)
                        return;
                    // Must be read before `currentAIBubble` is set to 0: the test compares the
                    // two, and afterwards the reply would count as taken and not be stored.
                    const bool taken = bubbleTaken();
                    if (LiveBubbleExists())
                        bubbles->SetText(currentAIBubble, response);
                    currentAIBubble = 0;
                    if (!taken) {
                        ChatDataManager::Instance()->SaveMessageImmediately(response, false);
                        OnAiReplyShown().Raise(response);
                    }
                    if (cues)
                        cues->OnStopSpeaking();
                    // Comes last because it may start a waiting focus response, which sets
                    // `currentAIBubble` to a new bubble; resetting the number after that would
                    // lose it.
                    FinishAwaiting();
                });
            } catch (const std::exception& e) {
                qCCritical(lcApp).noquote()
                    << QStringLiteral("保存AI回复时发生错误: ") + QString::fromUtf8(e.what());
                FinishAwaiting();
            }
        });
}

// Types one queued piece per frame, so 60 pieces take about 60 frames. The loop has no end of its
// own and runs until ResetTyping stops it.
Host::Sequence DeepSeekChatWindow::TypeTextSequence() {
    if (!LiveBubbleExists())
        co_return;
    for (;;) {
        if (!typingQueue.empty()) {
            // Past what a bubble shows, typing on would change nothing on screen; the
            // finished reply is written whole.
            const bool shownChanges = currentDisplayText.size() <= BubbleList::MAX_SHOWN_UNITS;
            currentDisplayText += typingQueue.front();
            typingQueue.pop_front();
            if (shownChanges && LiveBubbleExists())
                bubbles->SetText(currentAIBubble, currentDisplayText);
        }
        co_await Host::Frames{1};
    }
}

// Ends a reply, whether it came or failed. `awaiting` and the button are released before a waiting
// focus response starts, because that one sets both again; in the other order the user could send
// during its reply. The old focus answer is closed first too, as the new one raises
// `answeringFocusEnd` anew.
void DeepSeekChatWindow::FinishAwaiting() {
    awaiting = false;
    SetSendInteractable(true);
    EndFocusModeAfterAnswer();
    if (pendingFocusResponse) {
        pendingFocusResponse = false;
        StartFocusResponse();
    }
}

// Used for failure texts. They are shown without being handed to ChatDataManager, so they do not
// enter the stored history.
void DeepSeekChatWindow::DisplayReplySide(const QString& text) {
    if (LiveBubbleExists()) {
        bubbles->SetText(currentAIBubble, text);
        // Letting go of the bubble keeps pieces still in the queue from being typed over the text.
        currentAIBubble = 0;
    } else {
        currentAIBubble = 0;
        AddBubble(text, false, false);
    }
    if (bubbles)
        bubbles->ScrollToBottom();
}

QString DeepSeekChatWindow::GetUserFriendlyErrorMessage(const ApiErrorInfo& error) {
    // A text that came with the error wins; the cases below cover errors without one.
    if (!error.ErrorMessage.isEmpty())
        return error.ErrorMessage;
    switch (error.ErrorType) {
    case ApiErrorType::EmptyApiKey:
        return ApiErrorInfo::CreateEmptyApiKey().ErrorMessage;
    case ApiErrorType::InvalidApiKey:
        return QStringLiteral(
            "⚠️ "
            "API密钥无效\n\n请前往「系统设置」检查API密钥是否正确，或尝试重新获取新的API密钥。");
    case ApiErrorType::RateLimited:
        return QStringLiteral("⚠️ 请求过于频繁\n\n请稍等片刻后再发送消息。");
    case ApiErrorType::ServerError:
        // A status code of 503 reads "(503 错误)".
        return QStringLiteral("⚠️ 服务器暂时无法响应\n\n(%1 错误)\n\n请稍后再试。")
            .arg(error.StatusCode);
    default:
        return QStringLiteral("⚠️ 发生了未知错误\n\n请稍后重试。");
    }
}

void DeepSeekChatWindow::HandleApiError(const ApiErrorInfo& error, APIManager::RequestKind kind) {
    if (error.ErrorType == ApiErrorType::None)
        return;
    // Taken when the error arrives and compared when the task runs, so a clear in between drops
    // it. The ad hoc branch skips the comparison and shows its bubble anyway.
    const quint64 gen = generation;
    MainThreadDispatcher::Instance()->Enqueue(this, [this, error, kind, gen] {
        const QString text = GetUserFriendlyErrorMessage(error);
        if (kind == APIManager::RequestKind::AdHoc) {
            AddBubble(text, false, false); // the live reply, its dots and the send button stay as they are
        } else {
            if (gen != generation)
                return;
            StopThinkingDots();
            if (cues)
                cues->OnStopThinking();
            DisplayReplySide(text);
            FinishAwaiting();
        }
        qCCritical(lcNet).noquote()
            << QStringLiteral("[API错误] 类型: %1, ").arg(ApiErrorTypeName(error.ErrorType)) +
                   QStringLiteral("状态码: %1, ").arg(error.StatusCode) + QStringLiteral("原始错误: ") +
                   error.OriginalError;
    });
}

void DeepSeekChatWindow::SetPomodoroState(const QString& message, bool shouldRespond) {
    if (message.isEmpty())
        return;
    qCInfo(lcApp).noquote() << QStringLiteral("DeepSeekChatWindow收到系统消息: ") + message;
    isInPomodoroMode = true;
    currentPomodoroMessage = message;
    // A notice that wants no answer empties this, which keeps focus mode on when an earlier answer
    // ends.
    focusEndNotice = shouldRespond ? message : QString();
    if (!apiManager)
        apiManager = Host()->FindObjectOfType<APIManager>();
    if (apiManager) {
        apiManager->SetSystemPrompt(FullPrompt());
        apiManager->AddSystemMessage(message);
    } else {
        qCCritical(lcApp) << "未找到APIManager，无法注入番茄钟系统消息";
    }
    // Drops the talk so far but keeps the first entry: of seven entries one stays, and the notice
    // becomes the second.
    if (messages.size() > 1)
        messages.resize(1);
    messages.append({message, QStringLiteral("system")});
    if (!shouldRespond)
        return;
    if (awaiting)
        pendingFocusResponse = true; // sent once the current reply has ended
    else
        StartFocusResponse();
}

void DeepSeekChatWindow::StartFocusResponse() {
    if (!apiManager) {
        // No answer can come without the manager, so it counts as given at once and focus mode
        // does not stay on waiting for it.
        answeringFocusEnd = true;
        EndFocusModeAfterAnswer();
        return;
    }
    answeringFocusEnd = true;
    // Made before the request, because the typing sequence started there needs a live bubble.
    currentAIBubble = AddBubble(QString(), false, true);
    if (cues)
        cues->OnThinking();
    TriggerAIResponse(FOCUS_PROMPT);
}

// Focus mode lasts until the notice that asked for an answer has had it (or its failure);
// a newer notice, from the next countdown, keeps it on.
void DeepSeekChatWindow::EndFocusModeAfterAnswer() {
    if (!answeringFocusEnd)
        return;
    answeringFocusEnd = false;
    // If notice A wanted an answer and B, which wants none, arrives meanwhile, the end notice is
    // empty here, so B and focus mode stay.
    if (focusEndNotice.isEmpty() || currentPomodoroMessage != focusEndNotice)
        return;
    isInPomodoroMode = false;
    currentPomodoroMessage.clear();
    focusEndNotice.clear();
}

void DeepSeekChatWindow::ExecuteClearAllMessages() {
    ClearAllMessages();
    qCInfo(lcApp) << "聊天记录已清除";
}

// Clears the screen, the conversation, the stored history and the flags. The counter goes up
// first, so tasks already queued find themselves outdated whatever follows.
void DeepSeekChatWindow::ClearAllMessages() {
    ++generation; // replies and errors still under way are dropped whole
    ResetTyping();
    if (cues) {
        cues->OnStopThinking();
        cues->OnStopSpeaking();
    }
    StopThinkingDots();
    if (bubbles)
        bubbles->Clear();
    currentAIBubble = 0;
    // A focus answer still waiting for its turn belongs to the old chat and is dropped with it.
    pendingFocusResponse = false;
    timestamps.Reset();
    messages.clear();
    InitializeChat();
    if (apiManager)
        apiManager->ClearConversation();
    ChatDataManager::Instance()->ClearHistory();
    hasSentMessage = false;
    auto& settings = Host()->Settings();
    settings.SetInt(ChatKeys::HAS_SENT_MESSAGE, 0);
    settings.SetInt(ChatKeys::CHAT_WAS_CLEARED, 1);
    settings.Save();
    // Raised after the history is cleared and the flags are saved, so handlers find the new state.
    OnChatCleared().Raise();
    qCInfo(lcApp) << "已清除所有消息并重置hasSentMessage状态";
    hasLoadedHistory = false;
    // Reset by hand because the callbacks of a dropped request return before FinishAwaiting;
    // without this SendMessage would keep refusing.
    awaiting = false;
    SetSendInteractable(true);
    if (settingsPanel)
        settingsPanel->RefreshSettings();
    StartSequence(ReturnClearedMemory());
}

// The bubbles' items and the nodes they were drawn with are gone a frame after the clear; the
// allocator would keep their memory for later, so it is handed back then, at once.
Host::Sequence DeepSeekChatWindow::ReturnClearedMemory() {
    co_await Host::RealSeconds{1};
    Platform::Heap::ReturnFreedMemory();
}

// Empties the view and the service's conversation but leaves `messages`, the stored history and
// `generation` alone. A reply under way is therefore still accepted, yet with its bubble gone it
// counts as taken and is neither recorded nor stored.
void DeepSeekChatWindow::ClearChat() {
    if (bubbles)
        bubbles->Clear();
    StopThinkingDots();
    currentAIBubble = 0;
    currentDisplayText.clear();
    typingQueue.clear();
    if (apiManager) {
        apiManager->ClearConversation();
        apiManager->SetSystemPrompt(FullPrompt());
    }
}

} // namespace DeepSeek
