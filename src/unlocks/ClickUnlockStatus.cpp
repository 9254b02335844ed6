// The click rule's line tables, progress display, status texts, resets and row edits.
#include "host/Engine.h"
#include "platform/Log.h"
#include "unlocks/ClickUnlockManager.h"
#include "unlocks/UnlockKeys.h"

namespace Backpack {

namespace {

using Types = ClickUnlockTypes;
namespace Keys = UnlockKeys;

// Not clamped: 15 clicks of 10 give 1.5, so callers that need 0 to 1 must clamp. A threshold of
// zero or less gives 0, which avoids a division by zero.
float Ratio(int count, int required) {
    return required <= 0 ? 0.0f : float(count) / float(required);
}

} // namespace

// Gives each of the three parts at least one table with lines. An empty list gets all three
// defaults; otherwise only parts without lines are filled in, and tables set by the scene stay as
// they are.
void ClickUnlockManager::RepairBubbleTables() {
    // A table with no lines counts as missing, and null entries in the list are passed over.
    auto hasLines = [this](int part) {
        for (const BodyPartClickBubbleConfig* t : std::as_const(bodyPartClickBubbles))
            if (t && t->bodyPartType == part && !t->clickBubbles.isEmpty())
                return true;
        return false;
    };
    if (bodyPartClickBubbles.isEmpty()) {
        qCInfo(lcApp).noquote() << Tag() + "检测到气泡配置为空，初始化默认配置...";
        for (int part = 0; part < 3; ++part)
            bodyPartClickBubbles << DefaultBubbles(part, this);
        qCInfo(lcApp).noquote() << Tag() + QStringLiteral("已初始化 %1 个部位的气泡配置").arg(3);
        return;
    }
    QList<int> missing;
    for (int part = 0; part < 3; ++part)
        if (!hasLines(part)) {
            qCWarning(lcApp).noquote() << Tag() + "部位 " + PartName(part) + " 缺少气泡配置，将补充默认值";
            missing << part;
        }
    for (int part : missing)
        bodyPartClickBubbles << DefaultBubbles(part, this);
}

// Shows the first row that follows the given rule, since all rows share one label and bar. The
// part matters only for NormalOnly and Always, which count per part; for the other rules it is
// ignored, so callers may leave it at its default.
void ClickUnlockManager::RefreshProgress(UnlockMode mode, BodyPart part) {
    const auto& cfg = progressDisplayConfig;
    if (!cfg.showProgressUI || (mode == Types::PomodoroOnly && !enablePomodoroLinkage))
        return;
    for (const ClickUnlockCondition* c : std::as_const(unlockConditions)) {
        if (c->unlockMode != mode)
            continue;
        if ((mode == Types::NormalOnly || mode == Types::Always) && c->bodyPartType != part)
            continue;
        const int count = mode == Types::NormalOnly || mode == Types::Always
                              ? currentClickCounts.value(part, 0)
                              : CounterOf(c);
        const int required = ThresholdOf(c);
        // Indexed by UnlockMode. Slot 0 is null because NormalOnly takes the configurable template
        // and never reads it.
        static const char* forms[] = {nullptr, "番茄钟期间: {0}/{1} 次", "三部位总和: {0}/{1} 次",
                                      "全程累计: {0}/{1} 次", "番茄钟总次数: {0}/{1} 次"};
        QString text = mode == Types::NormalOnly ? cfg.progressTextTemplate : QString::fromUtf8(forms[mode]);
        text.replace(QStringLiteral("{0}"), QString::number(count))
            .replace(QStringLiteral("{1}"), QString::number(required));
        if (cfg.progressText)
            cfg.progressText->SetText(text);
        const float ratio = Ratio(count, required);
        if (cfg.progressBarFill) {
            // The bar stops at full when clicks go past the threshold: 36 of 30 is a ratio of 1.2
            // and is drawn as 1, while the text still shows 36/30.
            cfg.progressBarFill->SetAmount(std::clamp(ratio, 0.0f, 1.0f));
            if (ratio >= 1)
                cfg.progressBarFill->SetColor(cfg.completedColor);
        }
        // Stops after the first match; a later row of the same rule would otherwise overwrite the
        // label and bar.
        return;
    }
}

void ClickUnlockManager::LogConfiguration() const {
    auto set = [](bool on) { return on ? QStringLiteral("已配置") : QStringLiteral("未配置"); };
    qCInfo(lcApp).noquote() << Tag() + "配置状态:";
    qCInfo(lcApp).noquote() << QStringLiteral("  - 解锁条件数量: %1").arg(unlockConditions.size());
    qCInfo(lcApp).noquote() << "  - Tooltip: " + set(tooltipConfig.unlockTooltip);
    qCInfo(lcApp).noquote() << "  - ChatWindow: " + set(chatWindow);
    qCInfo(lcApp).noquote() << "  - 头部按钮: " + set(headClickButton);
    qCInfo(lcApp).noquote() << "  - 胸口按钮: " + set(chestClickButton);
    qCInfo(lcApp).noquote() << "  - 手部按钮: " + set(handClickButton);
    qCInfo(lcApp).noquote() << "  - 番茄钟联动: " +
                                   (enablePomodoroLinkage ? QStringLiteral("启用") : QStringLiteral("禁用"));
    for (int i = 0; i < unlockConditions.size(); ++i) {
        const ClickUnlockCondition* c = unlockConditions[i];
        static const char* labels[] = {"普通点击", "番茄钟期间", "三部位总和", "全程累计", "番茄钟总次数"};
        // The item name goes in with the last arg call, which fills %6 and %7 in one pass, so a
        // percent sign in a name is not taken for a placeholder.
        qCInfo(lcApp).noquote() << QStringLiteral("  条件%1: [%2] %3 [%4/%5] -> %6 %7")
                                       .arg(i + 1)
                                       .arg(QString::fromUtf8(labels[c->unlockMode]),
                                            PartName(c->bodyPartType))
                                       .arg(CounterOf(c))
                                       .arg(ThresholdOf(c))
                                       .arg(c->unlockItemName,
                                            StoredState(c) ? QStringLiteral("✓") : QStringLiteral("○"));
    }
}

// Clears the part's counter in memory and in the store, then the flag and first-equip mark of each
// row set to that part, whatever its counting rule. The session, three-part and focus-total
// counters keep their values.
void ClickUnlockManager::ResetBodyPart(int part) {
    if (part < 0 || part > 2)
        return;
    currentClickCounts[part] = 0;
    Store().DeleteKey(Keys::ClickCount(part));
    for (const ClickUnlockCondition* c : std::as_const(unlockConditions))
        if (c->bodyPartType == part && c->targetButton) {
            Store().DeleteKey(Keys::ClickUnlock(c->targetButton->buttonId));
            Store().DeleteKey(Keys::FirstEquipShown(c->targetButton->buttonId));
            ShowRow(c, false);
        }
}

// Locks one row again but leaves its counter alone, so CheckAllUnlockConditions can unlock it
// again if the kept count still meets the threshold.
void ClickUnlockManager::ResetUnlockState(ClickUnlockCondition* c) {
    if (!c || !c->targetButton)
        return;
    Store().DeleteKey(Keys::ClickUnlock(c->targetButton->buttonId));
    Store().DeleteKey(Keys::FirstEquipShown(c->targetButton->buttonId));
    ShowRow(c, false);
}

// Zeroes the counter before refreshing, because the display reads it back. Unlock flags stay, so
// items already earned remain unlocked; the two resets below work the same way.
void ClickUnlockManager::ResetPomodoroClickCount() {
    pomodoroClickCount = 0;
    Store().DeleteKey(Keys::POMODORO_CLICK_COUNT);
    RefreshProgress(Types::PomodoroOnly);
    qCInfo(lcApp).noquote() << Tag() + "番茄钟期间点击次数已重置";
}

void ClickUnlockManager::ResetTotalThreePartsCount() {
    totalThreePartsClickCount = 0;
    Store().DeleteKey(Keys::TOTAL_THREE_PARTS_COUNT);
    RefreshProgress(Types::TotalOfThreeParts);
    qCInfo(lcApp).noquote() << Tag() + "三部位总和点击次数已重置";
}

void ClickUnlockManager::ResetPomodoroTotalClickCount() {
    pomodoroTotalClickCount = 0;
    Store().DeleteKey(Keys::POMODORO_TOTAL_COUNT);
    RefreshProgress(Types::PomodoroTotal);
    qCInfo(lcApp).noquote() << Tag() + "番茄钟总次数已重置";
}

// The first row holding the button as either target decides, from the stored flag. A button that
// no row governs counts as unlocked.
bool ClickUnlockManager::IsButtonUnlocked(const Ui::Button* button) const {
    for (const ClickUnlockCondition* c : unlockConditions)
        if (button && (c->targetButton == button || c->targetButton2 == button))
            return StoredState(c);
    return true;
}

// Falls back to NormalOnly for a null button or one that is no row's targetButton.
ClickUnlockManager::UnlockMode ClickUnlockManager::GetUnlockMode(const Ui::Button* button) const {
    for (const ClickUnlockCondition* c : unlockConditions)
        if (button && c->targetButton == button)
            return c->unlockMode;
    return Types::NormalOnly;
}

// Reads the first NormalOnly row for the part; Always rows are not considered. The fallback of 10
// equals the record's default, so the two should change together.
int ClickUnlockManager::GetRequiredClickCount(BodyPart part) const {
    for (const ClickUnlockCondition* c : unlockConditions)
        if (c->unlockMode == Types::NormalOnly && c->bodyPartType == part)
            return c->requiredClickCount;
    return 10;
}

float ClickUnlockManager::GetProgress(BodyPart part) const {
    return Ratio(GetClickCount(part), GetRequiredClickCount(part));
}

// The session rule has no threshold field of its own and reads requiredClickCount. The part is not
// compared, as the session count covers no single part.
int ClickUnlockManager::GetRequiredPomodoroClickCount() const {
    for (const ClickUnlockCondition* c : unlockConditions)
        if (c->unlockMode == Types::PomodoroOnly)
            return c->requiredClickCount;
    return 10;
}

float ClickUnlockManager::GetPomodoroProgress() const {
    return Ratio(pomodoroClickCount, GetRequiredPomodoroClickCount());
}

int ClickUnlockManager::GetRequiredTotalThreePartsCount() const {
    for (const ClickUnlockCondition* c : unlockConditions)
        if (c->unlockMode == Types::TotalOfThreeParts)
            return c->requiredTotalCountOfThreeParts;
    return 30;
}

float ClickUnlockManager::GetTotalThreePartsProgress() const {
    return Ratio(totalThreePartsClickCount, GetRequiredTotalThreePartsCount());
}

// The stored flag is tested before the count, so an earned row reads "已解锁" even if its counter was
// reset later. A locked PomodoroTotal row at 12 of 50 reads "番茄钟总次数: 12/50". A null or unlisted
// button also reads as unlocked, in line with IsButtonUnlocked.
QString ClickUnlockManager::GetUnlockStatusText(const Ui::Button* button) const {
    for (const ClickUnlockCondition* c : unlockConditions) {
        if (!button || (c->targetButton != button && c->targetButton2 != button))
            continue;
        if (StoredState(c))
            return QStringLiteral("已解锁");
        switch (c->unlockMode) {
        case Types::NormalOnly:
            return QStringLiteral("%1点击: %2/%3")
                .arg(PartName(c->bodyPartType))
                .arg(CounterOf(c))
                .arg(c->requiredClickCount);
        case Types::PomodoroOnly:
            return QStringLiteral("番茄钟期间: %1/%2").arg(CounterOf(c)).arg(ThresholdOf(c));
        case Types::TotalOfThreeParts:
            return QStringLiteral("三部位总和: %1/%2").arg(CounterOf(c)).arg(ThresholdOf(c));
        case Types::Always:
            return QStringLiteral("全程累计: %1/%2").arg(CounterOf(c)).arg(ThresholdOf(c));
        case Types::PomodoroTotal:
            return QStringLiteral("番茄钟总次数: %1/%2").arg(CounterOf(c)).arg(ThresholdOf(c));
        }
    }
    return QStringLiteral("已解锁");
}

// Only a NormalOnly row is checked against its counter here; a row of another rule waits for a
// later check. The list stores the pointer and does not reparent the row, so its owner must keep
// it alive while it is listed.
void ClickUnlockManager::AddUnlockCondition(ClickUnlockCondition* c) {
    if (!c)
        return;
    unlockConditions << c;
    // States are keyed by list position, so the row must be appended first for size minus one to
    // be its index.
    lastUnlockStates.insert(int(unlockConditions.size()) - 1, false);
    if (c->unlockMode == Types::NormalOnly)
        CheckCounter(c, CounterOf(c), c->requiredClickCount);
}

void ClickUnlockManager::RemoveUnlockCondition(int index) {
    if (index < 0 || index >= unlockConditions.size())
        return;
    unlockConditions.removeAt(index);
    // Removal shifts the later rows: taking out index 1 of three moves row 2 to 1. The states are
    // therefore rebuilt from the stored flags rather than patched. The removed row's object and
    // its stored flag are left as they are.
    lastUnlockStates.clear();
    for (int i = 0; i < unlockConditions.size(); ++i) {
        lastUnlockStates.insert(i, StoredState(unlockConditions[i]));
        ShowRow(unlockConditions[i], lastUnlockStates[i]);
    }
}

// Empties the list and its position-keyed states together so they stay in step. Saved flags and
// counters are not touched.
void ClickUnlockManager::ClearUnlockConditions() {
    unlockConditions.clear();
    lastUnlockStates.clear();
}

// Adds to the first table of the part, or creates one owned by the manager if there is none.
void ClickUnlockManager::AddBodyPartClickBubble(BodyPart part, const QString& text) {
    for (BodyPartClickBubbleConfig* t : std::as_const(bodyPartClickBubbles))
        if (t && t->bodyPartType == part) {
            t->clickBubbles << text;
            return;
        }
    auto* t = new BodyPartClickBubbleConfig(this);
    t->bodyPartType = part;
    t->clickBubbles << text;
    bodyPartClickBubbles << t;
}

// Takes every table of the part out of the list without deleting the objects; null entries stay. A
// later RepairBubbleTables would give the part its default lines again.
void ClickUnlockManager::ClearBodyPartBubbles(BodyPart part) {
    bodyPartClickBubbles.removeIf(
        [part](const BodyPartClickBubbleConfig* t) { return t && t->bodyPartType == part; });
}

// Counts the lines of the part's first table only, the same one that AddBodyPartClickBubble
// extends; 0 when the part has no table.
int ClickUnlockManager::GetBodyPartBubbleCount(BodyPart part) const {
    for (const BodyPartClickBubbleConfig* t : bodyPartClickBubbles)
        if (t && t->bodyPartType == part)
            return int(t->clickBubbles.size());
    return 0;
}

} // namespace Backpack
