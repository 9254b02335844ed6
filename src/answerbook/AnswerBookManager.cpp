// The answer book's lifecycle, its keyword replies and how it drives the chat's reply switch.
#include "answerbook/AnswerBookManager.h"
#include "answerbook/AnswerBookLog.h"
#include "answerbook/AnswerBookSave.h"
#include "answerbook/BuiltInTables.h"
#include "chat/AnswerBookChat.h"
#include "host/Engine.h"
#include "music/MusicPlayer.h"
#include "platform/ChecksummedStore.h"
#include "platform/DurableFile.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Backpack {

using namespace AnswerBookLog;

// The tables are filled here but indexed only in Awake, so rows set between construction and Awake
// still reach the matcher.
AnswerBookManager::AnswerBookManager(QObject* parent)
    : Host::Component(parent)
    , keywordConfigs(BuiltInKeywordConfigs())
    , branchConfigs(BuiltInBranchConfigs())
    , songChatConfigs(BuiltInSongChatConfigs())
    , generalSongChatConfig(BuiltInGeneralSongChatConfig())
    , proactiveDialogConfigs(BuiltInProactiveDialogConfigs()) {}

AnswerBookManager::~AnswerBookManager() = default;

// The window is held as a QObject so that QPointer clears itself when the window is destroyed, and
// it is cast back to the chat interface on every call. The result is null when no window is bound,
// when it is gone, or when the bound object is no AnswerBookChat, so callers test it each time.
DeepSeek::AnswerBookChat* AnswerBookManager::Chat() {
    return dynamic_cast<DeepSeek::AnswerBookChat*>(chatWindow.data());
}

double AnswerBookManager::RealNow() const {
    return Host()->Clock().RealTime();
}

qint64 AnswerBookManager::UtcMs() const {
    return Host()->Clock().UtcNow().toMSecsSinceEpoch();
}

int AnswerBookManager::Hour() const {
    return Host()->Clock().Now().time().hour();
}

// The generator is seeded before anything here can draw from it, the history settings are made
// before the load, and the idle lines start last, after the load. Combining the host's seed with
// the hash of a fixed name gives this component its own stream, which repeats for the same host
// seed.
void AnswerBookManager::Awake() {
    // One generator of the component's own, so that other draws never shift its lines.
    ownDraws.Seed(Host()->Seed() ^ quint64(StableTextHash(QStringLiteral("AnswerBookManager"))));
    InitializeDeviceId();
    // A window bound by the scene takes precedence; the search runs only when none is set.
    if (!chatWindow)
        if (auto* found = DeepSeek::AnswerBookChat::Find(*Host())) {
            chatWindow = dynamic_cast<QObject*>(found);
            qCInfo(lcApp).noquote() << PREFIX + "自动找到 DeepSeekChatWindow 组件";
        }
    DeepSeek::AnswerBookChat::UserMessages().Subscribe(this,
                                                       [this](const QString& m) { OnUserMessageSent(m); });
    DeepSeek::AnswerBookChat::ShownReplies().Subscribe(this,
                                                       [this](const QString& r) { AddAiResponseBubble(r); });
    DeepSeek::AnswerBookChat::Cleared().Subscribe(this, [this] { OnChatCleared(); });
    DeepSeek::AnswerBookChat::ReplayedViewRebuilt().Subscribe(this, [this] { ReplayIntoRebuiltView(); });
    // The flag is read once, here: changing it later neither adds nor removes the subscription.
    // Events that arrive before the first Update find songLinesOpen still false.
    if (enableSongChat) {
        songToken = MusicPlayer::OnSongChangedEvent().Subscribe(
            this, [this](int previous, int current, const QString& name) {
                OnSongChanged(previous, current, name);
            });
        qCInfo(lcApp).noquote() << PREFIX + "已订阅 MusicPlayer 切歌事件";
    }
    if (completelyDisableAi)
        DisableAiResponseCompletely();
    matcher.BuildKeywordMap(keywordConfigs);
    InitializeBubbleHistoryConfig();
    LoadRobustData();
    InitializeProactiveDialogSystem();
    qCInfo(lcApp).noquote() << PREFIX +
                                   QStringLiteral(
                                       "初始化完成，共配置 %1 个关键词配置，%2 个分支配置，%3 个切歌配置")
                                       .arg(keywordConfigs.size())
                                       .arg(branchConfigs.size())
                                       .arg(songChatConfigs.size());
}

void AnswerBookManager::Update() {
    // Every start of the scene has run by the first frame hook: the music player's start-up
    // loads are behind us, and later song changes are the user's.
    songLinesOpen = true;
}

// The flush runs on every pause, even when autosave is off or suspended, and comes after the save
// so that it also covers what the save has just written.
void AnswerBookManager::OnApplicationPause(bool paused) {
    if (paused && enableAutoSave && !autosaveSuspended)
        SaveRobustData();
    if (paused)
        FlushFile();
}

void AnswerBookManager::OnApplicationQuit() {
    if (enableAutoSave && !autosaveSuspended)
        SaveRobustData();
    FlushFile();
}

// The history is saved last, after the idle sequence has stopped and the chat events are cut off,
// so those sources add no more records behind the save. A complete switch-off is left in force;
// only the timed one is undone.
void AnswerBookManager::OnDestroy() {
    StopSequence(idleSequence);
    DeepSeek::AnswerBookChat::UserMessages().UnsubscribeAll(this);
    DeepSeek::AnswerBookChat::ShownReplies().UnsubscribeAll(this);
    DeepSeek::AnswerBookChat::Cleared().UnsubscribeAll(this);
    MusicPlayer::OnSongChangedEvent().Unsubscribe(songToken);
    if (isAiDisabled && !isCompletelyDisabled)
        RestoreAiResponse(); // a timed switch-off never outlives the component
    if (enableAutoSave && !autosaveSuspended)
        SaveRobustData();
}

// Every non-empty message restarts the idle clock and enters the history, whether or not a keyword
// matches. The player's record is added before the match, and the reply's record follows only in
// KeywordResponseSequence, so the history keeps question before answer.
void AnswerBookManager::OnUserMessageSent(const QString& message) {
    if (message.isEmpty())
        return;
    RecordUserInteraction();
    AddPlayerBubbleRecord(message);
    qCInfo(lcApp).noquote() << PREFIX + "检测到用户消息: " + Quoted(message);
    if (const auto match = matcher.FindKeywordMatch(keywordConfigs, branchConfigs, message, Hour(), Draw())) {
        qCInfo(lcApp).noquote() << PREFIX + "匹配到关键词配置，触发回复: " + Quoted(match->line.text);
        ShowKeywordResponse(match->row, match->line);
    } else {
        qCInfo(lcApp).noquote() << PREFIX + "未匹配到任何关键词，不显示回复气泡";
    }
}

void AnswerBookManager::RecordUserInteraction() {
    lastUserInteractionTime = RealNow();
    qCInfo(lcApp).noquote() << PREFIX + "用户交互已记录，计时器已重置";
}

// Unlike a chat message, which calls RecordUserInteraction directly, this path also raises the
// signal.
void AnswerBookManager::RecordInteraction() {
    RecordUserInteraction();
    Q_EMIT userInteraction();
}

void AnswerBookManager::ShowKeywordResponse(const KeywordConfig& row, const ResponseOption& line) {
    StartSequence(KeywordResponseSequence(row, line));
}

// The row and the line are taken by value because the coroutine outlives the match result in
// OnUserMessageSent; references would dangle after the first wait. With the default restoreAiDelay
// of 3, a message at 0 s gets its bubble at 0.1 s, and the service's replies are off from then
// until about 3.1 s.
Host::Sequence AnswerBookManager::KeywordResponseSequence(KeywordConfig row, ResponseOption line) {
    co_await Host::RealSeconds{0.1};
    // The chat is looked up after the wait, since the window may have gone meanwhile. Without it
    // the line is neither shown nor recorded, but the switch-off and the unlock below still take
    // place.
    if (auto* chat = Chat()) {
        qCInfo(lcApp).noquote() << PREFIX + "显示回复气泡: " + Quoted(line.text);
        chat->AddMessageBubbleWithScrollDistance(line.text, false, 80);
        AddKeywordResponseBubble(line.text, row.keywords.isEmpty() ? QString() : row.keywords.first(),
                                 line.GetResponseId());
        qCInfo(lcApp).noquote() << PREFIX + "气泡已创建，关键词回复使用80单位下滑";
    } else {
        qCWarning(lcApp).noquote() << PREFIX + "chatWindow为null，无法显示回复气泡";
    }
    // Both the component's setting and the row's own flag must allow the switch-off.
    if (disableAiWhenKeywordMatched && row.disableAiAfterTrigger && !isAiDisabled && !isCompletelyDisabled)
        DisableAiResponse();
    if (line.unlockItemOnSelect && !line.unlockItemName.isEmpty())
        UnlockItem(line.unlockItemName);
}

void AnswerBookManager::UnlockItem(const QString& itemName) {
    // The keyword unlocks are looked for by their class name: the answer book only logs.
    const auto components = Host()->FindObjectsOfType<Host::Component>();
    // Qt's inherits compares the full class name with its namespace and also accepts subclasses,
    // so no header of that class is needed, but the text must follow any renaming.
    const bool found = std::any_of(components.begin(), components.end(), [](const Host::Component* c) {
        return c->inherits("Backpack::KeywordUnlockManager");
    });
    if (found)
        qCInfo(lcApp).noquote() << PREFIX + "尝试解锁物品: " + itemName;
    else
        qCInfo(lcApp).noquote() << PREFIX + "未找到 KeywordUnlockManager，物品 " + itemName + " 解锁失败";
}

// Starts a timed switch-off. The flag is set even when there is no chat window, so the state stays
// known here. With a restoreAiDelay of 0 or less no timer starts, and replies stay off until
// something else restores them.
void AnswerBookManager::DisableAiResponse() {
    if (isAiDisabled || isCompletelyDisabled)
        return; // a line while the switch is off does not lengthen the switch-off
    isAiDisabled = true;
    qCInfo(lcApp).noquote() << PREFIX + "AI自动Reply已禁用";
    if (auto* chat = Chat())
        chat->DisableAiResponse();
    if (restoreAiDelay > 0) {
        // A timer from an earlier switch-off can still be pending if a complete switch-off was set
        // and lifted in between. Stopping it keeps it from ending the new wait early.
        StopSequence(restoreSequence);
        restoreSequence = StartSequence(RestoreAiLater(restoreAiDelay));
    }
}

Host::Sequence AnswerBookManager::RestoreAiLater(double delay) {
    co_await Host::RealSeconds{delay};
    restoreSequence = 0; // this sequence is ending: nothing to stop
    RestoreAiResponse();
}

// Ends a timed switch-off only. If one starts at 0 s and a complete switch-off follows at 1 s, the
// timer firing at 3 s returns here and replies stay off.
void AnswerBookManager::RestoreAiResponse() {
    if (!isAiDisabled || isCompletelyDisabled)
        return;
    isAiDisabled = false;
    if (auto* chat = Chat())
        chat->EnableAiResponse();
    qCInfo(lcApp).noquote() << PREFIX + "AI自动回复已恢复";
    // When the restore comes from elsewhere, such as OnDestroy, this cancels the pending timer.
    // When RestoreAiLater calls, the handle is already 0, so the running coroutine does not stop
    // itself.
    StopSequence(restoreSequence);
}

// A timed switch-off in progress does not block this one but is taken over by it. Setting both
// flags makes DisableAiResponse and RestoreAiResponse leave the state alone until
// RestoreAiResponseCompletely clears them.
void AnswerBookManager::DisableAiResponseCompletely() {
    if (isCompletelyDisabled)
        return;
    isAiDisabled = isCompletelyDisabled = true;
    if (auto* chat = Chat())
        chat->DisableAiResponse();
    ClearAiThinkingBubble();
    qCInfo(lcApp).noquote() << PREFIX + "AI回复已彻底禁用";
}

void AnswerBookManager::ClearAiThinkingBubble() {
    if (auto* chat = Chat(); chat && chat->RemoveLiveReplyBubble())
        qCInfo(lcApp).noquote() << PREFIX + "已清除AI思考气泡";
}

// Clears both flags, so a timed switch-off that was running underneath ends too; its timer then
// finds nothing to restore.
void AnswerBookManager::RestoreAiResponseCompletely() {
    if (!isCompletelyDisabled)
        return;
    isAiDisabled = isCompletelyDisabled = false;
    if (auto* chat = Chat())
        chat->EnableAiResponse();
    qCInfo(lcApp).noquote() << PREFIX + "AI回复已恢复";
}

void AnswerBookManager::ToggleCompletelyDisableAi(bool disable) {
    if (disable)
        DisableAiResponseCompletely();
    else
        RestoreAiResponseCompletely();
}

// Each text becomes a ResponseOption with its other fields at their defaults.
void AnswerBookManager::AddKeywordConfig(const QStringList& keywords, const QStringList& responses,
                                         bool disableAi) {
    QList<ResponseOption> lines;
    for (const QString& text : responses) {
        ResponseOption line;
        line.text = text;
        lines << line;
    }
    AddKeywordConfigWithWeightedResponses(keywords, lines, disableAi);
}

// The row goes to the end of the list. The matcher's map is built from keywordConfigs, so each
// change to that list here is followed by a rebuild; without it the map would describe the old
// rows.
void AnswerBookManager::AddKeywordConfigWithWeightedResponses(const QStringList& keywords,
                                                              const QList<ResponseOption>& responses,
                                                              bool disableAi) {
    KeywordConfig row;
    row.keywords = keywords;
    row.responses = responses;
    row.disableAiAfterTrigger = disableAi;
    keywordConfigs << row;
    matcher.BuildKeywordMap(keywordConfigs);
}

// Drops whole rows, not single keywords: removing "a" from a row with "a" and "b" also ends the
// matches on "b". The comparison is exact and case-sensitive, and rows inside branches are not
// touched.
void AnswerBookManager::RemoveKeywordConfig(const QString& keyword) {
    keywordConfigs.removeIf([&](const KeywordConfig& row) { return row.keywords.contains(keyword); });
    matcher.BuildKeywordMap(keywordConfigs);
}

void AnswerBookManager::ClearKeywordConfigs() {
    keywordConfigs.clear();
    matcher.BuildKeywordMap(keywordConfigs);
}

// No rebuild is needed, since the map covers only keywordConfigs and the branches are handed to
// the matcher with each message. An id that already exists is not replaced; a second entry is
// appended.
void AnswerBookManager::AddBranchConfig(const QString& branchId, const QString& branchName,
                                        const QList<KeywordConfig>& rows) {
    branchConfigs << BranchConfig{branchId, branchName, rows};
}

// Branch rows are not consulted. Either output pointer may be null, and on a miss those given are
// set to empty strings.
bool AnswerBookManager::CheckKeywordMatch(const QString& message, QString* matchedKeyword,
                                          QString* matchedResponse) {
    const auto match = matcher.CheckKeywordMatch(keywordConfigs, message, Hour(), Draw());
    if (matchedKeyword)
        *matchedKeyword = match ? match->keyword : QString();
    if (matchedResponse)
        *matchedResponse = match ? match->line.text : QString();
    return match.has_value();
}

// The bounds are whole hours: 09:59 still counts as 早上 and 13:59 as 中午, while 14:00 to 17:59 falls
// under 其他.
QString AnswerBookManager::GetCurrentTimeInfo() const {
    const QDateTime now = Host()->Clock().Now();
    const int h = now.time().hour();
    const char* period = h >= 8 && h <= 9     ? "早上"
                         : h >= 10 && h <= 13 ? "中午"
                         : h >= 18 && h <= 21 ? "晚上"
                                              : "其他";
    return Platform::Text::Format(u"当前时间: {0:HH:mm:ss} ({1})", now, QString::fromUtf8(period));
}

} // namespace Backpack
