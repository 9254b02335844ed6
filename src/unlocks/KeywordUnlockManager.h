#pragma once
#include "platform/OrderedMap.h"
#include "unlocks/KeywordUnlockRecords.h"
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>
#include <QSet>

namespace Backpack {

/// Opens wardrobe items by what the user types in the chat. Every sent message is matched,
/// lower-cased, against the rows' lower-cased keywords as substrings; a row counts a
/// message once however many of its keywords it holds. Window rows open only in the Spring
/// Festival window and answer with their expiry line outside it. Wear-while-talking rows
/// count the messages sent while their prerequisite item is unlocked and worn. Flags and
/// counts are product name + "_" + prefix + the target's number, each saved as it changes.
class KeywordUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::KeywordUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Backpack::KeywordProgressDisplayConfig* progressDisplayConfig READ Progress CONSTANT)
    Q_PROPERTY(QQmlListProperty<Backpack::AccessoryPrerequisiteUnlockCondition>
                   accessoryPrerequisiteConditions READ Prerequisites)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)

public:
    explicit KeywordUnlockManager(QObject* parent = nullptr);

    /// The message handler of the chat's user-message event.
    void OnUserMessageSent(const QString& message);
    bool IsItemUnlocked(const Ui::Button* button) const;
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    int GetKeywordCount(const Ui::Button* button) const;
    void AddKeywordCount(const Ui::Button* button, int count);
    void UnlockItemByButton(const Ui::Button* button);
    bool IsAccessoryPrerequisiteItemUnlocked(const Ui::Button* button) const;
    int GetAccessoryPrerequisiteDialogCount(const Ui::Button* button) const;
    bool IsPrerequisiteAccessoryEquipped(const Ui::Button* button) const;
    void AddAccessoryPrerequisiteDialogCount(const Ui::Button* button, int count);
    void UnlockAccessoryPrerequisiteItemByButton(const Ui::Button* button);
    Q_INVOKABLE void ResetAllUnlocks();
    Q_INVOKABLE void ResetAllAccessoryPrerequisiteUnlocks();
    void AddUnlockCondition(const QStringList& keywords, Ui::Button* targetButton, const QString& itemName,
                            const QString& bubbleText, bool requireCount, int requiredCount);
    void RemoveUnlockCondition(const Ui::Button* button);
    void AddAccessoryPrerequisiteCondition(Ui::Button* targetButton, const QString& itemName,
                                           Ui::Button* prerequisiteButton, const QString& prerequisiteName,
                                           int requiredDialogCount, const QString& bubbleText,
                                           bool showBubble);
    void RemoveAccessoryPrerequisiteCondition(const Ui::Button* targetButton);
    Q_INVOKABLE void LogConfigurationStatus() const;
    Q_INVOKABLE void LogAccessoryPrerequisiteConfigurationStatus() const;

    /// Whether the Spring Festival window holds at `now` (Valentine's Day always does).
    bool IsInChineseNewYearPeriod(const QDateTime& now) const;

    QQmlListProperty<KeywordUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    QQmlListProperty<AccessoryPrerequisiteUnlockCondition> Prerequisites() {
        return {this, &accessoryPrerequisiteConditions};
    }
    KeywordProgressDisplayConfig* Progress() { return &progressDisplayConfig; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }

    QList<KeywordUnlockCondition*> unlockConditions;
    KeywordProgressDisplayConfig progressDisplayConfig;
    QList<AccessoryPrerequisiteUnlockCondition*> accessoryPrerequisiteConditions;
    TooltipConfig tooltipConfig;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    void BuildKeywordMap();
    void AutoFindTooltip();
    void LoadKeywordRows();
    void LoadPrerequisiteRows();
    void ProcessKeywordRow(KeywordUnlockCondition* c);
    void ProcessPrerequisiteRows();
    void UnlockKeywordRow(KeywordUnlockCondition* c);
    void UnlockPrerequisiteRow(AccessoryPrerequisiteUnlockCondition* c);
    bool PrerequisiteTest(const AccessoryPrerequisiteUnlockCondition* c) const;
    void RefreshLabel(const KeywordUnlockCondition* c);
    static bool Counts(const KeywordUnlockCondition* c);
    void ShowRow(const KeywordUnlockCondition* c, bool unlocked) const;
    KeywordUnlockCondition* RowFor(const Ui::Button* button) const;
    AccessoryPrerequisiteUnlockCondition* PrerequisiteRowFor(const Ui::Button* button) const;

    Platform::OrderedMap<QString, QList<KeywordUnlockCondition*>> keywordToConditionsMap;
    QSet<QString> unlockedItems, unlockedAccessoryPrerequisiteItems;
    QHash<QString, int> keywordCounts, dialogCounts;
    quint64 messageToken = 0;
};

} // namespace Backpack
