/*
 * Builds the key strings under which unlock flags, counters and times are stored, without touching
 * the store itself. Keys come in two main shapes, with the product name in front or without it,
 * and the two helpers at the top make them. The lists near the end reuse the same builders, so
 * probing and cleanup follow a changed format. Values already stored under an old format would no
 * longer be found.
 */
#include "unlocks/UnlockKeys.h"
#include "service/ServiceKeys.h"

namespace Backpack::UnlockKeys {

namespace {

// KeywordUnlock(7) gives the product name followed by "_KeywordUnlock_7". The prefix must bring
// its own trailing underscore.
QString Product(const char* prefix, int id) {
    return QStringLiteral("%1_%2%3").arg(DeepSeek::ServiceKeys::PRODUCT_NAME, QLatin1String(prefix)).arg(id);
}
QString Plain(const char* prefix, int id) {
    return QLatin1String(prefix) + QString::number(id);
}

} // namespace

QString KeywordUnlock(int id) {
    return Product("KeywordUnlock_", id);
}
QString KeywordCount(int id) {
    return Product("KeywordCount_", id);
}
QString AccessoryUnlock(int id) {
    return Product("AccessoryUnlock_", id);
}
QString DialogCount(int id) {
    return Product("DialogCount_", id);
}
QString ClickAccessoryUnlock(int id) {
    return Plain("ClickAccessoryUnlock_", id);
}
QString ClickUnlock(int id) {
    return Plain("ClickUnlock_", id);
}
QString ClickCount(int part) {
    return Plain("ClickCount_", part);
}
QString FirstEquipShown(int id) {
    return Plain("FirstEquipShown_", id);
}
QString PomodoroUnlock(int id) {
    return Plain("PomodoroUnlock_", id);
}
QString PomodoroFirstEquip(int id) {
    return Plain("PomodoroFirstEquip_", id);
}
// Starts like the time keys, so button 7 gives "PomodoroTaskTime_Unlock_7".
QString PomodoroTaskUnlock(int id) {
    return QStringLiteral("%1Unlock_%2").arg(QStringLiteral("PomodoroTaskTime_")).arg(id);
}
// Keywords "a" and "b" with item "Hat" give "PomodoroTaskTime_a,b_Hat". Changing the keywords,
// their order or the item name therefore starts a new time.
QString PomodoroTaskTime(const QStringList& keywords, const QString& keyword, const QString& itemName) {
    const QString k = keywords.isEmpty() ? keyword : keywords.join(u',');
    return QStringLiteral("PomodoroTaskTime_") + k + u'_' + itemName;
}
// Keyed by row position, so reordering rows hands a stored flag to another row.
QString MemoUnlock(int row) {
    return Plain("MemoUnlock_", row);
}
QString MusicUnlock(int id) {
    return Plain("MusicUnlock_", id);
}
QString FirstOpenUnlock(int row) {
    return Plain("PomodoroFirstOpen_", row);
}
QString LoginRewardClaimed(const QString& rewardId) {
    return QStringLiteral("LimitedLoginReward_Claimed_") + rewardId;
}
QString LinkageUnlock(int row) {
    return Plain("LinkageUnlock_", row);
}

// Each of the four rules is probed in both shapes: first the one its own builder uses, then the
// other.
QStringList LinkageProbes(int id) {
    return {KeywordUnlock(id),
            ClickUnlock(id),
            MusicUnlock(id),
            PomodoroUnlock(id),
            Product("ClickUnlock_", id),
            Product("MusicUnlock_", id),
            Product("PomodoroUnlock_", id),
            Plain("KeywordUnlock_", id)};
}

QStringList CleanupKeys(int id) {
    return {MusicUnlock(id), PomodoroUnlock(id), ClickUnlock(id), Plain("CompanionFirstEquip_", id),
            Plain("FirstEquip_", id)};
}

QStringList FirstEquipSweepPrefixes() {
    return {QStringLiteral("FirstEquip_"), QStringLiteral("MusicFirstEquip_"),
            QStringLiteral("PomodoroFirstEquip_"), QStringLiteral("ClickFirstEquip_"),
            QStringLiteral("CompanionFirstEquip_")};
}

} // namespace Backpack::UnlockKeys
