/*
 * Opens items once enough memo tasks have been completed, by polling the memo list's completed
 * count. Start finds the list, loads the stored state and begins a loop that checks the rows only
 * when the count has changed. Rows are measured against totalCompletedTasks, the highest count
 * seen so far, so deleting finished tasks takes no progress away. Flags in the store and in
 * unlockStates are keyed by row index.
 */
#include "unlocks/MemoUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "unlocks/UnlockSources.h"

namespace Backpack {

namespace Keys = UnlockKeys;

MemoUnlockManager::MemoUnlockManager(QObject* parent)
    : UnlockManagerBase("MemoUnlockManager", parent) {}

MemoUnlockManager::~MemoUnlockManager() = default;

MemoCountView* MemoUnlockManager::Memos() const {
    return MemoCountOf(memoManager, memoView);
}

// Returns the number the list reports now, which can fall again. A missing list and a negative
// count both come out as 0, so callers cannot tell them from an empty list.
int MemoUnlockManager::CompletedCount() const {
    const MemoCountView* memos = Memos();
    if (!memos) {
        qCWarning(lcApp).noquote() << Tag() + "MemoManager not found!";
        return 0;
    }
    return std::max(0, memos->GetCompletedTaskCount());
}

void MemoUnlockManager::Start() {
    // A list that is already set is kept; the search runs only when there is none.
    if (!Memos())
        memoManager = FindMemoList(Host());
    Chat();
    // Must precede Poll, since it records the count that later polls compare against.
    LoadRows();
    StartSequence(Poll());
}

// Shows rows from their stored flags and opens none by itself; requirements are applied in
// CheckRow.
void MemoUnlockManager::LoadRows() {
    totalCompletedTasks = UnlockRules::ValidCount(Store().GetInt(Keys::MEMO_TOTAL_COMPLETED));
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("加载历史累计完成任务数: %1").arg(totalCompletedTasks);
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const MemoUnlockCondition* c = unlockConditions[i];
        const bool unlocked = IsFlagSet(Keys::MemoUnlock(i));
        unlockStates.insert(i, unlocked);
        SwitchButtons({c->lockButton}, {c->targetButton}, unlocked, true);
    }
    lastCompletedCount = CompletedCount();
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("当前已完成任务数: %1").arg(lastCompletedCount);
    RaiseMark(lastCompletedCount);
}

// Keeps a maximum, not a sum: with 7 stored, a count of 5 changes nothing and a count of 9 stores
// 9. Five tasks done and deleted, then three new ones, still leave 5.
void MemoUnlockManager::RaiseMark(int count) {
    if (totalCompletedTasks >= count)
        return;
    totalCompletedTasks = count;
    StoreInt(Keys::MEMO_TOTAL_COMPLETED, count);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("更新累计完成任务数: %1").arg(count);
}

Host::Sequence MemoUnlockManager::Poll() {
    for (;;) {
        // Waits before checking, so the first check comes one interval after the start. The
        // interval is read again each round, so a change applies from the next wait.
        co_await Host::Seconds{checkInterval};
        CheckAll();
    }
}

void MemoUnlockManager::CheckAll() {
    const int count = CompletedCount();
    // A fall in the count passes as a change too; an unchanged count leaves rows and progress
    // display untouched.
    if (count == lastCompletedCount)
        return;
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("已完成任务数变化: %1 -> %2").arg(lastCompletedCount).arg(count);
    // Updated before the loop because CheckRow takes the count from this field.
    lastCompletedCount = count;
    for (int i = 0; i < unlockConditions.size(); ++i)
        CheckRow(i);
    RefreshProgress();
}

void MemoUnlockManager::CheckRow(int i) {
    const MemoUnlockCondition* c = unlockConditions[i];
    if (!c || !c->targetButton)
        return;
    const int count = std::max(0, lastCompletedCount);
    RaiseMark(count);
    // Read before the insert below, so the tooltip appears only when the row goes from locked to
    // open.
    const bool wasUnlocked = unlockStates.value(i, false);
    const bool met = totalCompletedTasks >= c->requiredCompletedCount;
    // Written only while the flag is missing, which spares a store write on each later check.
    if (met && !IsFlagSet(Keys::MemoUnlock(i)))
        StoreInt(Keys::MemoUnlock(i), 1);
    if (met)
        unlockStates.insert(i, true);
    // The buttons follow the requirement, not the stored flag: if a requirement is raised from 5
    // to 10 while the total is 7, the item shows locked again.
    SwitchButtons({c->lockButton}, {c->targetButton}, met, true);
    // Also switches lock overlays found by name: for a target called Hat, siblings called Hat_Lock
    // are active while the requirement is unmet.
    if (QQuickItem* parent = c->targetButton->parentItem())
        for (QQuickItem* sibling : parent->childItems())
            if (sibling->objectName() == c->targetButton->objectName() + QStringLiteral("_Lock"))
                if (auto* object = qobject_cast<Host::SceneObject*>(sibling))
                    object->SetActive(!met);
    if (met && !wasUnlocked) {
        ShowUnlockTooltip(c->unlockItemName);
        qCInfo(lcApp).noquote()
            << Tag() + QStringLiteral("达成条件: %1 (完成%2个任务)").arg(c->unlockItemName).arg(count);
    }
}

void MemoUnlockManager::RefreshProgress() {
    const auto& cfg = progressDisplayConfig;
    if (!cfg.showProgressUI || (!cfg.progressText && !cfg.progressBarFill))
        return;
    int target = 0;
    const MemoUnlockCondition* first = nullptr;
    for (int i = 0; i < unlockConditions.size() && !first; ++i)
        if (!unlockStates.value(i, false))
            first = unlockConditions[i];
    // Aims at the first locked row. When there is none, or its requirement is 0, the last row's
    // requirement is shown instead.
    if (first && first->requiredCompletedCount != 0)
        target = first->requiredCompletedCount;
    else if (!unlockConditions.isEmpty())
        target = unlockConditions.last()->requiredCompletedCount;
    if (cfg.progressText)
        cfg.progressText->SetText(
            QStringLiteral("已完成: %1/%2 个任务").arg(totalCompletedTasks).arg(target));
    if (cfg.progressBarFill) {
        // A total of 4 against 10 fills 0.4. A total of 12 gives a ratio of 1.2: the fill is
        // clamped to 1, while the text still shows 12/10. A target below 1 gives 0 and avoids the
        // division.
        const float ratio = target >= 1 ? float(totalCompletedTasks) / float(target) : 0.0f;
        cfg.progressBarFill->SetAmount(std::clamp(ratio, 0.0f, 1.0f));
        if (ratio >= 1)
            cfg.progressBarFill->SetColor(cfg.completedColor);
    }
}

// PlayTooltip is tried only with a tooltip set; the warning covers a missing one and a false
// return alike.
void MemoUnlockManager::ShowUnlockTooltip(const QString& name) {
    qCInfo(lcApp).noquote() << Tag() + "显示Tooltip: " + name;
    if (!tooltipConfig.unlockTooltip ||
        !PlayTooltip(tooltipConfig.unlockTooltip, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                     tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration, TooltipForm::C))
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置！";
}

void MemoUnlockManager::AddUnlockCondition(MemoUnlockCondition* c) {
    if (!c)
        return;
    unlockConditions << c;
    // Registered as locked, so CheckRow announces the row at once if the total already meets it,
    // for example 8 against a requirement of 5.
    unlockStates.insert(int(unlockConditions.size()) - 1, false);
    CheckRow(int(unlockConditions.size()) - 1);
}

void MemoUnlockManager::RemoveUnlockCondition(int index) {
    if (index < 0 || index >= unlockConditions.size())
        return;
    unlockConditions.removeAt(index);
    // The cached states are keyed by index and rows after the removed one have moved up, so the
    // cache is rebuilt from the store.
    unlockStates.clear();
    LoadRows();
}

// Removes the row flags but not the stored total. With a total of 8, a row requiring 5 therefore
// opens again at the next check that gets past the unchanged-count test.
void MemoUnlockManager::ResetAll() {
    for (int i = 0; i < unlockConditions.size(); ++i)
        Store().DeleteKey(Keys::MemoUnlock(i));
    Store().Save();
    unlockStates.clear();
    LoadRows();
    qCInfo(lcApp).noquote() << Tag() + "已重置所有解锁状态";
}

void MemoUnlockManager::ForceCheck() {
    // CompletedCount does not go below 0, so -1 always differs from it and CheckAll cannot stop at
    // its unchanged-count test.
    lastCompletedCount = -1;
    CheckAll();
}

// Reports the loaded total and cached states without querying the memo list, so it is as recent as
// the last check.
QString MemoUnlockManager::GetUnlockStatus() const {
    QString out = QStringLiteral("=== Memo Unlock Status ===\n累计完成任务: %1\n\n").arg(totalCompletedTasks);
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const MemoUnlockCondition* c = unlockConditions[i];
        // The name and mark go in through one two-argument call, so a percent marker inside an
        // item name is not replaced by the mark.
        out += QStringLiteral("[%1/%2] %3 %4\n")
                   .arg(totalCompletedTasks)
                   .arg(c->requiredCompletedCount)
                   .arg(c->unlockItemName, unlockStates.value(i) ? QStringLiteral("✓") : QStringLiteral("○"));
    }
    return out;
}

} // namespace Backpack
