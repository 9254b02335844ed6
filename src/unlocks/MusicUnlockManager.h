#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

class WhiteNoiseView;

/// One white-noise row: the pair of clip indices, how they must match, and the series of
/// items it opens with its line.
class MusicUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int whiteNoise1Index MEMBER whiteNoise1Index NOTIFY changed)
    Q_PROPERTY(int whiteNoise2Index MEMBER whiteNoise2Index NOTIFY changed)
    Q_PROPERTY(bool requireBothConditions MEMBER requireBothConditions NOTIFY changed)
    Q_PROPERTY(bool allowSwap MEMBER allowSwap NOTIFY changed)
    Q_PROPERTY(QString unlockItemSeriesName MEMBER unlockItemSeriesName NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Ui::Button> targetButtons READ Targets)
    Q_PROPERTY(QQmlListProperty<Ui::Button> lockButtons READ Locks)
    Q_PROPERTY(bool showFirstEquipBubble MEMBER showFirstEquipBubble NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QQmlListProperty<Ui::Button> Targets() { return {this, &targetButtons}; }
    QQmlListProperty<Ui::Button> Locks() { return {this, &lockButtons}; }
    /// The first set target: its number keys the row's flag (none: the row is skipped).
    Ui::Button* KeyButton() const;
    int whiteNoise1Index = 1, whiteNoise2Index = 1;
    bool requireBothConditions = true, allowSwap = false;
    QString unlockItemSeriesName = QStringLiteral("新饰品系列");
    QList<Ui::Button*> targetButtons, lockButtons;
    bool showFirstEquipBubble = true;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// Opens a series of wardrobe items when the music player's two white-noise channels have
/// a configured pair of clips selected, playing or not, checked twice a second of real
/// time. The flag, "MusicUnlock_" + the number of the row's first set target, is saved as
/// soon as it is written. Putting an item of an unlocked series on says the row's line.
/// It subscribes to the wardrobe's event when it wakes, so its line handler runs first.
class MusicUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* musicPlayer MEMBER musicPlayer NOTIFY referencesChanged)
    Q_PROPERTY(QQmlListProperty<Backpack::MusicUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)
    Q_PROPERTY(double checkInterval MEMBER checkInterval NOTIFY referencesChanged)
    Q_PROPERTY(bool autoStartOnWake MEMBER autoStartOnWake NOTIFY referencesChanged)

public:
    static inline const QString FIRST_EQUIP_PREFIX = QStringLiteral("FirstEquipShown_");

    explicit MusicUnlockManager(QObject* parent = nullptr);
    ~MusicUnlockManager() override;

    Q_INVOKABLE void StartDetection();
    Q_INVOKABLE void StopDetection();
    Q_INVOKABLE void CheckAllUnlockConditions();
    Q_INVOKABLE void ForceCheck() { CheckAllUnlockConditions(); }
    Q_INVOKABLE void RefreshAllButtonStates() { CheckAllUnlockConditions(); }
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    Q_INVOKABLE void ResetAllUnlockStates();
    void ResetUnlockState(MusicUnlockCondition* condition);
    void ResetFirstEquipState(MusicUnlockCondition* condition);
    void TriggerFirstEquipBubble(MusicUnlockCondition* condition);
    Q_INVOKABLE void TriggerFirstEquipBubbleManual(int index);
    bool IsButtonUnlocked(const Ui::Button* button) const;
    bool IsFirstEquipBubbleShown(const MusicUnlockCondition* condition) const;
    Q_INVOKABLE QString GetCurrentWhiteNoiseStatus() const;
    void AddUnlockCondition(MusicUnlockCondition* condition);
    void RemoveUnlockCondition(int index);
    void ClearUnlockConditions() { unlockConditions.clear(); }

    const QList<MusicUnlockCondition*>& Rows() const { return unlockConditions; }
    QQmlListProperty<MusicUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }

    QPointer<QObject> musicPlayer;
    QList<MusicUnlockCondition*> unlockConditions;
    TooltipConfig tooltipConfig;
    double checkInterval = 0.5;
    bool autoStartOnWake = true;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    WhiteNoiseView* Player() const;
    void CheckRow(MusicUnlockCondition* c);
    bool IsRowUnlocked(const MusicUnlockCondition* c) const;
    void SayManualLine(const MusicUnlockCondition* c);
    bool isRunning = false;
    double lastCheckTime = 0;
    std::vector<std::pair<QPointer<Ui::Button>, int>> listened;
    mutable std::unique_ptr<WhiteNoiseView> playerView;
};

} // namespace Backpack
