// The answer book's song lines and its one idle line a day.
#include "answerbook/AnswerBookLog.h"
#include "answerbook/AnswerBookManager.h"
#include "chat/AnswerBookChat.h"
#include "host/Engine.h"
#include "music/MusicPlayer.h"
#include "platform/Log.h"
#include "platform/Text.h"

namespace Backpack {

using namespace AnswerBookLog;

// Picks the line for a new song: the song's own row if it has one, otherwise perhaps a general
// line. Only a song without a row falls through to the general lines; a row with too few lines
// ends in silence.
void AnswerBookManager::OnSongChanged(int previousSongIndex, int currentSongIndex, const QString& songName) {
    if (!enableSongChat || songName.isEmpty())
        return;
    if (IsStartUpLoad()) {
        // The music player's own start-up load: no new line above the replayed history.
        qCInfo(lcApp).noquote() << PREFIX + "启动时加载歌曲，不触发切歌对话: " + Quoted(songName);
        return;
    }
    // Comes after the start-up check, so the player's own loading of a song is not taken for
    // something the user did.
    RecordUserInteraction();
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("检测到切歌: \"%1\" (索引: %2 -> %3)")
                                            .arg(songName)
                                            .arg(previousSongIndex)
                                            .arg(currentSongIndex);
    // The name must match exactly, and with two rows for one song the first is used.
    const auto row = std::find_if(songChatConfigs.begin(), songChatConfigs.end(),
                                  [&](const SongChatConfig& r) { return r.songName == songName; });
    if (row == songChatConfigs.end())
        return TryTriggerGeneralChat();
    const qsizetype n = row->chatResponses.size();
    QString line;
    if (row->isSpecialSong) {
        if (n == 0)
            return; // a special row without lines says nothing, and no general line follows
        line = row->chatResponses[qsizetype(Draw().Next(n))];
        qCInfo(lcApp).noquote() << PREFIX + "特殊歌曲对话触发: " + Quoted(line);
    } else {
        // The draw below starts at index 1, so a row needs two lines to have one to say. With
        // three, the choice is between indexes 1 and 2.
        if (n < 2)
            return;
        line = row->chatResponses[qsizetype(Draw().Next(1, n))]; // the first line is never said
        qCInfo(lcApp).noquote() << PREFIX + "歌曲配置对话触发: " + Quoted(line);
    }
    ShowSongChatBubble(line, row->disableAiAfterTrigger, BubbleType::SongChat, row->songName);
}

bool AnswerBookManager::IsStartUpLoad() const {
    // Before the first frame every start of the scene is still running; a player whose
    // object wakes later says so itself while its start loads the stored song.
    if (!songLinesOpen)
        return true;
    // With no player in the scene, any_of gives false and the change counts as an ordinary one.
    const auto players = Host()->FindObjectsOfType<MusicPlayer>(true);
    return std::any_of(players.begin(), players.end(),
                       [](const MusicPlayer* p) { return p->IsStartingUp(); });
}

// Two hurdles stand before a general line: the interval since the last one, then a draw against
// the chance. A draw that fails leaves lastGeneralChatTime alone, so the next song change may try
// again at once.
void AnswerBookManager::TryTriggerGeneralChat() {
    const GeneralSongChatConfig& general = generalSongChatConfig;
    if (general.generalChatResponses.isEmpty())
        return;
    const double t = Host()->Clock().Time();
    if (t - lastGeneralChatTime < general.minTriggerInterval) {
        qCInfo(lcApp).noquote() << PREFIX + "通用切歌对话冷却中，跳过触发";
        return;
    }
    // The draw moves in hundredths: 45 gives 0.45, which passes a chance of 0.5 but not one of
    // 0.4.
    const float p = float(Draw().Next(100)) / 100.0f;
    if (p <= general.triggerChance) {
        const QString line =
            general.generalChatResponses[qsizetype(Draw().Next(general.generalChatResponses.size()))];
        lastGeneralChatTime = t;
        qCInfo(lcApp).noquote() << PREFIX + "通用切歌对话触发: " + Quoted(line);
        ShowSongChatBubble(line, general.disableAiAfterTrigger, BubbleType::GeneralChat, QString());
    } else {
        qCInfo(lcApp).noquote() << PREFIX +
                                       Platform::Text::Format(u"通用切歌对话概率未触发 ({0:F2} > {1:F2})", p,
                                                              general.triggerChance);
    }
}

// Looks for the chat window if none is held yet, then leaves the showing to a sequence. Without a
// window the line is dropped with a warning and no record is made.
void AnswerBookManager::ShowSongChatBubble(const QString& chatText, bool disableAi, BubbleType kind,
                                           const QString& songName) {
    if (!chatWindow)
        if (auto* found = DeepSeek::AnswerBookChat::Find(*Host()))
            chatWindow = dynamic_cast<QObject*>(found);
    if (Chat())
        StartSequence(SongChatBubbleSequence(chatText, disableAi, kind, songName));
    else
        qCWarning(lcApp).noquote() << PREFIX + "chatWindow为null，无法显示切歌气泡";
}

// The strings are taken by value because the sequence outlives its caller: the line picked in
// OnSongChanged is a local, gone before the first wait ends.
Host::Sequence AnswerBookManager::SongChatBubbleSequence(QString text, bool disableAi, BubbleType kind,
                                                         QString songName) {
    co_await Host::RealSeconds{0.1};
    // Checked again after the wait, as the window may have closed meanwhile. The line is recorded
    // only once its bubble has been added.
    if (auto* chat = Chat()) {
        chat->AddMessageBubbleWithScrollDistance(text, false, 80);
        // The record takes its kind and song from what triggered the line, not from its text.
        if (kind == BubbleType::SongChat)
            AddSongChatBubble(text, songName);
        else
            AddGeneralChatBubble(text);
        qCInfo(lcApp).noquote() << PREFIX + "切歌气泡已显示: " + Quoted(text);
    }
    // Outside the check for the window, so it applies even if the bubble could not be shown. An AI
    // that is already off in either way is left as it is.
    if (disableAi && !isAiDisabled && !isCompletelyDisabled)
        DisableAiResponse();
}

void AnswerBookManager::InitializeProactiveDialogSystem() {
    if (!enableProactiveDialog) {
        qCInfo(lcApp).noquote() << PREFIX + "主动对话功能已禁用";
        return;
    }
    // The idle time counts from here. The day's lines are then prepared before the routine that
    // draws on them starts.
    lastUserInteractionTime = RealNow();
    CheckNewDayForProactive();
    idleSequence = StartSequence(ProactiveDialogCheckRoutine());
    qCInfo(lcApp).noquote() << PREFIX + Platform::Text::Format(u"主动对话系统已初始化，触发时间: {0}秒",
                                                               proactiveTriggerTime);
}

// Refills and shuffles the day's lines when the stored date differs from the clock's. On the same
// date it returns at once, leaving the flag and the list alone, so it can be called on every
// round. The date is kept in the settings, so a restart on the same day is not taken for a new
// one.
void AnswerBookManager::CheckNewDayForProactive() {
    auto& settings = Host()->Settings();
    const QString today = Host()->Clock().Now().date().toString(QStringLiteral("yyyy-MM-dd"));
    if (settings.GetString(PROACTIVE_LAST_DATE_KEY) == today)
        return;
    hasTriggeredToday = false;
    remainingDialogsToday.clear();
    for (const ProactiveDialogConfig& group : proactiveDialogConfigs)
        remainingDialogsToday << group.dialogs;
    ShuffleRemainingDialogs();
    settings.SetString(PROACTIVE_LAST_DATE_KEY, today);
    settings.Save();
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("新的一天，主动对话已重置，剩余 %1 条对话")
                                            .arg(remainingDialogsToday.size());
}

// A Fisher-Yates shuffle from the end: with three lines, index 2 swaps with one of 0 to 2, then
// index 1 with 0 or 1. An empty list or a single line never enters the loop.
void AnswerBookManager::ShuffleRemainingDialogs() {
    for (qsizetype i = remainingDialogsToday.size() - 1; i >= 1; --i)
        remainingDialogsToday.swapItemsAt(i, qsizetype(Draw().Next(i + 1)));
}

Host::Sequence AnswerBookManager::ProactiveDialogCheckRoutine() {
    if (!enableProactiveDialog)
        co_return;
    do {
        // The wait comes first, so nothing is said straight after a start. As the check runs every
        // ten seconds, a line can come up to about that much later than the trigger time.
        co_await Host::RealSeconds{10};
        // Asked on every round, so that a session running past midnight gets its new day without a
        // restart.
        CheckNewDayForProactive();
        if (!hasTriggeredToday && RealNow() - lastUserInteractionTime >= proactiveTriggerTime)
            TryTriggerProactiveDialog();
    } while (enableProactiveDialog);
    // Cleared when the loop ends by itself, so the field does not go on naming a finished
    // sequence.
    idleSequence = 0;
}

void AnswerBookManager::TryTriggerProactiveDialog() {
    // With no lines left the day is marked as done, which keeps the routine from trying again
    // every ten seconds.
    if (remainingDialogsToday.isEmpty()) {
        qCInfo(lcApp).noquote() << PREFIX + "今日主动对话已全部触发完毕";
        hasTriggeredToday = true;
        return;
    }
    // Taken out of the list, so it cannot come twice before the next refill: of 5 lines, 4 remain,
    // and that is the number logged below.
    const QString line = remainingDialogsToday.takeAt(qsizetype(Draw().Next(remainingDialogsToday.size())));
    ShowProactiveDialog(line);
    // Set here rather than in the sequence, which shows the line a moment later.
    hasTriggeredToday = true;
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("主动对话已触发: \"%1\"，剩余 %2 条")
                                            .arg(line)
                                            .arg(remainingDialogsToday.size());
}

void AnswerBookManager::ShowProactiveDialog(const QString& dialogText) {
    if (!chatWindow)
        if (auto* found = DeepSeek::AnswerBookChat::Find(*Host()))
            chatWindow = dynamic_cast<QObject*>(found);
    if (Chat())
        StartSequence(ProactiveDialogSequence(dialogText));
    else
        qCWarning(lcApp).noquote() << PREFIX + "chatWindow为null，无法显示主动对话气泡";
}

// Holds its own copy of the text across the wait, and records the line only if the chat is still
// there to show it.
Host::Sequence AnswerBookManager::ProactiveDialogSequence(QString text) {
    co_await Host::RealSeconds{0.1};
    if (auto* chat = Chat()) {
        chat->AddMessageBubbleWithScrollDistance(text, false, 100);
        AddProactiveDialogBubble(text);
        qCInfo(lcApp).noquote() << PREFIX + "主动对话气泡已显示: " + Quoted(text);
    }
}

void AnswerBookManager::SetProactiveDialogEnabled(bool enabled) {
    // Set before the routine starts, because the routine reads it first and would end at once if
    // it were still false. The check for a running sequence keeps a second call from starting a
    // second routine beside the first.
    enableProactiveDialog = enabled;
    if (enabled && !IsRunning(idleSequence))
        idleSequence = StartSequence(ProactiveDialogCheckRoutine());
    else if (!enabled)
        StopSequence(idleSequence);
    qCInfo(lcApp).noquote() << PREFIX + "主动对话功能已" +
                                   (enabled ? QStringLiteral("启用") : QStringLiteral("禁用"));
}

// Looks at neither the idle time nor hasTriggeredToday, so repeated calls can go on until the
// day's lines run out.
void AnswerBookManager::TriggerProactiveDialogManually() {
    if (enableProactiveDialog)
        TryTriggerProactiveDialog();
    else
        qCWarning(lcApp).noquote() << PREFIX + "主动对话功能已禁用";
}

// Brings back the full list, lines already said included. The stored date is not touched, so the
// next day check leaves this list alone. If the user is still idle, the routine may speak at its
// next round.
void AnswerBookManager::ResetTodayProactiveDialog() {
    hasTriggeredToday = false;
    remainingDialogsToday.clear();
    for (const ProactiveDialogConfig& group : proactiveDialogConfigs)
        remainingDialogsToday << group.dialogs;
    ShuffleRemainingDialogs();
    qCInfo(lcApp).noquote()
        << PREFIX + QStringLiteral("今日主动对话已重置，剩余 %1 条").arg(remainingDialogsToday.size());
}

QString AnswerBookManager::GetProactiveDialogStatus() const {
    QStringList lines{QStringLiteral("=== 主动对话系统状态 ==="),
                      Platform::Text::Format(u"功能启用: {0}", enableProactiveDialog),
                      Platform::Text::Format(u"触发时间: {0}秒", proactiveTriggerTime),
                      Platform::Text::Format(u"距上次交互: {0:F0}秒", RealNow() - lastUserInteractionTime),
                      Platform::Text::Format(u"今日已触发: {0}", hasTriggeredToday),
                      QStringLiteral("今日剩余对话: %1条").arg(remainingDialogsToday.size())};
    // Listed only while a line may still come by itself today; the check for an empty list must
    // come first, since first() needs an element.
    if (!remainingDialogsToday.isEmpty() && !hasTriggeredToday)
        lines << QStringLiteral("待触发对话: ") + remainingDialogsToday.first();
    return lines.join(QLatin1Char('\n'));
}

} // namespace Backpack
