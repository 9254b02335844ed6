/*
 * Keeps a list of rows, each tying a trigger button to a wardrobe item, and opens the item at the
 * first trigger click. The stored flag is the sole record of an unlock: clicks, queries, button
 * display and the equip line all read it through the same key. Start wires the triggers and shows
 * each row's stored state; an unlock then writes the flag, shows the tooltip and swaps the lock
 * for the target. Resets delete the keys and show the lock again.
 */
#include "unlocks/ClickAccessoryUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "wardrobe/InventoryRecords.h"

namespace Backpack {

ClickAccessoryUnlockManager::ClickAccessoryUnlockManager(QObject* parent)
    : UnlockManagerBase("ClickAccessoryUnlockManager", parent) {}

// The trigger's number wins over the target's: trigger 12 with target 40 gives
// "ClickAccessoryUnlock_12", and without a trigger the same row gives "ClickAccessoryUnlock_40".
// Setting or removing a trigger therefore changes which stored flag the row reads. Rows that share
// a trigger share one flag.
QString ClickAccessoryUnlockManager::Key(const AccessoryUnlockConfig* c) const {
    const Ui::Button* b = c->unlockTriggerButton ? c->unlockTriggerButton.data() : c->targetButton.data();
    return UNLOCK_PREFIX + QString::number(b ? b->buttonId : 0);
}

// Accepts null, which the lookup by name relies on. A row without a target counts as locked
// whatever is stored.
bool ClickAccessoryUnlockManager::IsUnlocked(const AccessoryUnlockConfig* c) const {
    return c && c->targetButton && IsFlagSet(Key(c));
}

void ClickAccessoryUnlockManager::ShowButtons(const AccessoryUnlockConfig* c) const {
    SwitchButtons({c->lockButton}, {c->targetButton}, IsUnlocked(c));
}

void ClickAccessoryUnlockManager::Awake() {
    Chat();
}

void ClickAccessoryUnlockManager::Start() {
    SubscribeEquipped();
    for (AccessoryUnlockConfig* c : std::as_const(accessoryUnlockConfigs)) {
        if (!c)
            continue;
        // The listener holds the row through a guarded pointer, because a row may be destroyed
        // while its trigger button lives on.
        if (c->unlockTriggerButton)
            c->unlockTriggerButton->AddListener(this, [this, c = QPointer(c)] {
                if (c)
                    OnTriggerClicked(c);
            });
        else
            qCWarning(lcApp).noquote() << Tag() + c->accessoryName + " 未配置解锁触发按钮！";
        // Done for rows without a trigger too, so their buttons still match the stored flag.
        ShowButtons(c);
    }
    LogStatus();
}

void ClickAccessoryUnlockManager::OnTriggerClicked(AccessoryUnlockConfig* c) {
    if (!c->targetButton)
        return;
    if (IsUnlocked(c)) {
        qCInfo(lcApp).noquote() << Tag() + c->accessoryName + " 已解锁，忽略点击";
        return;
    }
    // Must come before the unlock, which switches the target button and its lock.
    RecordPreClick(c->targetButton);
    UnlockAccessory(c);
    qCInfo(lcApp).noquote() << Tag() + "✓ 已为 " + c->accessoryName + " 绑定解锁触发按钮";
}

void ClickAccessoryUnlockManager::UnlockAccessory(const QString& name) {
    if (AccessoryUnlockConfig* c = ByName(name))
        UnlockAccessory(c);
    else
        qCWarning(lcApp).noquote() << Tag() + "未找到饰品配置: " + name;
}

// Safe to call again: once the flag is set, a further call logs and returns, with no second
// tooltip. The flag is stored before the tooltip and the buttons, so whatever reads it from then
// on sees the item as open.
void ClickAccessoryUnlockManager::UnlockAccessory(AccessoryUnlockConfig* c) {
    if (!c || !c->targetButton)
        return;
    if (IsUnlocked(c)) {
        qCInfo(lcApp).noquote() << Tag() + "饰品已解锁: " + c->accessoryName;
        return;
    }
    StoreInt(Key(c), 1);
    ShowUnlockTooltip(c->accessoryName);
    SwitchButtons({c->lockButton}, {c->targetButton}, true);
    qCInfo(lcApp).noquote() << Tag() + "✨ 解锁饰品: " + c->accessoryName;
}

void ClickAccessoryUnlockManager::ShowUnlockTooltip(const QString& name) {
    Host::SceneObject* card = tooltipConfig.unlockTooltip;
    // The warning covers both a missing card and a tooltip that PlayTooltip reports as not played.
    if (!card ||
        !PlayTooltip(card, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                     tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration, TooltipForm::A))
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置！";
}

// Finds the row whose target is the equipped item's toggle button; the first match wins, and items
// that belong to no row are passed over in silence.
void ClickAccessoryUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    AccessoryUnlockConfig* row = nullptr;
    for (AccessoryUnlockConfig* c : std::as_const(accessoryUnlockConfigs))
        if (c && c->targetButton == item->toggleButton) {
            row = c;
            break;
        }
    if (!row)
        return;
    SayEquipLine(row->targetButton, IsUnlocked(row), row->firstEquipBubbleText);
}

void ClickAccessoryUnlockManager::ResetAccessoryState(const QString& name) {
    if (AccessoryUnlockConfig* c = ByName(name))
        ResetAccessoryState(c);
}

void ClickAccessoryUnlockManager::ResetAccessoryState(AccessoryUnlockConfig* c) {
    if (!c || !c->targetButton)
        return;
    // The number is cut from the row's own key, so "ClickAccessoryUnlock_12" leads to
    // "FirstEquipShown_12" and both keys go together.
    const QString id = Key(c).mid(UNLOCK_PREFIX.size());
    DeleteKey(Key(c));
    DeleteKey(FIRST_EQUIP_PREFIX + id);
    Store().Save();
    SwitchButtons({c->lockButton}, {c->targetButton}, false);
    qCInfo(lcApp).noquote() << Tag() + "重置饰品状态: " + c->accessoryName;
}

void ClickAccessoryUnlockManager::ResetAllAccessories() {
    for (AccessoryUnlockConfig* c : std::as_const(accessoryUnlockConfigs))
        if (c && c->targetButton) {
            DeleteKey(Key(c));
            DeleteKey(FIRST_EQUIP_PREFIX + Key(c).mid(UNLOCK_PREFIX.size()));
        }
    // One save covers the deletions of all rows. The buttons are shown in a second pass, which
    // reads the flags again and so has to follow the deletions.
    Store().Save();
    for (AccessoryUnlockConfig* c : std::as_const(accessoryUnlockConfigs))
        if (c)
            ShowButtons(c);
    qCInfo(lcApp).noquote() << Tag() + "已重置所有饰品状态";
}

AccessoryUnlockConfig* ClickAccessoryUnlockManager::ByName(const QString& name) const {
    for (AccessoryUnlockConfig* c : accessoryUnlockConfigs)
        if (c && c->accessoryName == name)
            return c;
    return nullptr;
}

// An unknown name reaches IsUnlocked as null and gives false.
bool ClickAccessoryUnlockManager::IsAccessoryUnlockedByName(const QString& name) const {
    return IsUnlocked(ByName(name));
}

bool ClickAccessoryUnlockManager::IsAccessoryUnlockedByButton(const Ui::Button* button) const {
    for (const AccessoryUnlockConfig* c : accessoryUnlockConfigs)
        if (c && c->targetButton == button)
            return IsUnlocked(c);
    // A button that no row targets isn't gated here, so it counts as unlocked, the opposite of the
    // answer for an unknown name.
    return true;
}

QStringList ClickAccessoryUnlockManager::GetUnlockedAccessoryNames() const {
    QStringList out;
    for (const AccessoryUnlockConfig* c : accessoryUnlockConfigs)
        if (IsUnlocked(c))
            out << c->accessoryName;
    return out;
}

// The buttons follow the stored flag, so a row unlocked in an earlier run shows as open as soon as
// it is added.
void ClickAccessoryUnlockManager::AddAccessoryConfig(AccessoryUnlockConfig* c) {
    if (!c)
        return;
    accessoryUnlockConfigs << c;
    if (c->targetButton)
        ShowButtons(c);
}

// Removes every row of that name but leaves the stored flags, so a row added again with the same
// buttons is still unlocked.
void ClickAccessoryUnlockManager::RemoveAccessoryConfig(const QString& name) {
    accessoryUnlockConfigs.removeIf(
        [&](const AccessoryUnlockConfig* c) { return c && c->accessoryName == name; });
}

void ClickAccessoryUnlockManager::LogStatus() const {
    auto set = [](bool on) { return on ? QStringLiteral("已配置") : QStringLiteral("未配置"); };
    qCInfo(lcApp).noquote() << Tag() + "配置状态:";
    // The number includes null rows, which the listing below leaves out.
    qCInfo(lcApp).noquote() << QStringLiteral("  - 饰品配置数量: %1").arg(accessoryUnlockConfigs.size());
    qCInfo(lcApp).noquote() << "  - Tooltip: " + set(tooltipConfig.unlockTooltip);
    qCInfo(lcApp).noquote() << "  - ChatWindow: " + set(chatWindow);
    for (const AccessoryUnlockConfig* c : accessoryUnlockConfigs)
        if (c)
            qCInfo(lcApp).noquote() << "  饰品: " + c->accessoryName + (IsUnlocked(c) ? " ✓" : " ○") +
                                           " | 解锁按钮: " +
                                           (c->unlockTriggerButton ? QStringLiteral("已配置")
                                                                   : QStringLiteral("未配置 ✗"));
}

} // namespace Backpack
