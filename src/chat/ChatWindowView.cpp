// The chat window's side of the scene: wiring its references, the history display, the
// scroll position across runs, the settings and clear buttons, quitting, bubble templates.
#include "chat/AnimCues.h"
#include "chat/BubbleList.h"
#include "chat/ChatDataManager.h"
#include "chat/ChatKeys.h"
#include "chat/DeepSeekChatWindow.h"
#include "chat/DeveloperPanel.h"
#include "chat/EngineMemory.h"
#include "chat/PromptBuilder.h"
#include "chat/SystemSettingsPanel.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/Input.h"
#include "ui/TextField.h"

namespace DeepSeek {

// Only a missing view makes this return false and so ends Start(); a missing animator or settings
// panel is logged and the window runs on without it. A reference set beforehand is kept, except
// settingsPanel, which is looked up afresh.
bool DeepSeekChatWindow::FindReferences() {
    if (!bubbles && chatView)
        bubbles = chatView;
    if (!bubbles) {
        qCCritical(lcApp) << "聊天视图未设置（chatView）！";
        return false;
    }
    if (!characterAnimator)
        characterAnimator = Host()->FindObjectOfType<AnimController>();
    // Cues handed in from elsewhere win. Otherwise the window builds its own around the animator
    // and owns them through ownCues; cues is then a plain pointer to that object, so ownCues must
    // live as long as cues is used.
    if (!cues && characterAnimator) {
        ownCues = std::make_unique<AnimCues>(characterAnimator);
        cues = ownCues.get();
    } else if (!cues) {
        qCCritical(lcApp) << "characterAnimator未设置，角色不会随聊天做出反应";
    }
    // The fallback memory is made only when neither the field nor a host service supplies one;
    // Memory() asks in that same order, with ownMemory last.
    if (!memory && !Host()->Service<ChatMemory>())
        ownMemory = std::make_unique<EngineMemory>();
    settingsPanel = Host()->FindObjectOfType<SystemSettingsPanel>();
    if (!settingsPanel)
        qCCritical(lcApp) << "未找到SystemSettingsPanel组件！请确保场景中存在SystemSettingsPanel对象。";
    return true;
}

void DeepSeekChatWindow::WireScene() {
    if (Ui::TextField* field = Field()) {
        connect(field, &Ui::TextField::submitted, this, [this](const QString& text) {
            const Ui::Input* input = Ui::Input::Get();
            // Enter with Shift held doesn't send. Without an input object the key counts as not
            // held, so submitting "hi" goes out, while an empty text is never sent from here.
            if (enableEnterToSend && !text.isEmpty() && !(input && input->Key(Qt::Key_Shift)))
                SendMessage();
        });
        inputRise.Attach(inputField);
        // Selecting raises the area and endEdit lowers it, each guarded by IsRaised(), so a second
        // select in a row doesn't lift it twice.
        connect(field, &Ui::TextField::selected, this, [this] {
            if (enableInputAreaRise && inputRise.IsKnown() && !inputRise.IsRaised())
                RiseInputField();
        });
        connect(field, &Ui::TextField::endEdit, this, [this] {
            if (enableInputAreaRise && inputRise.IsKnown() && inputRise.IsRaised())
                RestoreInputField();
        });
    }
    if (sendButton)
        sendButton->AddListener(this, [this] { SendMessage(); });
    if (systemSettingsButton)
        systemSettingsButton->AddListener(this, [this] { OpenSystemSettings(); });
    if (clearButton)
        clearButton->AddListener(this, [this] { OnClearButtonClicked(); });
    if (quitButton)
        quitButton->AddListener(this, [this] { OnQuitButtonClicked(); });
    else
        qCInfo(lcApp) << "退出按钮未设置";
}

Ui::TextField* DeepSeekChatWindow::Field() const {
    return inputField ? Ui::TextField::OnItem(inputField) : nullptr;
}

void DeepSeekChatWindow::OpenSystemSettings() {
    if (settingsPanel)
        settingsPanel->ShowPanel();
    else
        qCCritical(lcApp) << "系统设置面板未找到！";
}

// Clearing is confirmed in the settings panel when there is one; without it the messages are
// cleared at once, with no question asked.
void DeepSeekChatWindow::OnClearButtonClicked() {
    if (settingsPanel)
        settingsPanel->ShowChatClearConfirmPanel();
    else
        ExecuteClearAllMessages();
}

// Sets the value but doesn't save the settings; OnApplicationPause() and OnQuitButtonClicked()
// follow with Save().
void DeepSeekChatWindow::StoreScrollPosition() {
    if (bubbles)
        Host()->Settings().SetFloat(ChatKeys::SCROLL_POSITION, float(bubbles->ScrollPosition()));
}

// Acts on the way into a pause, not on resuming: a paused app can be ended by the system with no
// further call.
void DeepSeekChatWindow::OnApplicationPause(bool paused) {
    if (!paused || !bubbles)
        return;
    StoreScrollPosition();
    Host()->Settings().Save();
}

void DeepSeekChatWindow::OnQuitButtonClicked() {
    auto& settings = Host()->Settings();
    settings.SetInt(ChatKeys::HAS_SENT_MESSAGE, hasSentMessage ? 1 : 0);
    StoreScrollPosition();
    settings.Save();
    ChatDataManager::Instance()->QuitGame();
}

void DeepSeekChatWindow::SetUserBubbleTemplate(QQmlComponent* replacement) {
    if (chatView && chatView->SetTemplate(true, replacement))
        qCInfo(lcApp) << "[DeepSeekChatWindow] 用户气泡模板已更换";
}

void DeepSeekChatWindow::SetAiBubbleTemplate(QQmlComponent* replacement) {
    if (chatView && chatView->SetTemplate(false, replacement))
        qCInfo(lcApp) << "[DeepSeekChatWindow] AI气泡模板已更换";
}

void DeepSeekChatWindow::SetUserBubbleStyle(const QUrl&, const QColor&, int) {
    qCInfo(lcApp) << "[DeepSeekChatWindow] 设置用户气泡样式";
}

void DeepSeekChatWindow::SetAiBubbleStyle(const QUrl&, const QColor&, int) {
    qCInfo(lcApp) << "[DeepSeekChatWindow] 设置AI气泡样式";
}

void DeepSeekChatWindow::ResetBubbleStyle() {
    qCInfo(lcApp) << "[DeepSeekChatWindow] 重置气泡样式为默认";
}

// Replaces the whole rule text by the set for that hour, so 14:35 asks for hour 14. It reaches the
// prompt the next time FullPrompt() is built; the client's prompt isn't touched here.
void DeepSeekChatWindow::UpdateResponseRulesWithTime(const QDateTime& currentTime) {
    responseRules = PromptBuilder::TimeSlotRules(currentTime.time().hour());
}

void DeepSeekChatWindow::ClearAllDiaryData() {
    if (auto* developer = Host()->FindObjectOfType<DeveloperPanel>())
        developer->ClearAllDiaryData();
}

// Puts back the field and its stored copy only. The transcript, the bubbles and the client's
// prompt stay as they are, unlike in UpdatePersona().
void DeepSeekChatWindow::ResetPersona() {
    currentPersona = editorPersona;
    Host()->Settings().SetString(ChatKeys::PERSONA, currentPersona);
    Host()->Settings().Save();
}

void DeepSeekChatWindow::LoadChatHistory() {
    // The first flag stops a second load, the other a load started while batches still run.
    // UpdatePersona() resets both to load again.
    if (hasLoadedHistory || isLoadingHistory)
        return;
    auto& settings = Host()->Settings();
    if (settings.GetInt(ChatKeys::ANSWER_BOOK_RESTORED) == 1) {
        // The marker counts for one start: it is deleted at once so that the next run loads from
        // the store, while showsReplayedHistory tells UpdatePersona() later where this view came
        // from.
        settings.DeleteKey(ChatKeys::ANSWER_BOOK_RESTORED);
        settings.Save();
        showsReplayedHistory = true;
        qCInfo(lcApp) << "[DeepSeekChatWindow] AnswerBookManager 已恢复历史，跳过 ChatDataManager 历史加载";
    } else {
        const auto history = ChatDataManager::Instance()->GetChatHistory();
        isLoadingHistory = true;
        ClearChat();
        qCInfo(lcApp).noquote() << QStringLiteral("开始加载历史记录，共%1条消息，hasSentMessage: %2")
                                       .arg(history.size())
                                       .arg(hasSentMessage);
        if (!history.isEmpty()) {
            // The sequence sets both flags itself at its end, so this path must return before the
            // lines below mark the load as finished.
            historySequence = StartSequence(LoadHistoryBatch(history));
            return;
        }
        qCInfo(lcApp) << "无历史记录可加载";
    }
    InitializeChat();
    hasLoadedHistory = true;
    isLoadingHistory = false;
}

// Takes the list by value: the coroutine outlives the caller's local variable across its waits,
// and a reference would dangle.
Host::Sequence DeepSeekChatWindow::LoadHistoryBatch(QList<ChatMessageData> history) {
    const qsizetype total = history.size();
    auto progress = [total](qsizetype done) {
        return Platform::Text::Format(u"正在加载历史记录... ({0}/{1})", done, total);
    };
    if (bubbles)
        bubbles->ShowLoading(progress(0));
    // The first batch waits one frame, so that every component of the scene has started: the
    // wardrobe hands over the chosen bubble skins at its start, and restored bubbles wear them.
    co_await Host::Frames{1};
    for (qsizetype processed = 0; processed < total;) {
        // The last batch is cut to what is left: with a batch size of 20, say, 45 records go in as
        // 20, 20 and 5.
        const qsizetype n = qMin(qsizetype(HISTORY_BATCH_SIZE), total - processed);
        for (qsizetype i = processed; i < processed + n; ++i) {
            const auto& record = history[i];
            // When the stored conversation ends on a user line, the flag is set and saved,
            // whatever value Start() read.
            if (i == total - 1 && record.isUser) {
                hasSentMessage = true;
                Host()->Settings().SetInt(ChatKeys::HAS_SENT_MESSAGE, 1);
                Host()->Settings().Save();
            }
            if (bubbles)
                bubbles->AddHistory(record.message, record.isUser); // before what came meanwhile
            messages.append(
                {record.message, record.isUser ? QStringLiteral("user") : QStringLiteral("assistant")});
        }
        processed += n;
        if (bubbles) {
            bubbles->ScrollToBottom();
            bubbles->ShowLoading(progress(processed));
        }
        co_await Host::Frames{1};
        // The pause comes only between batches; after the last one processed equals total.
        if (processed < total)
            co_await Host::Seconds{0.05};
    }
    co_await Host::Frames{2};
    if (bubbles)
        bubbles->ShowLoading(QString());
    isLoadingHistory = false;
    hasLoadedHistory = true;
    qCInfo(lcApp) << "历史记录已成功分批加载并显示";
    co_await Host::Frames{1};
    // A line about saving shown meanwhile stands under the history: the view ends on it.
    if (bubbles && std::exchange(noticeDuringHistory, false))
        bubbles->ScrollToBottom();
    else if (bubbles)
        bubbles->RestoreScrollPosition(Host()->Settings().GetFloat(ChatKeys::SCROLL_POSITION, 0));
}

void DeepSeekChatWindow::RiseInputField() {
    if (!inputRise.Rise())
        return;
    StartSequence(UpdateInputFieldDisplay());
    qCInfo(lcApp).noquote()
        << QStringLiteral("输入框已上升 %1 高度").arg(InputAreaRise::INPUT_FIELD_RISE_HEIGHT);
}

void DeepSeekChatWindow::RestoreInputField() {
    if (!inputRise.Restore())
        return;
    StartSequence(UpdateInputFieldDisplay());
    qCInfo(lcApp) << "输入框已恢复到原始位置";
}

QString DeepSeekChatWindow::FormatTimestamp(const QDateTime& messageTime) const {
    return ChatTimestamps::Format(messageTime, Host()->Clock().ChinaNow());
}

// The height is recalculated one frame in and the scroll position applied a frame later, so that
// the stored value meets the new content height.
Host::Sequence DeepSeekChatWindow::LoadHistorySequence() {
    co_await Host::Frames{1};
    if (chatView)
        chatView->RecalculateContentHeight();
    co_await Host::Frames{1};
    if (bubbles)
        bubbles->RestoreScrollPosition(Host()->Settings().GetFloat(ChatKeys::SCROLL_POSITION, 0));
}

void DeepSeekChatWindow::ClearAllChatHistory() {
    ChatDataManager::Instance()->ClearHistory();
}

} // namespace DeepSeek
