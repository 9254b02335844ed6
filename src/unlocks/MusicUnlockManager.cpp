/*
 * Polls the two white-noise channel indices and, for a row whose pair matches, stores a flag,
 * announces the series and switches its locks and targets. Update drives the polling once
 * StartDetection has set isRunning, while Start, ForceCheck and AddUnlockCondition reach the same
 * CheckRow without waiting for it. Awake puts pre-click listeners on the targets, and
 * OnInventoryItemEquipped uses what they recorded to skip items that were already on. Whether a
 * row is unlocked is read from the store at each check and not cached here, so a reset takes
 * effect without further bookkeeping.
 */
#include "unlocks/MusicUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "unlocks/UnlockSources.h"
#include "wardrobe/InventoryRecords.h"

namespace Backpack {

namespace Keys = UnlockKeys;

// Null entries are passed over, so targets {null, A, B} give A. The order of the list therefore
// matters: putting another button in front makes the row look up a different flag.
Ui::Button* MusicUnlockCondition::KeyButton() const {
    for (Ui::Button* b : targetButtons)
        if (b)
            return b;
    return nullptr;
}

MusicUnlockManager::MusicUnlockManager(QObject* parent)
    : UnlockManagerBase("MusicUnlockManager", parent) {}

MusicUnlockManager::~MusicUnlockManager() = default;

WhiteNoiseView* MusicUnlockManager::Player() const {
    return WhiteNoiseOf(musicPlayer, playerView);
}

void MusicUnlockManager::Awake() {
    // The search runs only when the configured player gives no view, so a player set in QML wins
    // over one found in the scene.
    if (!Player() && (musicPlayer = FindWhiteNoise(Host())))
        qCInfo(lcApp).noquote() << Tag() + "自动找到 MusicPlayer 组件";
    if (!chatWindow && Chat())
        qCInfo(lcApp).noquote() << Tag() + "自动找到 DeepSeekChatWindow 组件";
    auto& cfg = tooltipConfig;
    if (!cfg.unlockTooltip && (cfg.unlockTooltip = FindTooltipByName()))
        qCInfo(lcApp).noquote() << Tag() + "自动找到 Tooltip 对象: " + cfg.unlockTooltip->objectName();
    // Comes after the tooltip lookup, so that a tooltip just found by name has its label searched
    // for as well.
    if (!cfg.tooltipText && cfg.unlockTooltip &&
        (cfg.tooltipText = cfg.unlockTooltip->findChild<Ui::Label*>()))
        qCInfo(lcApp).noquote() << Tag() + "自动找到 TooltipText 组件: " + cfg.tooltipText->objectName();
    for (const MusicUnlockCondition* c : std::as_const(unlockConditions)) {
        bool any = false;
        for (Ui::Button* b : c->targetButtons)
            if (b) {
                // The id is what OnDestroy needs to take off this listener and no other. The
                // button is held in a QPointer because it may be destroyed before this manager.
                listened.push_back({b, AddPreClickListener(b)});
                any = true;
            }
        if (any)
            qCInfo(lcApp).noquote() << Tag() + "✓ 已为 " + c->unlockItemSeriesName + " 设置状态记录";
    }
    SubscribeEquipped();
}

void MusicUnlockManager::Start() {
    if (autoStartOnWake)
        StartDetection();
    auto set = [](bool on) { return on ? QStringLiteral("已配置 ✓") : QStringLiteral("未配置 ✗"); };
    qCInfo(lcApp).noquote() << Tag() + "配置状态:";
    qCInfo(lcApp).noquote() << "  - MusicPlayer: " + set(Player());
    qCInfo(lcApp).noquote() << "  - Tooltip: " + set(tooltipConfig.unlockTooltip);
    qCInfo(lcApp).noquote() << QStringLiteral("  - 解锁条件数量: %1").arg(unlockConditions.size());
    // Runs even with autoStartOnWake off, so rows unlocked in an earlier session show as open
    // without any polling. Without a player it returns before touching a button.
    CheckAllUnlockConditions();
}

void MusicUnlockManager::Update() {
    if (!isRunning)
        return;
    const double now = Host()->Clock().RealTime();
    // With an interval of 0.5 and a last check at 10.0, a frame at 10.4 returns and one at 10.5
    // checks. A missing player leaves lastCheckTime alone, so no interval is used up while there
    // is nothing to read.
    if (now - lastCheckTime < checkInterval || !Player())
        return;
    lastCheckTime = now;
    CheckAllUnlockConditions();
}

void MusicUnlockManager::OnDestroy() {
    StopDetection();
    // Only the listeners this rule added itself; the wardrobe's stay.
    for (const auto& [button, id] : listened)
        if (button)
            button->RemoveListener(id);
    listened.clear();
    UnlockManagerBase::OnDestroy();
}

void MusicUnlockManager::StartDetection() {
    if (isRunning)
        return;
    isRunning = true;
    qCInfo(lcApp).noquote() << Tag() + "开始检测音乐状态";
}

void MusicUnlockManager::StopDetection() {
    isRunning = false;
    qCInfo(lcApp).noquote() << Tag() + "停止检测音乐状态";
}

// A null row, or one without a set target, has no key and counts as locked.
bool MusicUnlockManager::IsRowUnlocked(const MusicUnlockCondition* c) const {
    const Ui::Button* key = c ? c->KeyButton() : nullptr;
    return key && IsFlagSet(Keys::MusicUnlock(key->buttonId));
}

void MusicUnlockManager::CheckAllUnlockConditions() {
    if (!Player())
        return;
    for (MusicUnlockCondition* c : std::as_const(unlockConditions))
        CheckRow(c);
}

void MusicUnlockManager::CheckRow(MusicUnlockCondition* c) {
    const Ui::Button* key = c ? c->KeyButton() : nullptr;
    if (!key)
        return;
    const WhiteNoiseView* player = Player();
    const int w1 = player ? player->white1Index() : 0, w2 = player ? player->white2Index() : 0;
    const bool met = UnlockRules::PairMatches(w1, w2, c->whiteNoise1Index, c->whiteNoise2Index,
                                              c->requireBothConditions, c->allowSwap);
    // Read before the write below, so that the tooltip appears only at the change from locked to
    // unlocked and not at each later match.
    const bool stored = IsRowUnlocked(c);
    if (met && !stored) {
        StoreInt(Keys::MusicUnlock(key->buttonId), 1); // saved at once, so a kill keeps it
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("✨ 音乐条件达成，解锁: %1 (共%2个饰品)")
                                               .arg(c->unlockItemSeriesName)
                                               .arg(c->targetButtons.size());
        ShowUnlockTooltip(c->unlockItemSeriesName);
    }
    // Once stored, a row stays open when other clips are selected: stored true and met false still
    // give true. The call is made at each check, which also brings the buttons back in line after
    // a reset.
    SwitchButtons(c->lockButtons, c->targetButtons, stored || met);
}

void MusicUnlockManager::ShowUnlockTooltip(const QString& name) {
    qCInfo(lcApp).noquote() << Tag() + "显示Tooltip: " + name;
    // An unset tooltip and a refused PlayTooltip end in the same warning. CheckRow has stored the
    // flag by then, so only the announcement is lost.
    if (!tooltipConfig.unlockTooltip ||
        !PlayTooltip(tooltipConfig.unlockTooltip, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                     tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration, TooltipForm::A))
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置！";
}

void MusicUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    const MusicUnlockCondition* row = nullptr;
    for (const MusicUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButtons.contains(item->toggleButton.data())) {
            // The first row holding the button wins; a button listed in two rows speaks with the
            // earlier one's line.
            row = c;
            break;
        }
    if (!row)
        return;
    if (!IsRowUnlocked(row)) {
        qCInfo(lcApp).noquote() << Tag() + "跳过：物品未解锁";
        return;
    }
    // True means the item was on before the click, so this is not a fresh equip. No record counts
    // as not worn, and the line is said.
    if (TakePreClick(item->toggleButton).value_or(false)) {
        qCInfo(lcApp).noquote() << Tag() + "跳过：之前已装备";
        return;
    }
    qCInfo(lcApp).noquote() << Tag() + "🎀 显示气泡: \"" + row->firstEquipBubbleText + u'"';
    if (!row->showFirstEquipBubble || row->firstEquipBubbleText.isEmpty())
        return;
    if (!Say(row->firstEquipBubbleText))
        qCCritical(lcApp).noquote() << Tag() + "✗ 未找到 DeepSeekChatWindow";
}

// Shared by both manual triggers. It tests neither the unlock flag nor showFirstEquipBubble, which
// is left to the caller, and c must not be null.
void MusicUnlockManager::SayManualLine(const MusicUnlockCondition* c) {
    qCInfo(lcApp).noquote() << Tag() + "ShowFirstEquipBubble 被调用";
    if (!chatWindow) {
        qCWarning(lcApp).noquote() << Tag() + "ChatWindow 未配置，无法显示首次穿戴气泡！";
        if (!Chat())
            return;
        qCInfo(lcApp).noquote() << Tag() + "自动找到 ChatWindow，重试显示气泡";
    }
    if (c->firstEquipBubbleText.isEmpty()) {
        qCInfo(lcApp).noquote() << Tag() + "首次穿戴气泡文字为空，跳过气泡显示: " + c->unlockItemSeriesName;
        return;
    }
    Say(c->firstEquipBubbleText);
    qCInfo(lcApp).noquote() << Tag() + "🎀 首次穿戴气泡: \"" + c->firstEquipBubbleText + "\" (" +
                                   c->unlockItemSeriesName + u')';
}

// Speaks once per key button: for button 12 the mark is "FirstEquipShown_12". The equip handler
// neither reads nor sets this mark, so lines said there don't use it up.
void MusicUnlockManager::TriggerFirstEquipBubble(MusicUnlockCondition* c) {
    const Ui::Button* key = c ? c->KeyButton() : nullptr;
    if (!key || !c->showFirstEquipBubble || IsFirstEquipBubbleShown(c))
        return;
    SayManualLine(c);
    StoreInt(FIRST_EQUIP_PREFIX + QString::number(key->buttonId), 1);
}

// Ignores the shown mark and leaves it unset, so it can be repeated. An index out of range does
// nothing.
void MusicUnlockManager::TriggerFirstEquipBubbleManual(int index) {
    if (index >= 0 && index < unlockConditions.size())
        SayManualLine(unlockConditions[index]);
}

bool MusicUnlockManager::IsFirstEquipBubbleShown(const MusicUnlockCondition* c) const {
    const Ui::Button* key = c ? c->KeyButton() : nullptr;
    return key && IsFlagSet(FIRST_EQUIP_PREFIX + QString::number(key->buttonId));
}

// Rows without a set target have no keys to delete. A row whose pair is still selected unlocks
// again, tooltip included, at the next check.
void MusicUnlockManager::ResetAllUnlockStates() {
    for (MusicUnlockCondition* c : std::as_const(unlockConditions))
        if (c->KeyButton()) {
            ResetUnlockState(c);
            ResetFirstEquipState(c);
        }
}

// Clears the line's mark along with the unlock, whereas ResetFirstEquipState leaves the unlock in
// place.
void MusicUnlockManager::ResetUnlockState(MusicUnlockCondition* c) {
    if (const Ui::Button* key = c ? c->KeyButton() : nullptr) {
        Store().DeleteKey(Keys::MusicUnlock(key->buttonId));
        Store().DeleteKey(FIRST_EQUIP_PREFIX + QString::number(key->buttonId));
        qCInfo(lcApp).noquote() << Tag() + "已重置 " + c->unlockItemSeriesName + " 的解锁状态";
    }
}

void MusicUnlockManager::ResetFirstEquipState(MusicUnlockCondition* c) {
    if (const Ui::Button* key = c ? c->KeyButton() : nullptr) {
        Store().DeleteKey(FIRST_EQUIP_PREFIX + QString::number(key->buttonId));
        qCInfo(lcApp).noquote() << Tag() + "已重置 " + c->unlockItemSeriesName + " 的首次穿戴状态";
    }
}

// A button that no row lists, or a null one, counts as unlocked because this rule has no say over
// it. The const_cast only fits the list's element type; the button is not changed.
bool MusicUnlockManager::IsButtonUnlocked(const Ui::Button* button) const {
    for (const MusicUnlockCondition* c : unlockConditions)
        if (button && c->targetButtons.contains(const_cast<Ui::Button*>(button)))
            return IsRowUnlocked(c);
    return true;
}

QString MusicUnlockManager::GetCurrentWhiteNoiseStatus() const {
    const WhiteNoiseView* p = Player();
    if (!p)
        return QStringLiteral("MusicPlayer 未连接");
    // Indices start at 0 and the text counts from 1, so index 0 reads as 第1首.
    return QStringLiteral("白噪音1: 第%1首, 白噪音2: 第%2首")
        .arg(p->white1Index() + 1)
        .arg(p->white2Index() + 1);
}

// Null is refused here because the loops over the rows use them without a test. The immediate
// check shows a row with a stored flag as open at once.
void MusicUnlockManager::AddUnlockCondition(MusicUnlockCondition* c) {
    if (!c)
        return;
    unlockConditions << c;
    CheckRow(c);
}

// Takes the row off the list without deleting the object or its flag. Flags hang on button
// numbers, not positions, so the rows behind it keep theirs.
void MusicUnlockManager::RemoveUnlockCondition(int index) {
    if (index >= 0 && index < unlockConditions.size())
        unlockConditions.removeAt(index);
}

} // namespace Backpack
