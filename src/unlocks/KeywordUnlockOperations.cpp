// The keyword rule's public operations: counts, manual unlocks, resets, row edits and logs.
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/KeywordUnlockManager.h"
#include "unlocks/UnlockKeys.h"

namespace Backpack {

namespace Keys = UnlockKeys;

// Returns 0 for a null or unknown button and also for a row that keeps no count, so 0 alone does
// not show that the row exists.
int KeywordUnlockManager::GetKeywordCount(const Ui::Button* button) const {
    const KeywordUnlockCondition* c = RowFor(button);
    return c ? keywordCounts.value(Keys::KeywordCount(c->targetButton->buttonId), 0) : 0;
}

// Adds to the count of each counting row with this button, stopping at the requirement. The date
// window is not consulted, so a window row can be opened this way on any day.
void KeywordUnlockManager::AddKeywordCount(const Ui::Button* button, int count) {
    for (KeywordUnlockCondition* c : std::as_const(unlockConditions)) {
        if (!button || c->targetButton != button || !Counts(c))
            continue;
        const QString key = Keys::KeywordCount(button->buttonId);
        // The sum is made in 64 bits because two large int values could overflow before the limit
        // applies. With a count of 4, an addition of 3 and a requirement of 5, the sum 7 is stored
        // as 5.
        const int value =
            int(std::min<qint64>(qint64(keywordCounts.value(key, 0)) + count, c->requiredCount));
        keywordCounts.insert(key, value);
        StoreInt(key, value);
        RefreshLabel(c);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("手动增加计数: %1 (%2/%3)")
                                               .arg(c->unlockItemName)
                                               .arg(value)
                                               .arg(c->requiredCount);
        // UnlockKeywordRow does not look at the current state, so this test keeps further
        // additions to an open item from showing the tooltip again.
        if (value >= c->requiredCount && !unlockedItems.contains(Keys::KeywordUnlock(button->buttonId)))
            UnlockKeywordRow(c);
    }
}

// Opens the row at once, whatever its count or date window, and leaves the count as it was. An
// open item can therefore still show a count below its requirement.
void KeywordUnlockManager::UnlockItemByButton(const Ui::Button* button) {
    if (KeywordUnlockCondition* c = RowFor(button))
        UnlockKeywordRow(c);
}

bool KeywordUnlockManager::IsAccessoryPrerequisiteItemUnlocked(const Ui::Button* button) const {
    const AccessoryPrerequisiteUnlockCondition* c = PrerequisiteRowFor(button);
    return c && unlockedAccessoryPrerequisiteItems.contains(Keys::AccessoryUnlock(c->targetButton->buttonId));
}

// Takes the target button of a prerequisite row, not the button of the item that has to be worn.
// Null or unknown buttons give 0.
int KeywordUnlockManager::GetAccessoryPrerequisiteDialogCount(const Ui::Button* button) const {
    const AccessoryPrerequisiteUnlockCondition* c = PrerequisiteRowFor(button);
    return c ? dialogCounts.value(Keys::DialogCount(c->targetButton->buttonId), 0) : 0;
}

// Tells whether the row's prerequisite is unlocked and worn, and logs the reason when it is
// missing or locked. The manual operations use it, while messages go through the checks in
// ProcessPrerequisiteRows.
bool KeywordUnlockManager::PrerequisiteTest(const AccessoryPrerequisiteUnlockCondition* c) const {
    if (!c->prerequisiteButton) {
        qCWarning(lcApp).noquote() << Tag() + "前置饰品按钮为空: " + c->unlockItemName;
        return false;
    }
    const auto* keywords = Host()->FindObjectOfType<KeywordUnlockManager>();
    if (keywords && !keywords->IsItemUnlocked(c->prerequisiteButton)) {
        qCInfo(lcApp).noquote() << Tag() + "前置饰品未解锁: " + c->prerequisiteItemName;
        return false;
    }
    return IsItemEquipped(c->prerequisiteButton);
}

// Here the button is the prerequisite item, not the row's target. The first row that names it
// decides, and a button that no row names gives false even if its item is worn.
bool KeywordUnlockManager::IsPrerequisiteAccessoryEquipped(const Ui::Button* button) const {
    for (const AccessoryPrerequisiteUnlockCondition* c : accessoryPrerequisiteConditions)
        if (button && c->prerequisiteButton == button)
            return PrerequisiteTest(c);
    return false;
}

// Adds to a row's message count by hand. The count is raised and saved whether or not the
// prerequisite is worn; only the unlock depends on that.
void KeywordUnlockManager::AddAccessoryPrerequisiteDialogCount(const Ui::Button* button, int count) {
    for (AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions)) {
        if (!button || c->targetButton != button)
            continue;
        const QString key = Keys::DialogCount(button->buttonId);
        // Summed in 64 bits and cut at the requirement, as in AddKeywordCount: 8 plus 5 with a
        // requirement of 10 is stored as 10.
        const int value =
            int(std::min<qint64>(qint64(dialogCounts.value(key, 0)) + count, c->requiredDialogCount));
        dialogCounts.insert(key, value);
        StoreInt(key, value);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("手动增加对话计数: %1 (%2/%3)")
                                               .arg(c->unlockItemName)
                                               .arg(value)
                                               .arg(c->requiredDialogCount);
        // A full count with the prerequisite not worn leaves the item locked. The next message
        // sent while it is unlocked and worn raises the count past the requirement and opens the
        // row in ProcessPrerequisiteRows.
        if (value >= c->requiredDialogCount && PrerequisiteTest(c) &&
            !unlockedAccessoryPrerequisiteItems.contains(Keys::AccessoryUnlock(button->buttonId)))
            UnlockPrerequisiteRow(c);
    }
}

// Skips both the count and the prerequisite test and opens the row directly; the stored count does
// not change.
void KeywordUnlockManager::UnlockAccessoryPrerequisiteItemByButton(const Ui::Button* button) {
    if (AccessoryPrerequisiteUnlockCondition* c = PrerequisiteRowFor(button))
        UnlockPrerequisiteRow(c);
}

// Locks every keyword row again and clears its count in the store and in memory. Prerequisite rows
// keep their own flags and counts, but those still locked stop counting while the keyword item
// they depend on is locked.
void KeywordUnlockManager::ResetAllUnlocks() {
    for (const KeywordUnlockCondition* c : std::as_const(unlockConditions)) {
        if (!c->targetButton)
            continue;
        const int id = c->targetButton->buttonId;
        Store().DeleteKey(Keys::KeywordUnlock(id));
        unlockedItems.remove(Keys::KeywordUnlock(id));
        if (Counts(c)) {
            Store().DeleteKey(Keys::KeywordCount(id));
            keywordCounts.remove(Keys::KeywordCount(id));
        }
        ShowRow(c, false);
    }
    // One save after the loop covers all the deleted keys.
    Store().Save();
    // The counts are gone from the hash by now, so each label refresh falls back to 0.
    for (const KeywordUnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton && Counts(c))
            RefreshLabel(c);
    qCInfo(lcApp).noquote() << Tag() + "已重置所有解锁状态和计数";
}

// Removes flag and count from both the store and memory for each row. Clearing only the store
// would leave the old sets in use until the next load, and the rows would still be treated as
// open.
void KeywordUnlockManager::ResetAllAccessoryPrerequisiteUnlocks() {
    for (const AccessoryPrerequisiteUnlockCondition* c : std::as_const(accessoryPrerequisiteConditions)) {
        if (!c->targetButton)
            continue;
        const int id = c->targetButton->buttonId;
        Store().DeleteKey(Keys::AccessoryUnlock(id));
        Store().DeleteKey(Keys::DialogCount(id));
        unlockedAccessoryPrerequisiteItems.remove(Keys::AccessoryUnlock(id));
        dialogCounts.remove(Keys::DialogCount(id));
        SwitchButtons({c->lockButton}, {c->targetButton}, false);
    }
    Store().Save();
    qCInfo(lcApp).noquote() << Tag() + "已重置所有饰品前置解锁状态和计数";
}

// Adds a keyword row at runtime. The manager becomes the parent of the new row and so deletes it
// with itself.
void KeywordUnlockManager::AddUnlockCondition(const QStringList& keywords, Ui::Button* targetButton,
                                              const QString& itemName, const QString& bubbleText,
                                              bool requireCount, int requiredCount) {
    auto* c = new KeywordUnlockCondition(this);
    c->keywords = keywords;
    c->targetButton = targetButton;
    c->unlockItemName = itemName;
    c->unlockBubbleText = bubbleText;
    c->requireCountEnabled = requireCount;
    c->requiredCount = requiredCount;
    unlockConditions << c;
    // Messages are matched against the map and not the list, so the new row's keywords have no
    // effect until it is rebuilt.
    BuildKeywordMap();
}

// Takes all rows with this button out of the list but does not delete the row objects, and leaves
// their saved flags and counts in place. A null button removes the rows that have no target.
void KeywordUnlockManager::RemoveUnlockCondition(const Ui::Button* button) {
    unlockConditions.removeIf(
        [button](const KeywordUnlockCondition* c) { return c->targetButton == button; });
    // The map still holds pointers to the removed rows; without the rebuild their keywords would
    // go on counting and opening items.
    BuildKeywordMap();
}

void KeywordUnlockManager::AddAccessoryPrerequisiteCondition(
    Ui::Button* targetButton, const QString& itemName, Ui::Button* prerequisiteButton,
    const QString& prerequisiteName, int requiredDialogCount, const QString& bubbleText, bool showBubble) {
    auto* c = new AccessoryPrerequisiteUnlockCondition(this);
    c->targetButton = targetButton;
    c->unlockItemName = itemName;
    c->prerequisiteButton = prerequisiteButton;
    c->prerequisiteItemName = prerequisiteName;
    c->requiredDialogCount = requiredDialogCount;
    c->unlockBubbleText = bubbleText;
    c->showUnlockBubble = showBubble;
    accessoryPrerequisiteConditions << c;
    // Reloading picks up any progress already saved under the new target's number and sets its
    // buttons to match.
    LoadPrerequisiteRows();
    for (const AccessoryPrerequisiteUnlockCondition* row : std::as_const(accessoryPrerequisiteConditions))
        AddPreClickListener(row->targetButton);
}

// No map has to be rebuilt here, because prerequisite rows are walked straight from the list on
// each message. Saved progress stays, so adding a row for the same button again resumes it.
void KeywordUnlockManager::RemoveAccessoryPrerequisiteCondition(const Ui::Button* targetButton) {
    accessoryPrerequisiteConditions.removeIf([targetButton](const AccessoryPrerequisiteUnlockCondition* c) {
        return c->targetButton == targetButton;
    });
}

// Start calls this once the state is loaded; an earlier call would show every row as locked. Rows
// without a target button are listed as locked too.
void KeywordUnlockManager::LogConfigurationStatus() const {
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("关键词解锁条件: %1 个").arg(unlockConditions.size());
    for (const KeywordUnlockCondition* c : unlockConditions) {
        const bool unlocked =
            c->targetButton && unlockedItems.contains(Keys::KeywordUnlock(c->targetButton->buttonId));
        qCInfo(lcApp).noquote() << "  " + c->unlockItemName + " [" + c->keywords.join(QStringLiteral(", ")) +
                                       "] " + (unlocked ? "✓" : "○");
    }
    LogAccessoryPrerequisiteConfigurationStatus();
}

void KeywordUnlockManager::LogAccessoryPrerequisiteConfigurationStatus() const {
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("饰品前置解锁条件: %1 个").arg(accessoryPrerequisiteConditions.size());
    // Each line reads target, prerequisite, then count and requirement. A missing target button or
    // an absent count both print 0.
    for (const AccessoryPrerequisiteUnlockCondition* c : accessoryPrerequisiteConditions)
        qCInfo(lcApp).noquote() << QStringLiteral("  %1 <- %2 (%3/%4)")
                                       .arg(c->unlockItemName, c->prerequisiteItemName)
                                       .arg(c->targetButton ? dialogCounts.value(Keys::DialogCount(
                                                                  c->targetButton->buttonId))
                                                            : 0)
                                       .arg(c->requiredDialogCount);
}

} // namespace Backpack
