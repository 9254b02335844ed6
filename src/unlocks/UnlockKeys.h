#pragma once
#include <QString>
#include <QStringList>

/// The stored keys of the unlock rules. Every key is a fixed prefix followed by a button's
/// fixed number, a row's index or a reward's id, in decimal; these formats bind the rules to
/// each other (the linkage rule reads four of them) and to what earlier runs stored.
namespace Backpack::UnlockKeys {

// Keyword rule: product name + "_" + prefix + id.
QString KeywordUnlock(int buttonId);
QString KeywordCount(int buttonId);
QString AccessoryUnlock(int buttonId);
QString DialogCount(int buttonId);

// Click rules.
QString ClickAccessoryUnlock(int buttonId);
QString ClickUnlock(int buttonId);
QString ClickCount(int bodyPart);
inline const QString TOTAL_THREE_PARTS_COUNT = QStringLiteral("TotalThreePartsCount_");
inline const QString POMODORO_TOTAL_COUNT = QStringLiteral("PomodoroTotalCount_");
inline const QString POMODORO_CLICK_COUNT = QStringLiteral("PomodoroClickCount_");
QString FirstEquipShown(int buttonId);

// Focus-time rule.
inline const QString POMODORO_TOTAL = QStringLiteral("PomodoroTotalSeconds_Total");
QString PomodoroUnlock(int buttonId);
QString PomodoroFirstEquip(int buttonId);
QString PomodoroTaskUnlock(int buttonId);
/// A task row's time: its keywords (joined by "," when the list is set) and its item name.
QString PomodoroTaskTime(const QStringList& keywords, const QString& keyword, const QString& itemName);

// Memo, white-noise, first-open, login and linkage rules.
QString MemoUnlock(int rowIndex);
inline const QString MEMO_TOTAL_COMPLETED = QStringLiteral("MemoUnlock_TotalCompleted");
QString MusicUnlock(int buttonId);
QString FirstOpenUnlock(int rowIndex);
inline const QString FIRST_OPEN_HAS_OPENED = QStringLiteral("PomodoroFirstOpen_HasOpened");
inline const QString LAST_LOGIN_DATE = QStringLiteral("LimitedLoginReward_LastLoginDate");
QString LoginRewardClaimed(const QString& rewardId);
QString LinkageUnlock(int rowIndex);
/// The eight keys the linkage rule probes for a prerequisite, in probing order.
QStringList LinkageProbes(int buttonId);

/// The keys the reset tool deletes for one button, in order, and the prefixes it sweeps.
QStringList CleanupKeys(int buttonId);
QStringList FirstEquipSweepPrefixes();

} // namespace Backpack::UnlockKeys
