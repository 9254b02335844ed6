// Time unlocks, the unlock tooltip, first-equip lines and the companion page.
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/TooltipPlayer.h"
#include "wardrobe/CompanionManager.h"

namespace Backpack {

namespace {

const QString PREFIX = QStringLiteral("[CompanionManager] ");
const QString ALREADY_UNLOCKED = QStringLiteral("AlreadyUnlocked_");

} // namespace

// Builds the settings key from the button's number, so button 7 with the unlock prefix gives
// "AlreadyUnlocked_7". The stored flags belong to that number: renumbering a button detaches it
// from its flags, and two buttons with one number share them.
QString CompanionManager::FlagKey(const QString& prefix, const Ui::Button* button) {
    return prefix + QString::number(button->buttonId);
}

void CompanionManager::RefreshAllButtonStates() {
    CheckAllUnlockConditions();
    UpdateDurationDisplay();
}

void CompanionManager::CheckAllUnlockConditions() {
    for (UnlockCondition* c : std::as_const(unlockConditions))
        CheckUnlockCondition(c);
}

// Without a display name, the name comes from the button's object name with every "Button" and
// "Item" cut out, so "ItemHatButton" gives "Hat". The removal works on a returned copy and does
// not rename the object. That path needs a target button, which both callers check beforehand.
QString CompanionManager::ItemName(const UnlockCondition* c) const {
    if (!c->displayName.isEmpty())
        return c->displayName;
    return c->targetButton->objectName().remove(QStringLiteral("Button")).remove(QStringLiteral("Item"));
}

// Brings one condition's buttons in line with the accumulated time and announces the moment it
// changes from locked to unlocked.
void CompanionManager::CheckUnlockCondition(UnlockCondition* c) {
    if (!c || !c->targetButton)
        return;
    const int id = c->targetButton->buttonId;
    const bool unlocked = IsMinutesReached(c->requiredMinutes);
    // A number with no remembered state counts as locked. The new state is stored before the
    // announcement, so checks that see locked, locked, unlocked, unlocked run the branch below
    // once, at the third.
    const bool wasLocked = !lastUnlockStates.value(id, false);
    lastUnlockStates.insert(id, unlocked);
    // The lock button and the target are complementary: while the time is short only the lock
    // shows, afterwards only the target.
    if (c->lockButton)
        c->lockButton->SetActive(!unlocked);
    c->targetButton->SetActive(unlocked);
    c->targetButton->SetInteractable(unlocked);
    if (unlocked && wasLocked) {
        const QString name = ItemName(c);
        ShowUnlockTooltip(name);
        // Records the announcement so that CheckAndShowUnlockForNewItems does not repeat it when
        // the page is opened.
        Host()->Settings().SetInt(FlagKey(ALREADY_UNLOCKED, c->targetButton), 1);
        qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("✨ 刚刚解锁: %1, 当前时长: %2分钟")
                                                .arg(name)
                                                .arg(GetTotalDurationMinutes(), 0, 'f', 1);
    }
}

// Announces reached conditions by their stored flags, where CheckUnlockCondition goes by the
// states remembered in memory. The buttons themselves are not changed here, and the settings are
// saved once after the loop instead of once per item.
void CompanionManager::CheckAndShowUnlockForNewItems() {
    auto& settings = Host()->Settings();
    for (const UnlockCondition* c : std::as_const(unlockConditions)) {
        if (!c->targetButton || !IsMinutesReached(c->requiredMinutes) ||
            settings.GetInt(FlagKey(ALREADY_UNLOCKED, c->targetButton)) == 1)
            continue;
        settings.SetInt(FlagKey(ALREADY_UNLOCKED, c->targetButton), 1);
        ShowUnlockTooltip(ItemName(c));
        qCInfo(lcApp).noquote() << PREFIX + "显示新解锁物品Tooltip: " + ItemName(c);
    }
    settings.Save();
}

void CompanionManager::ShowUnlockTooltip(const QString& itemName) {
    qCInfo(lcApp).noquote() << PREFIX + "尝试显示解锁Tooltip: " + itemName;
    // A tooltip object without the player component is treated like no tooltip at all: it is
    // logged as not configured and nothing is shown.
    auto* player = unlockTooltip ? unlockTooltip->GetComponent<Ui::TooltipPlayer>() : nullptr;
    auto configured = [](bool set) { return set ? QStringLiteral("已配置") : QStringLiteral("未配置"); };
    qCInfo(lcApp).noquote() << PREFIX + "unlockTooltip: " + configured(player);
    qCInfo(lcApp).noquote() << PREFIX + "tooltipText: " + configured(tooltipText);
    if (!player || !tooltipText) {
        qCWarning(lcApp).noquote() << PREFIX + "解锁Tooltip未配置，无法显示";
        qCWarning(lcApp).noquote() << PREFIX + "unlockTooltip: " + configured(player);
        qCWarning(lcApp).noquote() << PREFIX + "tooltipText: " + configured(tooltipText);
        return;
    }
    // The one player of the tooltip: its resting place is taken once, and tooltips started
    // together play one after another, each rising 50 units as it fades in and 30 more as
    // it fades out, on real time.
    player->Show(QStringLiteral("已解锁【") + itemName + QStringLiteral("】"), tooltipDisplayDuration,
                 {tooltipFadeDuration, 50, 30, Ui::Ease::Linear});
}

// The first condition that targets the button decides. A button without a condition counts as
// unlocked, so items need an entry only when time should hold them back.
bool CompanionManager::IsButtonUnlocked(const Ui::Button* button) const {
    for (const UnlockCondition* c : unlockConditions)
        if (c->targetButton == button)
            return IsMinutesReached(c->requiredMinutes);
    return true;
}

void CompanionManager::AddUnlockCondition(UnlockCondition* condition) {
    if (!condition)
        return;
    unlockConditions.append(condition);
    // Forgetting the remembered state makes the check below treat the condition as newly seen: if
    // its time is already reached, it is announced at once.
    if (condition->targetButton)
        lastUnlockStates.remove(condition->targetButton->buttonId);
    CheckUnlockCondition(condition);
}

// Drops every condition for this button from the list but does not delete the condition objects.
// The button keeps whatever active state the last check gave it.
void CompanionManager::RemoveUnlockCondition(const Ui::Button* button) {
    unlockConditions.removeIf([button](const UnlockCondition* c) { return c->targetButton == button; });
}

// Clears only the stored flag. The state remembered in memory stays, so for a reached condition
// the next announcement comes from opening the page, not from the regular check. The first-equip
// flag has its own key and is not affected.
void CompanionManager::ResetUnlockState(const Ui::Button* button) {
    if (!button)
        return;
    Host()->Settings().DeleteKey(FlagKey(ALREADY_UNLOCKED, button));
    qCInfo(lcApp).noquote() << PREFIX + "已重置 " + button->objectName() + " 的解锁状态";
}

void CompanionManager::ResetAllUnlockStates() {
    for (const UnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton)
            Host()->Settings().DeleteKey(FlagKey(ALREADY_UNLOCKED, c->targetButton));
    qCInfo(lcApp).noquote() << PREFIX + "已重置所有解锁状态";
}

// The first-equip line has to pass four gates in order: the item's button has a condition, its
// time is reached, it has a text, and its flag is not yet 1. An item without a condition leaves
// silently, while the other refusals are logged.
void CompanionManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    const UnlockCondition* c = nullptr;
    for (const UnlockCondition* u : std::as_const(unlockConditions))
        if (u->targetButton == item->toggleButton) {
            c = u;
            break;
        }
    if (!c)
        return;
    const QString name = c->targetButton->objectName();
    if (!IsMinutesReached(c->requiredMinutes)) {
        qCInfo(lcApp).noquote() << PREFIX + "物品 " + name +
                                       " 未解锁（当前: " + FormatDuration(totalCompanionDuration) +
                                       ", 需要: " + FormatDuration(c->requiredMinutes * 60.0) +
                                       "），不显示首次穿戴气泡";
        return;
    }
    if (c->firstEquipBubbleText.isEmpty()) {
        qCInfo(lcApp).noquote() << PREFIX + "物品 " + name + " 的首次穿戴气泡文字为空，跳过气泡显示";
        return;
    }
    auto& settings = Host()->Settings();
    const QString key = FlagKey(FIRST_EQUIP_PREFIX, c->targetButton);
    if (settings.GetInt(key) == 1) {
        qCInfo(lcApp).noquote() << PREFIX + "物品 " + name + " 的首次穿戴气泡已显示过，跳过";
        return;
    }
    qCInfo(lcApp).noquote() << PREFIX + "物品 " + name + " 首次穿戴，显示气泡: " + c->firstEquipBubbleText;
    ShowFirstEquipBubble(c);
    settings.SetInt(key, 1);
}

void CompanionManager::ShowFirstEquipBubble(const UnlockCondition* c) {
    if (!chatWindow) {
        qCWarning(lcApp).noquote() << PREFIX + "ChatWindow 未配置！";
        return;
    }
    if (c->firstEquipBubbleText.isEmpty())
        return;
    chatWindow->AddMessageBubbleWithScrollDistance(c->firstEquipBubbleText, false, 120);
    qCInfo(lcApp).noquote() << PREFIX + "首次穿戴: " + c->firstEquipBubbleText;
}

void CompanionManager::InitializeUI() {
    if (auto* open = companionPage.openButton.data()) {
        // Clearing the listeners first keeps a second initialisation from opening or closing the
        // page twice per click.
        open->RemoveAllListeners();
        open->AddListener(this, [this] { OpenCompanionPanel(); });
    }
    if (auto* close = companionPage.closeButton.data()) {
        close->RemoveAllListeners();
        close->AddListener(this, [this] { CloseCompanionPanel(); });
    }
    if (companionPage.companionPanel)
        companionPage.companionPanel->SetActive(false);
    UpdateDurationDisplay();
    lastSaveTime = Now();
}

void CompanionManager::OpenCompanionPanel() {
    if (!companionPage.companionPanel || isCompanionPanelOpen)
        return;
    // The flag changes when the fade starts, not when it ends, so a toggle in the middle of a fade
    // reverses it.
    isCompanionPanelOpen = true;
    companionPage.companionPanel->SetActive(true);
    StopSequence(pageFade); // a fade the other way ends where it stands
    pageFade = StartSequence(PageFade(true));
    UpdateDurationDisplay();
    CheckAndShowUnlockForNewItems();
    qCInfo(lcApp).noquote() << PREFIX + "打开陪伴页面";
}

void CompanionManager::CloseCompanionPanel() {
    if (!companionPage.companionPanel || !isCompanionPanelOpen)
        return;
    isCompanionPanelOpen = false;
    // The running fade must stop first, or two sequences would write the alpha in turn. The panel
    // stays active here; PageFade hides it once it has faded out.
    StopSequence(pageFade);
    pageFade = StartSequence(PageFade(false));
}

void CompanionManager::ToggleCompanionPanel() {
    if (isCompanionPanelOpen)
        CloseCompanionPanel();
    else
        OpenCompanionPanel();
}

// Jumps to the end state. The running fade is stopped first because its next step would overwrite
// the values set here. Unlike OpenCompanionPanel, this neither refreshes the duration nor
// announces unlocks.
void CompanionManager::SetPanelImmediate(bool visible) {
    if (!companionGroup || !companionPage.companionPanel)
        return;
    StopSequence(pageFade);
    companionPage.companionPanel->SetActive(visible);
    companionGroup->Set(visible ? 1 : 0, visible, visible);
    isCompanionPanelOpen = visible;
}

Host::Sequence CompanionManager::PageFade(bool opening) {
    // The sequence is suspended between frames, and the panel may be destroyed meanwhile. The
    // guarded pointer then turns null, which the checks before hiding it rely on.
    QPointer<Host::SceneObject> panel = companionPage.companionPanel;
    if (!companionGroup) {
        qCWarning(lcApp).noquote() << PREFIX + "陪伴页面没有 GroupAlpha";
        if (!opening && panel)
            panel->SetActive(false);
        co_return;
    }
    const double start = companionGroup->Alpha();
    // Input follows the direction from the first step, so a closing page stops reacting before it
    // has faded out.
    companionGroup->SetInteractable(opening);
    double elapsed = 0;
    // A duration of zero or less skips the loop, which also avoids the division by it, and goes
    // straight to the final values.
    while (elapsed < fadeDuration) {
        const double t = std::clamp(elapsed / fadeDuration, 0.0, 1.0);
        // Starts from the current alpha so that a reversed fade does not jump. From 0.4, halfway
        // through, opening gives 0.4 + 0.6 * 0.5 = 0.7 and closing gives 0.4 * 0.5 = 0.2.
        companionGroup->SetAlpha(opening ? start + (1 - start) * t : start * (1 - t));
        co_await Host::Frames{1};
        elapsed += Host()->Clock().UnscaledDeltaTime();
    }
    // The loop ends without drawing its last step, so the exact end values are set here.
    companionGroup->Set(opening ? 1 : 0, opening, opening);
    if (!opening && panel)
        panel->SetActive(false);
    pageFade = 0;
}

} // namespace Backpack
