/*
 * Adds up focus time from a countdown timer, in total and per task key, and unlocks items once a
 * sum reaches what a row requires. Awake loads the stored sums, Start checks both kinds of row
 * once, and the Tracking sequence then wakes every 60 real seconds to credit new countdowns before
 * it checks the total-time rows. Sums are kept as doubles and written as floats when they change,
 * and again on pause and teardown. Whether a row was already unlocked is read from the store at
 * each check.
 */
#include "unlocks/PomodoroUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "unlocks/UnlockSources.h"
#include "wardrobe/InventoryRecords.h"
#include <cmath>

namespace Backpack {

namespace Keys = UnlockKeys;

// One keyword found anywhere in the name is enough, and case counts: "math" matches "math
// homework" but not "Math". Empty keywords are skipped because every string contains the empty
// one, which would make the row match all tasks.
bool PomodoroTaskUnlockCondition::Matches(const QString& name) const {
    if (!taskKeyword.isEmpty() && name.contains(taskKeyword))
        return true;
    return std::any_of(taskKeywords.begin(), taskKeywords.end(),
                       [&](const QString& k) { return !k.isEmpty() && name.contains(k); });
}

// Built from the keywords and the item name, so editing them can point the row at a different
// stored sum.
QString PomodoroTaskUnlockCondition::TaskKey() const {
    return Keys::PomodoroTaskTime(taskKeywords, taskKeyword, unlockItemName);
}

PomodoroUnlockManager::PomodoroUnlockManager(QObject* parent)
    : UnlockManagerBase("PomodoroUnlockManager", parent) {}

PomodoroUnlockManager::~PomodoroUnlockManager() = default;

QString PomodoroUnlockManager::FormatDuration(double seconds) {
    return UnlockRules::FormatDuration(seconds);
}

FocusTimerView* PomodoroUnlockManager::Timer() const {
    return FocusTimerOf(pomodoroTimer, timerView);
}

void PomodoroUnlockManager::Awake() {
    if (!Timer() && (pomodoroTimer = FindFocusTimer(Host())))
        qCInfo(lcApp).noquote() << Tag() + "自动找到 PomodoroTimer 组件";
    if (!chatWindow && Chat())
        qCInfo(lcApp).noquote() << Tag() + "自动找到 DeepSeekChatWindow 组件";
    if (Store().HasKey(Keys::POMODORO_TOTAL)) {
        const double stored = Store().GetFloat(Keys::POMODORO_TOTAL);
        // An infinite total would meet every requirement at once, and NaN would spoil each later
        // addition, so both are dropped along with negative values.
        if (std::isfinite(stored) && stored >= 0) {
            totalPomodoroSeconds = stored;
        } else {
            qCWarning(lcApp).noquote()
                << Tag() + QStringLiteral("存储的专注总时长无效，按 0 处理: %1").arg(stored);
            totalPomodoroSeconds = 0;
        }
    }
    taskTimedSeconds.clear();
    taskLastRecordedSeconds.clear();
    for (const PomodoroTaskUnlockCondition* c : std::as_const(taskUnlockConditions)) {
        const double stored = Store().GetFloat(c->TaskKey());
        taskTimedSeconds.insert(c->TaskKey(), std::isfinite(stored) && stored >= 0 ? stored : 0.0);
        // Zero means no countdown seen yet, so one already running at the first look is credited
        // as new.
        taskLastRecordedSeconds.insert(c->TaskKey(), 0);
    }
    for (int i = 0; i < unlockConditions.size(); ++i)
        lastUnlockStates.insert(i, false);
    for (int i = 0; i < taskUnlockConditions.size(); ++i)
        taskLastUnlockStates.insert(i, false);
    for (const PomodoroUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton) {
            AddPreClickListener(c->targetButton);
            qCInfo(lcApp).noquote() << Tag() + "✓ 已为 " + c->unlockItemName + " 设置状态记录";
        }
}

void PomodoroUnlockManager::Start() {
    SubscribeEquipped();
    if (autoStartOnWake)
        StartDetection();
    LogConfiguration();
    // One pass over both kinds, announced as one list so that neither hides the other.
    QStringList names;
    // Runs whatever autoStartOnWake says and before the first minute is up, because the checks
    // also set the buttons and so bring back earlier unlocks.
    for (int i = 0; i < unlockConditions.size(); ++i)
        if (CheckTimeRow(unlockConditions[i], i))
            names << unlockConditions[i]->unlockItemName;
    for (int i = 0; i < taskUnlockConditions.size(); ++i)
        if (CheckTaskRow(taskUnlockConditions[i], i))
            names << taskUnlockConditions[i]->unlockItemName;
    Announce(names);
}

void PomodoroUnlockManager::OnApplicationPause(bool paused) {
    // A paused application may be ended without further notice, so the sums are written now.
    // Resuming needs nothing.
    if (paused) {
        SaveTotal();
        SaveTaskTimes();
    }
}

void PomodoroUnlockManager::OnDestroy() {
    StopSequence(tracking);
    isRunning = false;
    // The sums are written only while there is still a host, and before the base class tears down.
    if (Host()) {
        SaveTotal();
        SaveTaskTimes();
    }
    UnlockManagerBase::OnDestroy();
}

void PomodoroUnlockManager::StartDetection() {
    if (isRunning)
        return;
    isRunning = true;
    // A sequence that is still alive is kept, so there are never two of them stepping the same
    // sums.
    if (!IsRunning(tracking))
        tracking = StartSequence(Tracking());
    qCInfo(lcApp).noquote() << Tag() + "开始检测";
}

void PomodoroUnlockManager::StopDetection() {
    if (!isRunning)
        return;
    isRunning = false;
    StopSequence(tracking);
    // Only the total is written here; TrackingStep has saved the task sums whenever they changed.
    SaveTotal();
    qCInfo(lcApp).noquote() << Tag() + "停止检测";
}

Host::Sequence PomodoroUnlockManager::Tracking() {
    while (isRunning) {
        // Waits before it looks, so nothing is credited in the first minute. The step comes before
        // the check, so a countdown credited now can unlock a row in the same round.
        co_await Host::RealSeconds{60};
        TrackingStep();
        CheckAllUnlockConditions();
    }
    // Clears the handle when the loop ends by itself, so it no longer names a finished sequence.
    tracking = 0;
}

void PomodoroUnlockManager::TrackingStep() {
    const FocusTimerView* timer = Timer();
    if (!timer)
        return;
    const double c = timer->currentTime();
    bool changed = false;
    // The remaining time only falls while a countdown runs and is 0 between countdowns, so
    // a rise is a countdown begun since the last look: it counts once, with its whole length.
    if (c > 0 && c > lastRecordedSeconds) {
        // The length is credited at the start of a countdown, not as it runs: with a set duration
        // of 1500 and a first look at 1480, the total grows by 1500 and a look at 1420 adds
        // nothing. Without a set duration the remaining time stands in for it.
        totalPomodoroSeconds += timer->setDuration() > 0 ? timer->setDuration() : c;
        changed = true;
    }
    // Recorded on falls too. The 0 between countdowns has to be stored, or a second countdown
    // first seen at 1470 would not rise above the earlier 1480.
    lastRecordedSeconds = c;
    if (timer->isRunning() && !taskUnlockConditions.isEmpty() && !timer->currentTask().isEmpty()) {
        // The copy shows whether any sum moved, so the store is not saved in minutes that credit
        // nothing.
        const auto before = taskTimedSeconds;
        TrackCurrentTask(timer->currentTask(), c);
        if (taskTimedSeconds != before)
            SaveTaskTimes();
    }
    if (changed)
        SaveTotal();
}

void PomodoroUnlockManager::TrackCurrentTask(const QString& taskName, double currentSeconds) {
    if (taskName.isEmpty())
        return;
    currentTaskKeyword = taskName;
    const FocusTimerView* timer = Timer();
    // Same fallback as for the total. Each matching key gets the full length; it is not split
    // between them.
    const double length = timer && timer->setDuration() > 0 ? timer->setDuration() : currentSeconds;
    for (const PomodoroTaskUnlockCondition* c : std::as_const(taskUnlockConditions)) {
        if (!c->Matches(taskName))
            continue;
        const QString key = c->TaskKey();
        const double last = taskLastRecordedSeconds.value(key, 0);
        if (currentSeconds > 0 && currentSeconds > last)
            taskTimedSeconds[key] += length;
        // Updated inside the loop, so two rows with the same key credit it once: the first raises
        // the mark to currentSeconds and the second no longer sees a rise.
        taskLastRecordedSeconds.insert(key, currentSeconds);
    }
}

bool PomodoroUnlockManager::CheckTimeRow(PomodoroUnlockCondition* c, int i) {
    if (!c || !c->targetButton)
        return false;
    const int hour = Host()->Clock().Now().time().hour();
    // The hour window limits only the moment of unlocking. Once the flag is stored the row stays
    // open at any hour.
    const bool met = totalPomodoroSeconds >= c->RequiredSeconds() &&
                     (!c->requireSpecificTimeWindow ||
                      UnlockRules::InHourWindow(hour, c->timeWindowStartHour, c->timeWindowEndHour));
    const QString key = Keys::PomodoroUnlock(c->targetButton->buttonId);
    const bool wasUnlocked = IsFlagSet(key);
    if (met && !wasUnlocked)
        StoreInt(key, 1);
    const bool shown = wasUnlocked || met;
    SwitchButtons({c->lockButton}, {c->targetButton}, shown);
    lastUnlockStates.insert(i, shown);
    // True only in the call that unlocks the row, which is what keeps callers from announcing it
    // again.
    return met && !wasUnlocked;
}

// Works like CheckTimeRow but on the sum of the row's task key and without an hour window. A key
// with no sum yet counts as 0.
bool PomodoroUnlockManager::CheckTaskRow(PomodoroTaskUnlockCondition* c, int i) {
    if (!c || !c->targetButton)
        return false;
    const bool met = taskTimedSeconds.value(c->TaskKey(), 0) >= c->RequiredSeconds();
    const QString key = Keys::PomodoroTaskUnlock(c->targetButton->buttonId);
    const bool wasUnlocked = IsFlagSet(key);
    if (met && !wasUnlocked)
        StoreInt(key, 1);
    SwitchButtons({c->lockButton}, {c->targetButton}, wasUnlocked || met);
    taskLastUnlockStates.insert(i, met);
    return met && !wasUnlocked;
}

void PomodoroUnlockManager::CheckAllUnlockConditions() {
    QStringList names;
    for (int i = 0; i < unlockConditions.size(); ++i)
        if (CheckTimeRow(unlockConditions[i], i))
            names << unlockConditions[i]->unlockItemName;
    // Announced after the loop, when each new unlock is already stored and shown. An empty list
    // shows nothing.
    Announce(names);
}

void PomodoroUnlockManager::CheckAllTaskUnlockConditions() {
    QStringList names;
    for (int i = 0; i < taskUnlockConditions.size(); ++i)
        if (CheckTaskRow(taskUnlockConditions[i], i))
            names << taskUnlockConditions[i]->unlockItemName;
    Announce(names);
}

void PomodoroUnlockManager::Announce(const QStringList& names) {
    for (const QString& name : names)
        ShowUnlockTooltip(name);
}

void PomodoroUnlockManager::ShowUnlockTooltip(const QString& name) {
    // A missing tooltip costs only the message, since the flag was stored before this call. The
    // success line is logged only when the tooltip was accepted.
    if (!tooltipConfig.unlockTooltip || !tooltipConfig.tooltipText ||
        !PlayTooltip(tooltipConfig.unlockTooltip, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                     tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration,
                     TooltipForm::D)) {
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置，无法显示！";
        return;
    }
    qCInfo(lcApp).noquote() << Tag() + "✨ 解锁: " + name +
                                   " (总计时: " + FormatDuration(totalPomodoroSeconds) + u')';
}

// A float holds whole seconds exactly up to 16,777,216, about 194 days. Adding up in double keeps
// the rounding of the stored value out of the running sum.
void PomodoroUnlockManager::SaveTotal() {
    StoreFloat(Keys::POMODORO_TOTAL, float(totalPomodoroSeconds));
}

void PomodoroUnlockManager::SaveTaskTimes() {
    // Rows without an entry in taskTimedSeconds are skipped, so their stored time is not
    // overwritten with 0. All values are set first and saved once.
    for (const PomodoroTaskUnlockCondition* c : std::as_const(taskUnlockConditions))
        if (taskTimedSeconds.contains(c->TaskKey()))
            Store().SetFloat(c->TaskKey(), float(taskTimedSeconds.value(c->TaskKey())));
    Store().Save();
}

void PomodoroUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    for (int i = 0; i < unlockConditions.size(); ++i) {
        PomodoroUnlockCondition* c = unlockConditions[i];
        if (c->targetButton != item->toggleButton)
            continue;
        // Checked again first, because the total or the hour may have met the row since the last
        // minute's check; the flag read below is then up to date.
        CheckTimeRow(c, i);
        SayEquipLine(c->targetButton, IsFlagSet(Keys::PomodoroUnlock(c->targetButton->buttonId)),
                     c->firstEquipBubbleText);
        // Only the first row with this button answers.
        return;
    }
}

} // namespace Backpack
