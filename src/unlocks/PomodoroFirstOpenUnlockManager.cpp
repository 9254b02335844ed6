/*
 * Watches a panel's active flag and, at its first recorded opening, unlocks the rows that are
 * still locked. CheckPanel alone compares the flag with its previous value; the Poll sequence, a
 * delayed call after a click, ForceCheck and Start all lead to it. OnPanelOpened then updates the
 * store, unlockStates and the buttons together. Rows are keyed by their position in both the store
 * and unlockStates, so the order of unlockConditions is part of the saved data.
 */
#include "unlocks/PomodoroFirstOpenUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "wardrobe/InventoryRecords.h"

namespace Backpack {

namespace Keys = UnlockKeys;

PomodoroFirstOpenUnlockManager::PomodoroFirstOpenUnlockManager(QObject* parent)
    : UnlockManagerBase("PomodoroFirstOpenUnlock", parent) {}

// Changes the buttons only. Callers keep unlockStates and the store in step themselves.
void PomodoroFirstOpenUnlockManager::ShowRow(const PomodoroFirstOpenUnlockCondition* c, bool unlocked) const {
    SwitchButtons({c->lockButton}, {c->targetButton}, unlocked, true);
}

void PomodoroFirstOpenUnlockManager::Start() {
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const bool unlocked = IsFlagSet(Keys::FirstOpenUnlock(i));
        unlockStates.insert(i, unlocked);
        ShowRow(unlockConditions[i], unlocked);
    }
    // Must be read before the first CheckPanel: with the default false, a panel already open at
    // start would be taken for the first opening in every session.
    hasOpenedPomodoroBefore = IsFlagSet(Keys::FIRST_OPEN_HAS_OPENED);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("初始化完成，共 %1 个解锁条件，历史打开记录: %2")
                                           .arg(unlockConditions.size())
                                           .arg(hasOpenedPomodoroBefore ? "True" : "False");
    SubscribeEquipped();
    ListenTo(pomodoroOpenButton);
    if (autoCheckOnStart)
        StartDetection();
    LogConfigurationStatus();
    // Needed when autoCheckOnStart is off. previousPanelState starts false, so a panel that is
    // already active here counts as an opening.
    CheckPanel();
}

void PomodoroFirstOpenUnlockManager::ListenTo(Ui::Button* button) {
    // The 0.1 s wait gives the click time to switch the panel before its flag is read. CheckPanel
    // is called by name, so a rename has to change this string too.
    if (button)
        button->AddListener(this, [this] { Invoke("CheckPanel", 0.1); });
}

// Null is accepted: it clears the reference and adds no listener.
void PomodoroFirstOpenUnlockManager::SetPomodoroOpenButton(Ui::Button* button) {
    pomodoroOpenButton = button;
    ListenTo(button);
}

void PomodoroFirstOpenUnlockManager::OnDestroy() {
    StopDetection();
    UnlockManagerBase::OnDestroy();
}

void PomodoroFirstOpenUnlockManager::StartDetection() {
    // Stopping first keeps a single poll alive however often this is called; a repeated call
    // restarts it.
    StopSequence(poll);
    poll = StartSequence(Poll());
}

void PomodoroFirstOpenUnlockManager::StopDetection() {
    StopSequence(poll);
}

// Has no exit of its own and ends through StopSequence. checkInterval is read anew in each round,
// so a change applies from the next wait.
Host::Sequence PomodoroFirstOpenUnlockManager::Poll() {
    for (;;) {
        CheckPanel();
        co_await Host::Seconds{checkInterval};
    }
}

void PomodoroFirstOpenUnlockManager::CheckPanel() {
    if (!pomodoroPanel)
        return;
    const bool open = pomodoroPanel->IsActiveSelf();
    // Reacts to the rise, not the level: readings of false, true, true, false, true call
    // OnPanelOpened at the second and the fifth, and the fifth stops at hasOpenedPomodoroBefore.
    if (open && !previousPanelState)
        OnPanelOpened();
    previousPanelState = open;
}

void PomodoroFirstOpenUnlockManager::OnPanelOpened() {
    qCInfo(lcApp).noquote() << Tag() + "检测到番茄钟面板打开";
    if (hasOpenedPomodoroBefore) {
        qCInfo(lcApp).noquote() << Tag() + "番茄钟已不是首次打开，跳过解锁";
        return;
    }
    hasOpenedPomodoroBefore = true;
    StoreInt(Keys::FIRST_OPEN_HAS_OPENED, 1);
    qCInfo(lcApp).noquote() << Tag() + "首次打开番茄钟，执行解锁";
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const PomodoroFirstOpenUnlockCondition* c = unlockConditions[i];
        // Rows whose flag was already loaded as set keep it and show no second tooltip.
        if (unlockStates.value(i, false))
            continue;
        unlockStates.insert(i, true);
        StoreInt(Keys::FirstOpenUnlock(i), 1);
        ShowRow(c, true);
        // showUnlockTooltip only silences the message; the row is already unlocked and saved at
        // this point.
        if (c->showUnlockTooltip)
            ShowUnlockTooltip(c->unlockTooltipText);
        qCInfo(lcApp).noquote() << Tag() + "已解锁: " + c->unlockItemName;
    }
}

// Shows the row's text as it stands, without wrapping an item name. A missing tooltip or label is
// passed over silently.
void PomodoroFirstOpenUnlockManager::ShowUnlockTooltip(const QString& text) {
    if (!tooltipConfig.unlockTooltip || !tooltipConfig.tooltipText)
        return;
    PlayTooltip(tooltipConfig.unlockTooltip, text, tooltipConfig.tooltipDisplayDuration,
                tooltipConfig.tooltipFadeDuration, TooltipForm::C);
}

void PomodoroFirstOpenUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    // The loop goes on after a match, so rows sharing a button each say their line. The in-memory
    // state decides here, not the store.
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const PomodoroFirstOpenUnlockCondition* c = unlockConditions[i];
        if (!unlockStates.value(i, false) || c->targetButton != item->toggleButton || !c->showUnlockBubble ||
            c->firstEquipBubbleText.isEmpty())
            continue;
        if (!Say(c->firstEquipBubbleText, false)) {
            qCWarning(lcApp).noquote() << Tag() + "聊天窗口未配置，无法显示气泡";
            continue;
        }
        qCInfo(lcApp).noquote() << Tag() + "显示首次装备气泡: " + c->firstEquipBubbleText;
    }
}

// Writes zeros with SetInt and saves once at the end instead of once per row. previousPanelState
// is left alone, so a panel that is open during the reset must close and open again before it
// rewards.
void PomodoroFirstOpenUnlockManager::ResetAllUnlocks() {
    for (int i = 0; i < unlockConditions.size(); ++i) {
        Store().SetInt(Keys::FirstOpenUnlock(i), 0);
        unlockStates.insert(i, false);
        ShowRow(unlockConditions[i], false);
    }
    Store().SetInt(Keys::FIRST_OPEN_HAS_OPENED, 0);
    hasOpenedPomodoroBefore = false;
    Store().Save();
    qCInfo(lcApp).noquote() << Tag() + "已重置所有解锁状态";
}

void PomodoroFirstOpenUnlockManager::AddUnlockCondition(PomodoroFirstOpenUnlockCondition* c) {
    if (!c)
        return;
    unlockConditions << c;
    // The new row takes the last position: added to three rows it becomes 3 and shows whatever
    // flag is stored for 3.
    const int i = int(unlockConditions.size()) - 1;
    unlockStates.insert(i, IsFlagSet(Keys::FirstOpenUnlock(i)));
    ShowRow(c, unlockStates.value(i));
}

void PomodoroFirstOpenUnlockManager::RemoveUnlockCondition(int index) {
    if (index < 0 || index >= unlockConditions.size())
        return;
    unlockConditions.removeAt(index);
    unlockStates.remove(index);
}

// Redraws from unlockStates without reading the store; a row with no entry shows as locked.
void PomodoroFirstOpenUnlockManager::RefreshAllButtonStates() {
    for (int i = 0; i < unlockConditions.size(); ++i)
        ShowRow(unlockConditions[i], unlockStates.value(i, false));
}

void PomodoroFirstOpenUnlockManager::LogConfigurationStatus() const {
    qCInfo(lcApp).noquote() << "========== 番茄钟首次打开解锁配置 ==========";
    qCInfo(lcApp).noquote() << QStringLiteral("解锁条件数量: %1").arg(unlockConditions.size());
    qCInfo(lcApp).noquote() << "番茄钟面板: " +
                                   (pomodoroPanel ? pomodoroPanel->objectName() : QStringLiteral("未设置"));
    qCInfo(lcApp).noquote() << "聊天窗口: " +
                                   (chatWindow ? QStringLiteral("已设置") : QStringLiteral("未设置"));
    qCInfo(lcApp).noquote() << "Tooltip: " + (tooltipConfig.unlockTooltip
                                                  ? tooltipConfig.unlockTooltip->objectName()
                                                  : QStringLiteral("未设置"));
    // Name and state go into one arg call, which fills both places in a single pass, so an item
    // name containing "%3" is printed unchanged.
    for (int i = 0; i < unlockConditions.size(); ++i)
        qCInfo(lcApp).noquote() << QStringLiteral("  [%1] %2 - %3")
                                       .arg(i)
                                       .arg(unlockConditions[i]->unlockItemName,
                                            unlockStates.value(i) ? QStringLiteral("已解锁")
                                                                  : QStringLiteral("未解锁"));
    qCInfo(lcApp).noquote() << "=============================================";
}

} // namespace Backpack
