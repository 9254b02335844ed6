/*
 * Deletes stored unlock keys in three separate steps, each of which saves the store and reports
 * its count through the status text. The private Delete functions do the removal; the public
 * Cleanup functions around them set the status, log and, except for the click counts, have the
 * managers re-check their rows. The clean-all action runs the three in turn and joins their status
 * texts. The per-button step works only on `targetButtons`, so that list must be filled by the
 * scene, by AddButton or by RefreshButtonList beforehand.
 */
#include "unlocks/UnlockStateCleanupTool.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/MusicUnlockManager.h"
#include "unlocks/PomodoroUnlockManager.h"
#include "unlocks/UnlockKeys.h"
#include "wardrobe/CompanionManager.h"

namespace Backpack {

namespace {

const QString TAG = QStringLiteral("[UnlockStateCleanupTool] ");

// Drops null and repeated buttons, so a button named by several rows or managers is listed once.
void Append(QList<Ui::Button*>& list, Ui::Button* button) {
    if (button && !list.contains(button))
        list << button;
}

} // namespace

UnlockStateCleanupTool::UnlockStateCleanupTool(QObject* parent)
    : Host::Component(parent) {}

void UnlockStateCleanupTool::Start() {
    if (cleanupAllButton) {
        // Clears the button before hooking it up, so a click runs the cleanup once. Listeners that
        // other code added earlier are dropped as well.
        cleanupAllButton->RemoveAllListeners();
        cleanupAllButton->AddListener(this, [this] { CleanupAllUnlockData(); });
    }
    qCInfo(lcApp).noquote() << TAG + "解锁状态清理工具已初始化";
}

void UnlockStateCleanupTool::SetStatus(const QString& text) {
    statusMessage = text;
    Q_EMIT statusChanged();
}

// The result counts only keys that existed: with two of the three parts stored it returns 2,
// however many managers are reset below.
int UnlockStateCleanupTool::DeleteClickCounts() {
    auto& s = Host()->Settings();
    int count = 0;
    for (int part = 0; part < 3; ++part) {
        const QString key = UnlockKeys::ClickCount(part);
        if (s.HasKey(key)) {
            s.DeleteKey(key);
            ++count;
        }
    }
    // Deleting the keys does not reach the running managers, so each one is also set to 0 for the
    // three parts.
    for (ClickUnlockManager* clicks : Host()->FindObjectsOfType<ClickUnlockManager>())
        for (int part = 0; part < 3; ++part)
            clicks->SetClickCount(BodyPart(part), 0);
    s.Save();
    return count;
}

int UnlockStateCleanupTool::DeleteUnlockStates() {
    auto& s = Host()->Settings();
    int count = 0;
    // The list may hold null entries, which are skipped. A key already deleted for an earlier
    // button fails HasKey, so it is not counted twice.
    for (const Ui::Button* button : std::as_const(targetButtons)) {
        if (!button)
            continue;
        for (const QString& key : UnlockKeys::CleanupKeys(button->buttonId))
            if (s.HasKey(key)) {
                s.DeleteKey(key);
                ++count;
            }
        qCInfo(lcApp).noquote() << TAG + "已清理按钮 " + button->objectName() + " 的解锁状态";
    }
    s.Save();
    return count;
}

int UnlockStateCleanupTool::DeleteFirstEquipKeys() {
    auto& s = Host()->Settings();
    int count = 0;
    // Matches by prefix over the whole store, so it also reaches flags of buttons that are not in
    // `targetButtons`.
    const QStringList prefixes = UnlockKeys::FirstEquipSweepPrefixes();
    for (const QString& key : s.AllKeys())
        if (std::any_of(prefixes.begin(), prefixes.end(),
                        [&](const QString& p) { return key.startsWith(p); })) {
            s.DeleteKey(key);
            ++count;
        }
    s.Save();
    return count;
}

// Must run after the deletions, because the managers re-check against what the store then holds.
// Rows whose condition is still met can unlock again during this call.
void UnlockStateCleanupTool::RefreshManagers() {
    for (MusicUnlockManager* m : Host()->FindObjectsOfType<MusicUnlockManager>())
        m->RefreshAllButtonStates();
    for (PomodoroUnlockManager* m : Host()->FindObjectsOfType<PomodoroUnlockManager>())
        m->CheckAllUnlockConditions();
    for (ClickUnlockManager* m : Host()->FindObjectsOfType<ClickUnlockManager>())
        m->RefreshAllButtonStates();
    for (CompanionManager* m : Host()->FindObjectsOfType<CompanionManager>())
        m->RefreshAllButtonStates();
    qCInfo(lcApp).noquote() << TAG + "已通知所有解锁管理器刷新状态";
}

// Does not refresh the managers itself; within the clean-all action the later steps do that.
void UnlockStateCleanupTool::CleanupClickCounts() {
    const int n = DeleteClickCounts();
    SetStatus(QStringLiteral("已清理 %1 个点击次数记录").arg(n));
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("点击次数清理完成，共清理 %1 个键值").arg(n);
}

void UnlockStateCleanupTool::CleanupUnlockStates() {
    const int n = DeleteUnlockStates();
    SetStatus(QStringLiteral("已清理 %1 个键值").arg(n));
    RefreshManagers();
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("解锁状态清理完成，共清理 %1 个键值").arg(n);
}

void UnlockStateCleanupTool::CleanupFirstEquipBubbles() {
    const int n = DeleteFirstEquipKeys();
    SetStatus(QStringLiteral("已清理 %1 个气泡记录").arg(n));
    RefreshManagers();
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("首次穿戴气泡记录清理完成，共清理 %1 个键值").arg(n);
}

// The order affects the counts: first-equip flags removed with the listed buttons are gone before
// the last step, which then counts only the remaining ones.
void UnlockStateCleanupTool::CleanupAllUnlockData() {
    CleanupClickCounts();
    // Copied now because the next step overwrites `statusMessage`; the third text is read straight
    // from the member.
    const QString clicks = statusMessage;
    CleanupUnlockStates();
    const QString states = statusMessage;
    CleanupFirstEquipBubbles();
    // What the three steps did, in their own words (the companion time is never touched).
    const QString summary = clicks + QStringLiteral("，") + states + QStringLiteral("，") + statusMessage;
    SetStatus(summary);
    qCInfo(lcApp).noquote() << TAG + summary + QStringLiteral("（不包括陪伴时长）");
}

// Rebuilds the list from `unlockManagers` alone, so buttons added by hand are lost unless a
// manager's row names them. It deletes no stored key.
void UnlockStateCleanupTool::RefreshButtonList() {
    targetButtons.clear();
    // Objects of other types, and null entries, match none of the casts and are passed over. A new
    // kind of manager needs its own branch here.
    for (QObject* o : std::as_const(unlockManagers)) {
        if (auto* music = qobject_cast<MusicUnlockManager*>(o)) {
            for (const MusicUnlockCondition* c : music->Rows())
                Append(targetButtons, c->KeyButton());
        } else if (auto* focus = qobject_cast<PomodoroUnlockManager*>(o)) {
            for (const PomodoroUnlockCondition* c : focus->Rows())
                Append(targetButtons, c->targetButton);
        } else if (auto* clicks = qobject_cast<ClickUnlockManager*>(o)) {
            for (const ClickUnlockCondition* c : clicks->Rows())
                Append(targetButtons, c->targetButton);
        } else if (auto* companion = qobject_cast<CompanionManager*>(o)) {
            for (const UnlockCondition* c : companion->unlockConditionsList())
                Append(targetButtons, c->targetButton);
        }
    }
    SetStatus(QStringLiteral("已刷新按钮列表，共 %1 个按钮").arg(targetButtons.size()));
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("按钮列表已刷新，共 %1 个按钮").arg(targetButtons.size());
}

void UnlockStateCleanupTool::AddButton(Ui::Button* button) {
    Append(targetButtons, button);
}

// Takes out the first match; a button that is not listed changes nothing.
void UnlockStateCleanupTool::RemoveButton(Ui::Button* button) {
    targetButtons.removeOne(button);
}

} // namespace Backpack
