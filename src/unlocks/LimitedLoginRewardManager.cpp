/*
 * Grants date-bound rewards on the first check of a calendar day and keeps the item buttons in
 * step with the stored claims. Start schedules one delayed check, which compares today's date with
 * the stored login date, writes the new date and then walks the reward list. Two guards limit the
 * work: hasCheckedToday for this object's lifetime and the stored date across restarts. Claimed
 * flags, keyed by reward id, are what the buttons and the status text are built from.
 */
#include "unlocks/LimitedLoginRewardManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/UnlockKeys.h"
#include "unlocks/UnlockRules.h"

namespace Backpack {

namespace Keys = UnlockKeys;

LimitedLoginRewardManager::LimitedLoginRewardManager(QObject* parent)
    : UnlockManagerBase("LimitedLoginReward", parent) {}

// With autoCheckOnStart off nothing happens here, not even the button setup, until a caller runs
// one of the checks.
void LimitedLoginRewardManager::Start() {
    if (autoCheckOnStart)
        StartSequence(DelayedCheck());
}

Host::Sequence LimitedLoginRewardManager::DelayedCheck() {
    co_await Host::Seconds{checkDelay};
    CheckLimitedReward();
}

// The clock is read once, so the decision and the logged check lines describe the same moment.
bool LimitedLoginRewardManager::InWindow() const {
    const QDateTime now = Host()->Clock().Now();
    const bool inside = UnlockRules::InSpringFestivalWindow(now);
    qCInfo(lcApp).noquote() << Tag() + "===== 春节时段检测 =====";
    for (const QString& line : UnlockRules::SpringFestivalCheckLines(now))
        qCInfo(lcApp).noquote() << Tag() + line;
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("是否在春节时段内: %1").arg(inside);
    qCInfo(lcApp).noquote() << Tag() + "===== 检测结束 =====";
    return inside;
}

bool LimitedLoginRewardManager::IsValentine() const {
    const QDateTime now = Host()->Clock().Now();
    const bool valentine = UnlockRules::IsValentinesDay(now.date());
    qCInfo(lcApp).noquote() << Tag() + "===== 情人节检测 =====";
    qCInfo(lcApp).noquote() << Tag() + "当前系统时间: " + now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("当前日期: %1月%2日").arg(now.date().month()).arg(now.date().day());
    qCInfo(lcApp).noquote() << Tag() + QStringLiteral("是否情人节: %1").arg(valentine);
    qCInfo(lcApp).noquote() << Tag() + "===== 检测结束 =====";
    return valentine;
}

// Either date is enough, and a config with neither flag set is not available. The || stops early:
// for a reward with both flags inside the festival window, IsValentine is not called and its log
// block does not appear.
bool LimitedLoginRewardManager::IsRewardAvailable(const LimitedRewardConfig* c) const {
    return (c->chineseNewYearEnabled && InWindow()) || (c->valentineEnabled && IsValentine());
}

void LimitedLoginRewardManager::CheckLimitedReward() {
    // Set once a check has finished and cleared only by ManualCheck, so further calls on this
    // object end here.
    if (hasCheckedToday) {
        qCInfo(lcApp).noquote() << Tag() + "今日已检查过限定奖励";
        return;
    }
    const QString today = Host()->Clock().Now().date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString last = Store().GetString(Keys::LAST_LOGIN_DATE);
    qCInfo(lcApp).noquote() << Tag() + "Today: " + today + ", Last login: " + last;
    // A later start on the same day takes this path. It grants nothing, but the buttons still have
    // to be set from the stored claims because Start does not set them.
    if (last == today) {
        hasCheckedToday = true;
        qCInfo(lcApp).noquote() << Tag() + "Already logged in today, skipping check";
        UpdateAllButtons();
        return;
    }
    // An unreadable stored date only causes a warning. The comparison above is by text, so
    // whatever differs from today's date, an earlier or later day included, counts as a new day.
    if (!last.isEmpty() && !QDate::fromString(last, QStringLiteral("yyyy-MM-dd")).isValid())
        qCWarning(lcApp).noquote() << Tag() + "上次登录日期无法识别，按新的一天处理: " + last;
    // The date is saved before rewards are handed out, so from here on another check today, even
    // after a restart, stops at the comparison above.
    Store().SetString(Keys::LAST_LOGIN_DATE, today);
    Store().Save();
    // These two calls only feed the log; the loop below evaluates the dates again for each reward.
    qCInfo(lcApp).noquote()
        << Tag() + QStringLiteral("春节时段: %1, 情人节: %2").arg(InWindow()).arg(IsValentine());
    for (const LimitedRewardConfig* c : std::as_const(rewardConfigs)) {
        if (!c || !IsRewardAvailable(c))
            continue;
        // The claim has no date in it: a reward claimed in one year is skipped when its date comes
        // round again.
        if (IsFlagSet(Keys::LoginRewardClaimed(c->rewardId))) {
            qCInfo(lcApp).noquote() << Tag() + "奖励已领取: " + c->unlockItemName;
            continue;
        }
        qCInfo(lcApp).noquote() << Tag() + (c->chineseNewYearEnabled ? "春节" : "情人节") +
                                       "时段检测到限定奖励: " + c->unlockItemName;
        GiveReward(c);
    }
    // Covers the rows the loop skipped, such as rewards claimed earlier whose date is not today.
    UpdateAllButtons();
    hasCheckedToday = true;
}

// Stores the claim before touching the interface, so the UpdateAllButtons call that follows the
// loop reads this reward as unlocked.
void LimitedLoginRewardManager::GiveReward(const LimitedRewardConfig* c) {
    StoreInt(Keys::LoginRewardClaimed(c->rewardId), 1);
    SwitchButtons({c->lockButton}, {c->targetButton}, true);
    ShowUnlockTooltip(c->unlockItemName);
    qCInfo(lcApp).noquote() << Tag() + "Unlocked: " + c->unlockItemName;
}

void LimitedLoginRewardManager::UpdateAllButtons() const {
    qCInfo(lcApp).noquote() << Tag() + "===== 初始化按钮状态 =====";
    for (const LimitedRewardConfig* c : rewardConfigs) {
        if (!c)
            continue;
        const QString key = Keys::LoginRewardClaimed(c->rewardId);
        const bool unlocked = IsFlagSet(key);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("物品: %1, 已解锁: %2, Key: %3")
                                               .arg(c->unlockItemName)
                                               .arg(unlocked)
                                               .arg(key);
        SwitchButtons({c->lockButton}, {c->targetButton}, unlocked);
    }
    qCInfo(lcApp).noquote() << Tag() + "===== 初始化完成 =====";
}

// The && order matters: PlayTooltip runs only with a tooltip set. The warning appears both when
// none is set and when PlayTooltip returns false.
void LimitedLoginRewardManager::ShowUnlockTooltip(const QString& name) {
    if (!unlockTooltip || !PlayTooltip(unlockTooltip, QStringLiteral("新饰品已解锁: ") + name,
                                       tooltipDuration, tooltipFadeDuration, TooltipForm::B))
        qCWarning(lcApp).noquote() << Tag() + "UnlockTooltip is null!";
}

// Clears only the in-memory guard. If today's date is already stored, the check refreshes the
// buttons and grants nothing; ResetAllRewards removes that date.
void LimitedLoginRewardManager::ManualCheck() {
    hasCheckedToday = false;
    CheckLimitedReward();
}

// Deletes claims only for the ids now in the list. hasCheckedToday is left alone, so after a
// finished check, granting again in this session takes a ManualCheck call.
void LimitedLoginRewardManager::ResetAllRewards() {
    for (const LimitedRewardConfig* c : std::as_const(rewardConfigs))
        if (c)
            Store().DeleteKey(Keys::LoginRewardClaimed(c->rewardId));
    Store().DeleteKey(Keys::LAST_LOGIN_DATE);
    Store().Save();
    UpdateAllButtons();
    qCInfo(lcApp).noquote() << Tag() + "All rewards reset";
}

QString LimitedLoginRewardManager::GetRewardStatus() const {
    const QString last = Store().GetString(Keys::LAST_LOGIN_DATE);
    QStringList lines{
        QStringLiteral("=== Limited Login Reward Status ==="),
        QStringLiteral("Today: ") + Host()->Clock().Now().date().toString(QStringLiteral("yyyy-MM-dd")),
        QStringLiteral("Last login: ") + (last.isEmpty() ? QStringLiteral("Never") : last), QString()};
    for (const LimitedRewardConfig* c : rewardConfigs) {
        if (!c)
            continue;
        const QString kind = c->chineseNewYearEnabled && c->valentineEnabled ? QStringLiteral("春节/情人节")
                             : c->chineseNewYearEnabled                      ? QStringLiteral("春节")
                             : c->valentineEnabled                           ? QStringLiteral("情人节")
                                                                             : QStringLiteral("无限制");
        // The mark shows whether the reward was claimed, not whether its date holds today.
        lines << u'[' + kind + QStringLiteral("] ") + c->unlockItemName + QStringLiteral(": ") +
                     (IsFlagSet(Keys::LoginRewardClaimed(c->rewardId)) ? QStringLiteral("✓")
                                                                       : QStringLiteral("○"));
    }
    return lines.join(u'\n');
}

} // namespace Backpack
