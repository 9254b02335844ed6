/*
 * Turns sent chat messages into wardrobe unlocks and keeps buttons, progress label, tooltip and
 * bubbles in step with them. Awake builds the keyword map, subscribes to messages and loads saved
 * state; Start then shows that state, so it has to run second. A message goes through
 * OnUserMessageSent to the keyword rows and then to the prerequisite rows, where a row either
 * raises its count or opens through its unlock method. The sets and hashes in memory use the same
 * keys as the store and answer the runtime checks, so a change must reach both. Equipping an item
 * is a separate path that reads those sets and may say the row's line.
 */
#include "unlocks/KeywordUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"
#include "wardrobe/InventoryManager.h"

namespace Backpack {

namespace Keys = UnlockKeys;

KeywordUnlockManager::KeywordUnlockManager(QObject* parent)
    : UnlockManagerBase("KeywordUnlockManager", parent) {}

// A row with no keywords counts even when requireCountEnabled is off. Such a row reacts to every
// non-empty message, so without a count the first one would open it.
bool KeywordUnlockManager::Counts(const KeywordUnlockCondition* c) {
    return c->requireCountEnabled || c->keywords.isEmpty();
}

// Switches both button pairs of a row together. Only targetButton supplies the storage number and
// is matched by RowFor; targetButton2 just follows its state.
void KeywordUnlockManager::ShowRow(const KeywordUnlockCondition* c, bool unlocked) const {
    SwitchButtons({c->lockButton, c->lockButton2}, {c->targetButton, c->targetButton2}, unlocked);
}

void KeywordUnlockManager::Awake() {
    BuildKeywordMap();
    if (!chatWindow && Chat())
        qCInfo(lcApp).noquote() << Tag() + "自动找到 DeepSeekChatWindow 组件";
    AutoFindTooltip();
    // The handler captures this, so the token must be kept until OnDestroy can end the
    // subscription.
    messageToken = Host::StaticEvent<DeepSeek::UserMessageSent>().Subscribe(
        this, [this](const QString& message) { OnUserMessageSent(message); });
    LoadKeywordRows();
    LoadPrerequisiteRows();
    // The listeners note whether an item was worn before the click. OnInventoryItemEquipped reads
    // that note through TakePreClick to tell a fresh equip from a click on something already worn.
    for (const KeywordUnlockCondition* c : std::as_const(unlockConditions))
        AddPreClickListener(c->targetButton);
    for (const AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions))
        AddPreClickListener(c->targetButton);
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("初始化完成，共配置 %1 个关键词解锁条件").arg(unlockConditions.size());
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("饰品前置解锁共配置 %1 个条件").arg(accessoryPrerequisiteConditions.size());
}

void KeywordUnlockManager::Start() {
    SubscribeEquipped();
    // All rows share one progressText, so each refresh overwrites the one before and the last
    // counting row in the list is what stays visible.
    if (progressDisplayConfig.showProgressUI)
        for (const KeywordUnlockCondition* c : std::as_const(unlockConditions))
            if (c->targetButton && Counts(c))
                RefreshLabel(c);
    for (const AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions))
        if (c->targetButton) {
            // Reads the set that LoadPrerequisiteRows filled during Awake and not the store, so
            // the buttons shown here agree with the checks made later for each message.
            const bool unlocked =
                unlockedAccessoryPrerequisiteItems.contains(Keys::AccessoryUnlock(c->targetButton->buttonId));
            SwitchButtons({c->lockButton}, {c->targetButton}, unlocked);
            qCInfo(lcApp).noquote() << Tag() + c->unlockItemName + (unlocked ? " ✓" : " ○");
        }
    LogConfigurationStatus();
}

// Ends the message subscription before the base class tears down. The Host() test covers a host
// that is already gone, and clearing the token keeps a second call from unsubscribing again.
void KeywordUnlockManager::OnDestroy() {
    if (messageToken && Host())
        Host::StaticEvent<DeepSeek::UserMessageSent>().Unsubscribe(messageToken);
    messageToken = 0;
    UnlockManagerBase::OnDestroy();
}

// Rebuilds the map from lower-cased keyword to rows from scratch. It holds plain row pointers and
// copies of the keywords, so it has to be rebuilt whenever unlockConditions or a row's keywords
// change; otherwise messages are matched against the old set.
void KeywordUnlockManager::BuildKeywordMap() {
    keywordToConditionsMap.clear();
    for (KeywordUnlockCondition* c : std::as_const(unlockConditions))
        for (const QString& k : std::as_const(c->keywords)) {
            // Every string contains the empty string, so an empty keyword in the map would make
            // its row match all messages.
            if (k.isEmpty())
                continue;
            QList<KeywordUnlockCondition*>& rows = keywordToConditionsMap[k.toLower()];
            // Keywords that differ only in case, such as "Hi" and "hi", fall on one key, and the
            // row is listed there once.
            if (!rows.contains(c))
                rows << c;
        }
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("已构建关键词映射，共 %1 个唯一关键词").arg(keywordToConditionsMap.size());
}

void KeywordUnlockManager::AutoFindTooltip() {
    auto& cfg = tooltipConfig;
    if (!cfg.unlockTooltip)
        if ((cfg.unlockTooltip = FindTooltipByName()))
            qCInfo(lcApp).noquote() << Tag() + "自动找到 Tooltip 对象: " + cfg.unlockTooltip->objectName();
    // The label is searched among the tooltip's children, so the tooltip itself has to be settled
    // first. Values that are already configured are left as they are.
    if (!cfg.tooltipText && cfg.unlockTooltip)
        if ((cfg.tooltipText = cfg.unlockTooltip->findChild<Ui::Label*>()))
            qCInfo(lcApp).noquote() << Tag() + "自动找到 TooltipText 组件: " + cfg.tooltipText->objectName();
    auto state = [](const QObject* o) { return o ? o->objectName() + " ✓" : QStringLiteral("未配置 ✗"); };
    qCInfo(lcApp).noquote() << Tag() + "Tooltip配置状态:";
    qCInfo(lcApp).noquote() << "  - unlockTooltip: " + state(cfg.unlockTooltip);
    qCInfo(lcApp).noquote() << "  - tooltipText: " + state(cfg.tooltipText);
}

// Replaces the in-memory keyword state with what the store holds. Rows without a target button are
// skipped because the button's number is part of every key.
void KeywordUnlockManager::LoadKeywordRows() {
    unlockedItems.clear();
    keywordCounts.clear();
    for (const KeywordUnlockCondition* c : std::as_const(unlockConditions)) {
        if (!c->targetButton)
            continue;
        const int id = c->targetButton->buttonId;
        if (IsFlagSet(Keys::KeywordUnlock(id)))
            unlockedItems.insert(Keys::KeywordUnlock(id));
        // Rows that open on the first match keep no count, so they get no entry here and later
        // lookups fall back to 0.
        if (Counts(c))
            keywordCounts.insert(Keys::KeywordCount(id),
                                 UnlockRules::ValidCount(Store().GetInt(Keys::KeywordCount(id))));
        ShowRow(c, unlockedItems.contains(Keys::KeywordUnlock(id)));
    }
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("===== 已加载 %1 个已解锁状态 =====").arg(unlockedItems.size());
}

// Clears and reloads every prerequisite row. AddAccessoryPrerequisiteCondition calls it again at
// runtime, which keeps earlier progress because each count is stored as soon as it changes.
void KeywordUnlockManager::LoadPrerequisiteRows() {
    unlockedAccessoryPrerequisiteItems.clear();
    dialogCounts.clear();
    for (const AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions)) {
        if (!c->targetButton)
            continue;
        const int id = c->targetButton->buttonId;
        const bool unlocked = IsFlagSet(Keys::AccessoryUnlock(id));
        if (unlocked)
            unlockedAccessoryPrerequisiteItems.insert(Keys::AccessoryUnlock(id));
        dialogCounts.insert(Keys::DialogCount(id),
                            UnlockRules::ValidCount(Store().GetInt(Keys::DialogCount(id))));
        SwitchButtons({c->lockButton}, {c->targetButton}, unlocked);
    }
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("已加载 %1 个饰品前置解锁状态")
                                           .arg(unlockedAccessoryPrerequisiteItems.size());
}

// The order matters: keyword rows run before prerequisite rows, so an item opened by this message
// already passes the unlocked test for its dependent rows. If it is also worn, the same message
// counts for them.
void KeywordUnlockManager::OnUserMessageSent(const QString& message) {
    if (message.isEmpty())
        return;
    const QString lower = message.toLower();
    // Rows are gathered before any is processed, so one that matches through two keywords still
    // gets a single step. With "cat" and "fish" on one row, "Catfish" adds one to its count and
    // not two.
    QList<KeywordUnlockCondition*> collected;
    for (const auto& [keyword, rows] : keywordToConditionsMap)
        if (lower.contains(keyword))
            for (KeywordUnlockCondition* c : rows)
                if (!collected.contains(c))
                    collected << c;
    for (KeywordUnlockCondition* c : std::as_const(collected))
        ProcessKeywordRow(c);
    // Rows with an empty keyword list never enter the map, so they are handled here for each
    // non-empty message.
    for (KeywordUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton && c->keywords.isEmpty()) {
            if (!c->requireCountEnabled) {
                // The flag stays set, so the log line appears once per row, and the row goes on
                // counting even if keywords are added to it later.
                c->requireCountEnabled = true;
                qCInfo(lcApp).noquote() << Tag() + "自动启用次数要求 for " + c->unlockItemName;
            }
            ProcessKeywordRow(c);
        }
    ProcessPrerequisiteRows();
}

// Applies one matching message to a row. The unlocked test comes before the date test, so an open
// item never answers with its expiry line, and a message outside the window leaves the count
// unchanged.
void KeywordUnlockManager::ProcessKeywordRow(KeywordUnlockCondition* c) {
    if (!c->targetButton)
        return;
    const int id = c->targetButton->buttonId;
    if (unlockedItems.contains(Keys::KeywordUnlock(id))) {
        qCInfo(lcApp).noquote() << Tag() + "物品已解锁过，跳过: " + c->unlockItemName;
        return;
    }
    if (c->chineseNewYearEnabled && !IsInChineseNewYearPeriod(Host()->Clock().Now())) {
        qCInfo(lcApp).noquote() << Tag() + "不在限定日期范围内: " + c->unlockItemName;
        Say(c->expiredBubbleText);
        return;
    }
    if (!Counts(c))
        return UnlockKeywordRow(c);
    const QString key = Keys::KeywordCount(id);
    // With requiredCount 3 and a stored 2, the count becomes 3, is saved, shows on the label and
    // then opens the row. Saving before the comparison keeps progress that has not yet reached the
    // goal.
    const int count = UnlockRules::Increment(keywordCounts.value(key, 0));
    keywordCounts.insert(key, count);
    StoreInt(key, count);
    qCInfo(lcApp).noquote()
        << Tag() +
               QStringLiteral("计数增加: %1 (%2/%3)").arg(c->unlockItemName).arg(count).arg(c->requiredCount);
    RefreshLabel(c);
    if (count >= c->requiredCount)
        UnlockKeywordRow(c);
}

// Opens the row without checking its state, so callers must pass a row with a target button and
// decide themselves whether it is already open. A repeated call writes the same flag and shows the
// tooltip again.
void KeywordUnlockManager::UnlockKeywordRow(KeywordUnlockCondition* c) {
    const QString key = Keys::KeywordUnlock(c->targetButton->buttonId);
    StoreInt(key, 1);
    unlockedItems.insert(key);
    qCInfo(lcApp).noquote() << Tag() + "✓ 已解锁: " + c->unlockItemName;
    ShowRow(c, true);
    ShowUnlockTooltip(c->unlockItemName);
}

// Gives each locked prerequisite row one step for the current message if its prerequisite is both
// unlocked and worn. Message text plays no part here.
void KeywordUnlockManager::ProcessPrerequisiteRows() {
    if (accessoryPrerequisiteConditions.isEmpty()) {
        qCInfo(lcApp).noquote() << Tag() + "饰品前置解锁条件列表为空，跳过";
        return;
    }
    for (AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions)) {
        if (!c->targetButton)
            continue;
        const int id = c->targetButton->buttonId;
        if (unlockedAccessoryPrerequisiteItems.contains(Keys::AccessoryUnlock(id))) {
            qCInfo(lcApp).noquote() << Tag() + c->unlockItemName + " 已解锁，跳过";
            continue;
        }
        const auto* keywords = Host()->FindObjectOfType<KeywordUnlockManager>();
        // IsItemUnlocked searches keyword rows only, so an item opened by another prerequisite row
        // does not satisfy this test. A row without a prerequisite button stays false and never
        // counts.
        const bool unlocked =
            keywords && c->prerequisiteButton && keywords->IsItemUnlocked(c->prerequisiteButton);
        qCInfo(lcApp).noquote()
            << Tag() + QStringLiteral("前置饰品 %1 解锁状态: %2").arg(c->prerequisiteItemName).arg(unlocked);
        const bool worn = IsItemEquipped(c->prerequisiteButton);
        qCInfo(lcApp).noquote()
            << Tag() + QStringLiteral("前置饰品 %1 装备状态: %2").arg(c->prerequisiteItemName).arg(worn);
        // A message that fails either test is skipped, not held against the row: the count keeps
        // its value and goes on from there once the item is unlocked and worn.
        if (!unlocked || !worn) {
            qCInfo(lcApp).noquote() << Tag() + "条件未满足，跳过计数: " + c->unlockItemName;
            continue;
        }
        const QString key = Keys::DialogCount(id);
        const int count = UnlockRules::Increment(dialogCounts.value(key, 0));
        dialogCounts.insert(key, count);
        StoreInt(key, count);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("对话计数增加: %1 (%2/%3次)")
                                               .arg(c->unlockItemName)
                                               .arg(count)
                                               .arg(c->requiredDialogCount);
        if (count >= c->requiredDialogCount) {
            qCInfo(lcApp).noquote() << Tag() + "达到解锁条件！解锁: " + c->unlockItemName;
            UnlockPrerequisiteRow(c);
        }
    }
}

// The prerequisite counterpart of UnlockKeywordRow, with its own key and set. It too relies on the
// caller for a non-null target button.
void KeywordUnlockManager::UnlockPrerequisiteRow(AccessoryPrerequisiteUnlockCondition* c) {
    const QString key = Keys::AccessoryUnlock(c->targetButton->buttonId);
    StoreInt(key, 1);
    unlockedAccessoryPrerequisiteItems.insert(key);
    qCInfo(lcApp).noquote() << Tag() + "✓ 已解锁: " + c->unlockItemName + " (通过饰品前置解锁)";
    SwitchButtons({c->lockButton}, {c->targetButton}, true);
    ShowUnlockTooltip(c->unlockItemName);
}

// Without a tooltip object this only logs a warning; the unlock has already been saved by then. A
// missing text label does not stop the animation.
void KeywordUnlockManager::ShowUnlockTooltip(const QString& name) {
    if (!tooltipConfig.unlockTooltip) {
        qCWarning(lcApp).noquote() << Tag() + "Tooltip未配置！";
        return;
    }
    if (!tooltipConfig.tooltipText)
        qCWarning(lcApp).noquote() << Tag() + "tooltipText 未配置，Tooltip将只显示动画效果";
    PlayTooltip(tooltipConfig.unlockTooltip, QStringLiteral("已解锁【") + name + QStringLiteral("】"),
                tooltipConfig.tooltipDisplayDuration, tooltipConfig.tooltipFadeDuration, TooltipForm::A);
}

void KeywordUnlockManager::RefreshLabel(const KeywordUnlockCondition* c) {
    const auto& cfg = progressDisplayConfig;
    if (!cfg.showProgressUI || !cfg.progressText || !c->targetButton)
        return;
    const int count = keywordCounts.value(Keys::KeywordCount(c->targetButton->buttonId), 0);
    // Works on a copy, so the template keeps its placeholders for the next refresh. With
    // "{0}/{1}", a count of 2 and a requirement of 5, the label reads "2/5".
    QString text = cfg.progressTextTemplate;
    text.replace(QStringLiteral("{0}"), QString::number(count))
        .replace(QStringLiteral("{1}"), QString::number(c->requiredCount));
    cfg.progressText->SetText(text);
    if (count >= c->requiredCount)
        cfg.progressText->setColor(cfg.completedColor);
}

// The caller passes in the time, so the result and the logged check lines refer to the same
// moment. Either the festival window or Valentine's Day is enough.
bool KeywordUnlockManager::IsInChineseNewYearPeriod(const QDateTime& now) const {
    const bool inside = UnlockRules::InSpringFestivalWindow(now);
    const bool valentine = UnlockRules::IsValentinesDay(now.date());
    qCInfo(lcApp).noquote() << Tag() + "===== 春节时段检测 =====";
    for (const QString& line : UnlockRules::SpringFestivalCheckLines(now))
        qCInfo(lcApp).noquote() << Tag() + line;
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("是否情人节: %1").arg(valentine);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("是否在春节时段内: %1").arg(inside);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("最终结果: %1").arg(inside || valentine);
    qCInfo(lcApp).noquote() << Tag() + "===== 检测结束 =====";
    return inside || valentine;
}

// Says an item's line when it is newly put on. Keyword rows are looked up first, so a button
// listed in both kinds of row uses the keyword row's text and unlocked state.
void KeywordUnlockManager::OnInventoryItemEquipped(InventoryItem* item) {
    if (!item || !item->toggleButton)
        return;
    QString line;
    bool show = false, prerequisiteRow = false;
    if (const KeywordUnlockCondition* c = RowFor(item->toggleButton)) {
        if (!unlockedItems.contains(Keys::KeywordUnlock(c->targetButton->buttonId))) {
            qCInfo(lcApp).noquote() << Tag() + "跳过：物品未解锁";
            return;
        }
        line = c->unlockBubbleText, show = c->showUnlockBubble;
    } else if (const AccessoryPrerequisiteUnlockCondition* p = PrerequisiteRowFor(item->toggleButton)) {
        if (!unlockedAccessoryPrerequisiteItems.contains(Keys::AccessoryUnlock(p->targetButton->buttonId))) {
            qCInfo(lcApp).noquote() << Tag() + "跳过：饰品前置解锁物品未解锁";
            return;
        }
        line = p->unlockBubbleText, show = p->showUnlockBubble, prerequisiteRow = true;
    } else {
        return;
    }
    // No note from before the click counts as not worn, so an equip that did not come from a click
    // can still bring up the bubble.
    if (TakePreClick(item->toggleButton).value_or(false)) {
        qCInfo(lcApp).noquote() << Tag() + "跳过：之前已装备";
        return;
    }
    if (!show || line.isEmpty()) {
        const QString skip = prerequisiteRow
                                 ? QStringLiteral("跳过气泡显示(饰品前置): showUnlockBubble=%1, textEmpty=%2")
                                 : QStringLiteral("跳过气泡显示: showUnlockBubble=%1, textEmpty=%2");
        qCInfo(lcApp).noquote() << Tag() + skip.arg(show).arg(line.isEmpty());
        return;
    }
    if (!Say(line))
        qCCritical(lcApp).noquote() << Tag() + "✗ 未找到 DeepSeekChatWindow";
}

// Finds the first row with this target button. The null test keeps a null button from matching a
// row that has no target, so callers can use targetButton of a non-null result without checking
// it.
KeywordUnlockCondition* KeywordUnlockManager::RowFor(const Ui::Button* button) const {
    for (KeywordUnlockCondition* c : unlockConditions)
        if (button && c->targetButton == button)
            return c;
    return nullptr;
}

AccessoryPrerequisiteUnlockCondition*
KeywordUnlockManager::PrerequisiteRowFor(const Ui::Button* button) const {
    for (AccessoryPrerequisiteUnlockCondition* c : accessoryPrerequisiteConditions)
        if (button && c->targetButton == button)
            return c;
    return nullptr;
}

// Looks at keyword rows only and returns false for a null or unknown button. Items of prerequisite
// rows are answered by IsAccessoryPrerequisiteItemUnlocked.
bool KeywordUnlockManager::IsItemUnlocked(const Ui::Button* button) const {
    const KeywordUnlockCondition* c = RowFor(button);
    return c && unlockedItems.contains(Keys::KeywordUnlock(c->targetButton->buttonId));
}

} // namespace Backpack
