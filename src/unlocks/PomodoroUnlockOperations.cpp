// The focus-time rule's public operations: totals, resets, row edits, status texts and logs.
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/PomodoroUnlockManager.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "unlocks/UnlockSources.h"

namespace Backpack {

namespace Keys = UnlockKeys;

// Works on time rows that have a target button, since the stored keys are built from its buttonId.
// The focus total and the task rows keep their values.
void PomodoroUnlockManager::ResetAllUnlockStates() {
    for (const PomodoroUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton) {
            Store().DeleteKey(Keys::PomodoroUnlock(c->targetButton->buttonId));
            Store().DeleteKey(Keys::PomodoroFirstEquip(c->targetButton->buttonId));
            qCInfo(lcApp).noquote() << Tag() + "已重置 " + c->unlockItemName + " 的解锁状态和首次穿戴状态";
        }
}

// Clears the member and the stored key together, so a later SaveTotal does not bring the old sum
// back. Unlock flags already stored stay set.
void PomodoroUnlockManager::ResetTotalPomodoroTime() {
    totalPomodoroSeconds = 0;
    Store().DeleteKey(Keys::POMODORO_TOTAL);
    Store().Save();
    qCInfo(lcApp).noquote() << Tag() + "已重置总番茄钟计时数据";
}

// Takes hours but adds seconds: 1.5 becomes 5400. The total is saved before the rows are checked,
// and the log comes last so that it shows the new sum.
void PomodoroUnlockManager::AddPomodoroTime(double hours) {
    totalPomodoroSeconds += hours * 3600;
    SaveTotal();
    CheckAllUnlockConditions();
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("增加 %1 小时，总计时: %2").arg(hours).arg(GetTotalPomodoroTimeFormatted());
}

// Takes seconds, unlike AddPomodoroTime; the division by 60 is for the log, where 1500 reads as
// 25.0 minutes.
void PomodoroUnlockManager::RecordCompletedSession(double sessionSeconds) {
    totalPomodoroSeconds += sessionSeconds;
    SaveTotal();
    CheckAllUnlockConditions();
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("记录完成会话: %1分钟，总计时: %2")
                                           .arg(sessionSeconds / 60, 0, 'f', 1)
                                           .arg(GetTotalPomodoroTimeFormatted());
}

QString PomodoroUnlockManager::GetTotalPomodoroTimeFormatted() const {
    return FormatDuration(totalPomodoroSeconds);
}

QString PomodoroUnlockManager::GetCurrentStatus() const {
    return QStringLiteral("总计时: %1, 当前时间: %2")
        .arg(GetTotalPomodoroTimeFormatted(), Host()->Clock().Now().toString(QStringLiteral("HH:mm")));
}

// A null row gets the same text as a row without a window, so callers need not check first. The
// answer holds for the moment of the call and is not kept.
QString PomodoroUnlockManager::GetCurrentTimeWindowStatus(const PomodoroUnlockCondition* c) const {
    if (!c || !c->requireSpecificTimeWindow)
        return QStringLiteral("无时间段限制");
    // Just the hour is passed on, so 18:00 and 18:59 give the same result.
    const bool inside = UnlockRules::InHourWindow(Host()->Clock().Now().time().hour(), c->timeWindowStartHour,
                                                  c->timeWindowEndHour);
    return QStringLiteral("时间段: %1:00-%2:00 (%3)")
        .arg(c->timeWindowStartHour)
        .arg(c->timeWindowEndHour)
        .arg(inside ? QStringLiteral("✓ 在时段内") : QStringLiteral("✗ 不在时段内"));
}

// Reads the stored flag of the first time row that owns the button, not the focus total.
bool PomodoroUnlockManager::IsButtonUnlocked(const Ui::Button* button) const {
    for (const PomodoroUnlockCondition* c : unlockConditions)
        if (button && c->targetButton == button)
            return IsFlagSet(Keys::PomodoroUnlock(button->buttonId));
    // A null button, or one that belongs to no time row, counts as unlocked because nothing here
    // holds it back. Buttons of task rows also end up here.
    return true;
}

// Appends the row and checks it at once, so a row whose time is already reached need not wait for
// the next look. The list keeps the bare pointer and sets no parent, so the row must outlive its
// place in the list.
void PomodoroUnlockManager::AddUnlockCondition(PomodoroUnlockCondition* c) {
    if (!c)
        return;
    unlockConditions << c;
    const int i = int(unlockConditions.size()) - 1;
    // States are keyed by list position, so the entry for the new last index must exist before the
    // check gets that index.
    lastUnlockStates.insert(i, false);
    CheckTimeRow(c, i);
}

// Takes the row out of the list without deleting the object or its stored flags. An index outside
// the list is ignored.
void PomodoroUnlockManager::RemoveUnlockCondition(int index) {
    if (index < 0 || index >= unlockConditions.size())
        return;
    unlockConditions.removeAt(index);
    // Rows behind the removed one move down: taking out 1 of 0, 1, 2 leaves 0 and 1. The old
    // entries would then describe the wrong rows, so all are rebuilt as false.
    lastUnlockStates.clear();
    for (int i = 0; i < unlockConditions.size(); ++i)
        lastUnlockStates.insert(i, false);
}

void PomodoroUnlockManager::ClearUnlockConditions() {
    unlockConditions.clear();
    lastUnlockStates.clear();
}

void PomodoroUnlockManager::AddTaskUnlockCondition(PomodoroTaskUnlockCondition* c) {
    if (!c)
        return;
    taskUnlockConditions << c;
    const int i = int(taskUnlockConditions.size()) - 1;
    taskLastUnlockStates.insert(i, false);
    // Rows with the same TaskKey share one time. The stored value is read just when memory has
    // none, so time already counted in this run is not overwritten.
    if (!taskTimedSeconds.contains(c->TaskKey()))
        taskTimedSeconds.insert(c->TaskKey(), Store().GetFloat(c->TaskKey()));
    CheckTaskRow(c, i);
}

// Compares whole keywords, not parts of a task name as Matches does. The single keyword counts
// even when the list is set, and the first fitting row wins.
PomodoroTaskUnlockCondition* PomodoroUnlockManager::TaskRowFor(const QString& keyword) const {
    for (PomodoroTaskUnlockCondition* c : taskUnlockConditions)
        if (c->taskKeyword == keyword || c->taskKeywords.contains(keyword))
            return c;
    return nullptr;
}

// Gives seconds, and 0 both for an unknown keyword and for a row without recorded time.
double PomodoroUnlockManager::GetTaskTimedSeconds(const QString& keyword) const {
    const PomodoroTaskUnlockCondition* c = TaskRowFor(keyword);
    return c ? taskTimedSeconds.value(c->TaskKey(), 0) : 0;
}

// Adds to the task row's own time; the focus total does not change. A keyword that no row has is
// dropped without a log line.
void PomodoroUnlockManager::AddTaskTime(const QString& keyword, double hours) {
    const PomodoroTaskUnlockCondition* c = TaskRowFor(keyword);
    if (!c)
        return;
    // The subscript creates a zero entry when the key is new, so the first addition needs no
    // special case; 2 hours add 7200.
    taskTimedSeconds[c->TaskKey()] += hours * 3600;
    SaveTaskTimes();
    CheckAllTaskUnlockConditions();
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("为任务 '%1' 增加 %2 小时，计时: %3")
                                           .arg(keyword)
                                           .arg(hours)
                                           .arg(FormatDuration(taskTimedSeconds.value(c->TaskKey())));
}

// Resets each row that has the keyword, whereas TaskRowFor stops at the first.
void PomodoroUnlockManager::ResetTaskTimedData(const QString& keyword) {
    for (const PomodoroTaskUnlockCondition* c : std::as_const(taskUnlockConditions)) {
        if (c->taskKeyword != keyword && !c->taskKeywords.contains(keyword))
            continue;
        // Memory is set to zero along with deleting the key; otherwise GetTaskTimedSeconds would
        // still report the old time.
        taskTimedSeconds.insert(c->TaskKey(), 0);
        Store().DeleteKey(c->TaskKey());
        if (c->targetButton)
            Store().DeleteKey(Keys::PomodoroTaskUnlock(c->targetButton->buttonId));
        qCInfo(lcApp).noquote() << Tag() + "已重置任务 '" + keyword + "' 的计时数据";
    }
    // One save after the loop covers the deletions of all matching rows.
    Store().Save();
}

void PomodoroUnlockManager::LogConfiguration() const {
    auto set = [](bool on) { return on ? QStringLiteral("已配置 ✓") : QStringLiteral("未配置 ✗"); };
    qCInfo(lcApp).noquote() << Tag() + "配置状态:";
    qCInfo(lcApp).noquote() << "  - PomodoroTimer: " + set(Timer());
    qCInfo(lcApp).noquote() << "  - DeepSeekChatWindow: " + set(chatWindow);
    qCInfo(lcApp).noquote() << QStringLiteral("  - 解锁条件数量: %1").arg(unlockConditions.size());
    qCInfo(lcApp).noquote()
        << QStringLiteral("  - 任务关键词解锁条件数量: %1").arg(taskUnlockConditions.size());
    qCInfo(lcApp).noquote() << "  - 当前总计时: " + GetTotalPomodoroTimeFormatted();
    qCInfo(lcApp).noquote() << "  - Tooltip: " + set(tooltipConfig.unlockTooltip);
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const PomodoroUnlockCondition* c = unlockConditions[i];
        const QString window =
            c->requireSpecificTimeWindow
                ? QStringLiteral(" %1:00-%2:00").arg(c->timeWindowStartHour).arg(c->timeWindowEndHour)
                : QStringLiteral(" 无时间段限制");
        qCInfo(lcApp).noquote() << QStringLiteral("  番茄钟条件%1: 需要 %2小时%3分%4 -> %5")
                                       .arg(i + 1)
                                       .arg(c->requiredHours)
                                       .arg(c->requiredMinutes)
                                       .arg(window, c->unlockItemName);
    }
    for (int i = 0; i < taskUnlockConditions.size(); ++i) {
        const PomodoroTaskUnlockCondition* c = taskUnlockConditions[i];
        const double time = taskTimedSeconds.value(c->TaskKey(), 0);
        // Taken from the stored flag, so a row opened earlier still shows as done after its time
        // was reset through other means. A row without a button has no flag and shows its
        // progress.
        const bool done = c->targetButton && IsFlagSet(Keys::PomodoroTaskUnlock(c->targetButton->buttonId));
        const double required = c->RequiredSeconds();
        // 5400 of 10800 seconds gives 50.0%. A row that requires no time shows 0.0 instead of
        // dividing by zero, and the value is not capped at 100.
        const QString progress =
            done ? QStringLiteral("已解锁 ✓")
                 : QStringLiteral("进度:%1%").arg(required > 0 ? time / required * 100 : 0, 0, 'f', 1);
        // The progress text goes in with the last call because it can contain a percent sign,
        // which a later arg call would scan again.
        qCInfo(lcApp).noquote() << QStringLiteral("  任务条件%1: 任务[%2] 当前:%3/%4小时%5分 (%6) -> %7")
                                       .arg(i + 1)
                                       .arg(c->taskKeywords.isEmpty()
                                                ? c->taskKeyword
                                                : c->taskKeywords.join(QStringLiteral(", ")),
                                            FormatDuration(time))
                                       .arg(c->requiredHours)
                                       .arg(c->requiredMinutes)
                                       .arg(progress, c->unlockItemName);
    }
}

} // namespace Backpack
