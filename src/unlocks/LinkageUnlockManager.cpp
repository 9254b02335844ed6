/*
 * Opens an item when all its set prerequisite buttons have a stored unlock flag, found by probing
 * the store. Start loads each row's own flag into unlockStates and then checks the rows; later
 * checks come through ForceCheck or AddLinkageCondition. unlockStates remembers that a row was
 * opened once, which decides whether an unlock is announced, while the buttons follow the latest
 * check. Rows are identified by list index in both the store and unlockStates, so reordering the
 * list changes which flag belongs to which item.
 */
#include "unlocks/LinkageUnlockManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"

namespace Backpack {

namespace Keys = UnlockKeys;

LinkageUnlockManager::LinkageUnlockManager(QObject* parent)
    : UnlockManagerBase("LinkageUnlockManager", parent) {}

// LoadRows has to come first: it fills unlockStates, from which CheckRow tells a new unlock from
// an old one. Without it, items opened in an earlier run would be announced again at each start.
void LinkageUnlockManager::Start() {
    LoadRows();
    CheckAllRows();
}

void LinkageUnlockManager::ShowRow(const LinkageUnlockCondition* c, bool unlocked) const {
    SwitchButtons({c->lockButton, c->lockButton2}, {c->targetButton, c->targetButton2}, unlocked);
}

// Probes the store anew on each call, so the count can drop when a prerequisite is locked again.
// Unset entries are not counted.
int LinkageUnlockManager::FoundCount(const LinkageUnlockCondition* c) const {
    int found = 0;
    for (const Ui::Button* b : c->prerequisiteButtons)
        if (b && IsPrerequisiteUnlocked(b))
            ++found;
    return found;
}

// Names are matched to buttons by position. With one name and two buttons, position 0 gives the
// name and position 1 falls back to the second button's object name; an unset button gives an
// empty string.
QString LinkageUnlockManager::Label(const LinkageUnlockCondition* c, int position) const {
    if (position < c->prerequisiteNames.size())
        return c->prerequisiteNames[position];
    const Ui::Button* b = c->prerequisiteButtons.value(position);
    return b ? b->objectName() : QString();
}

void LinkageUnlockManager::LoadRows() {
    for (int i = 0; i < unlockConditions.size(); ++i) {
        // Shows the stored result without asking the prerequisites; CheckRow corrects the buttons
        // afterwards.
        const bool unlocked = IsFlagSet(Keys::LinkageUnlock(i));
        unlockStates.insert(i, unlocked);
        ShowRow(unlockConditions[i], unlocked);
    }
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("初始化完成，共 %1 个联动解锁条件").arg(unlockConditions.size());
    qCInfo(lcApp).noquote() << Tag() + "配置状态:";
    qCInfo(lcApp).noquote() << QStringLiteral("  - 联动解锁条件数量: %1").arg(unlockConditions.size());
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const LinkageUnlockCondition* c = unlockConditions[i];
        qCInfo(lcApp).noquote() << QStringLiteral("  条件%1: %2 [%3/%4] %5")
                                       .arg(i + 1)
                                       .arg(c->unlockItemName)
                                       .arg(FoundCount(c))
                                       .arg(c->prerequisiteButtons.size())
                                       .arg(unlockStates.value(i) ? "✓" : "○");
        QStringList parts;
        for (int p = 0; p < c->prerequisiteButtons.size(); ++p)
            parts << Label(c, p) + u':' + (IsPrerequisiteUnlocked(c->prerequisiteButtons[p]) ? "✓" : "✗");
        qCInfo(lcApp).noquote() << "         前置: " + parts.join(QStringLiteral(", "));
    }
}

void LinkageUnlockManager::CheckAllRows() {
    for (int i = 0; i < unlockConditions.size(); ++i)
        CheckRow(i);
    // Runs after all rows are checked, because it picks its row from the unlockStates that
    // CheckRow updates.
    RefreshProgress();
}

void LinkageUnlockManager::CheckRow(int i) {
    LinkageUnlockCondition* c = unlockConditions[i];
    // A row with no item button has nothing to open, so it is left without a stored flag.
    if (!c || (!c->targetButton && !c->targetButton2))
        return;
    const bool anySet = std::any_of(c->prerequisiteButtons.begin(), c->prerequisiteButtons.end(),
                                    [](const Ui::Button* b) { return b != nullptr; });
    if (!anySet) {
        // A list of only unset entries is no list: nothing to earn, so nothing unlocks.
        qCWarning(lcApp).noquote() << Tag() + "联动条件未配置前置按钮: " + c->unlockItemName;
        return;
    }
    // Read before the insert below overwrites it; it decides whether the unlock is announced.
    const bool earlier = unlockStates.value(i, false);
    // Starts true and unset entries are skipped, so without the anySet return above a row with no
    // set prerequisite would unlock at once.
    bool met = true;
    for (int p = 0; p < c->prerequisiteButtons.size(); ++p) {
        const Ui::Button* b = c->prerequisiteButtons[p];
        if (!b)
            continue;
        const bool found = IsPrerequisiteUnlocked(b);
        qCInfo(lcApp).noquote() << Tag() + "前置检查: " + Label(c, p) + " = " + (found ? "✓" : "✗");
        // The loop goes on after a miss, so the log shows the state of each set prerequisite.
        met = met && found;
    }
    // Only the buttons go back to locked. The stored flag and unlockStates stay set, which is why
    // a later reopening makes no announcement.
    if (!met) {
        ShowRow(c, false);
        return;
    }
    StoreInt(Keys::LinkageUnlock(i), 1);
    unlockStates.insert(i, true);
    ShowRow(c, true);
    if (earlier)
        return;
    // The spoken line is optional, while the tooltip below is requested for every first unlock.
    if (c->showUnlockBubble && !c->unlockBubbleText.isEmpty())
        Say(c->unlockBubbleText);
    ShowUnlockTooltip(c->unlockItemName);
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("✨ 联动解锁达成: %1 (已解锁 %2/%3 个前置饰品)")
                                           .arg(c->unlockItemName)
                                           .arg(FoundCount(c))
                                           .arg(c->prerequisiteButtons.size());
}

// Looks only at the button's buttonId, and the first key holding exactly 1 settles it; any other
// value counts as locked.
bool LinkageUnlockManager::IsPrerequisiteUnlocked(const Ui::Button* button) const {
    if (!button)
        return false;
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("检查按钮是否解锁: %1, instanceId=%2")
                                           .arg(button->objectName())
                                           .arg(button->buttonId);
    for (const QString& key : Keys::LinkageProbes(button->buttonId)) {
        const int value = Store().GetInt(key);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("检查键: %1, 值: %2").arg(key).arg(value);
        if (value == 1) {
            qCInfo(lcApp).noquote() << Tag() + "找到解锁状态: " + key;
            return true;
        }
    }
    qCInfo(lcApp).noquote() << Tag() + "按钮 " + button->objectName() + " 未解锁";
    return false;
}

void LinkageUnlockManager::RefreshProgress() {
    const auto& cfg = progressDisplayConfig;
    if (!cfg.showProgressUI || (!cfg.progressText && !cfg.progressBarFill))
        return;
    // Takes the first row in list order that has not been opened yet; the !row condition ends the
    // loop there.
    const LinkageUnlockCondition* row = nullptr;
    for (int i = 0; i < unlockConditions.size() && !row; ++i)
        if (!unlockStates.value(i, false))
            row = unlockConditions[i];
    int found = 0, total = 0;
    QString name;
    if (!row || row->prerequisiteButtons.isEmpty()) {
        if (!unlockConditions.isEmpty()) {
            // With all rows open, the last one is shown as complete without probing: three
            // prerequisites give 3/3 and a ratio of 1. With no rows at all the text reads 0/0.
            row = unlockConditions.last();
            found = total = int(row->prerequisiteButtons.size());
            name = row->unlockItemName;
        }
    } else {
        found = FoundCount(row), total = int(row->prerequisiteButtons.size()), name = row->unlockItemName;
    }
    // The casts keep the fraction, so 1 of 3 gives about 0.33 instead of 0, and the test on total
    // avoids dividing by zero.
    cfg.Show(QStringLiteral("%1: %2/%3").arg(name).arg(found).arg(total),
             total > 0 ? float(found) / float(total) : 0.0f);
}

void LinkageUnlockManager::ShowUnlockTooltip(const QString& name) {
    if (!unlockTooltip || !PlayTooltip(unlockTooltip, QStringLiteral("新饰品已解锁: ") + name,
                                       tooltipDuration, tooltipFadeDuration, TooltipForm::B))
        qCWarning(lcApp).noquote() << Tag() + "UnlockTooltip is null!";
}

// Deletes the flags before LoadRows reads them back, so the rows show locked. The prerequisites'
// own flags are untouched: a row that still meets them opens again, with its announcement, at the
// next ForceCheck or start.
void LinkageUnlockManager::ResetAll() {
    for (int i = 0; i < unlockConditions.size(); ++i)
        Store().DeleteKey(Keys::LinkageUnlock(i));
    Store().Save();
    unlockStates.clear();
    LoadRows();
    qCInfo(lcApp).noquote() << Tag() + "已重置所有联动解锁状态";
}

// Short form for items with a single button pair; the second target and lock are passed as null.
void LinkageUnlockManager::AddLinkageCondition(const QString& name, Ui::Button* target, Ui::Button* lock,
                                               const QList<Ui::Button*>& prerequisites,
                                               const QStringList& names, const QString& bubbleText) {
    AddLinkageCondition(name, target, nullptr, lock, nullptr, prerequisites, names, bubbleText);
}

void LinkageUnlockManager::AddLinkageCondition(const QString& name, Ui::Button* target, Ui::Button* target2,
                                               Ui::Button* lock, Ui::Button* lock2,
                                               const QList<Ui::Button*>& prerequisites,
                                               const QStringList& names, const QString& bubbleText) {
    // Parented to this manager, which therefore deletes it.
    auto* c = new LinkageUnlockCondition(this);
    c->unlockItemName = name;
    c->targetButton = target, c->targetButton2 = target2;
    c->lockButton = lock, c->lockButton2 = lock2;
    c->prerequisiteButtons = prerequisites;
    c->prerequisiteNames = names;
    c->unlockBubbleText = bubbleText;
    c->showUnlockBubble = !bubbleText.isEmpty();
    // The new row's index becomes part of its storage key, so rows added from code need the same
    // order in every run to find their flags.
    unlockConditions << c;
    CheckAllRows();
}

// The count is probed now while the mark comes from unlockStates, so a row opened earlier with one
// of two prerequisites locked again reads 1/2 with a ✓.
QString LinkageUnlockManager::GetUnlockStatus() const {
    QString out = QStringLiteral("=== Linkage Unlock Status ===\n");
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const LinkageUnlockCondition* c = unlockConditions[i];
        out += QStringLiteral("%1: %2/%3 %4\n")
                   .arg(c->unlockItemName)
                   .arg(FoundCount(c))
                   .arg(c->prerequisiteButtons.size())
                   .arg(unlockStates.value(i) ? "✓" : "○");
    }
    return out;
}

} // namespace Backpack
