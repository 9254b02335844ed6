#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

/// One trigger-click row: the trigger, the item's target and lock, its name and its line.
class AccessoryUnlockConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString accessoryName MEMBER accessoryName NOTIFY changed)
    Q_PROPERTY(Ui::Button* unlockTriggerButton MEMBER unlockTriggerButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QString accessoryName = QStringLiteral("新饰品");
    QPointer<Ui::Button> unlockTriggerButton, targetButton, lockButton;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// Opens a wardrobe item for good at the first click on a trigger button placed in the
/// scene: flag "ClickAccessoryUnlock_" + the trigger's number (else the target's), saved at
/// once, the buttons and the tooltip. Later trigger clicks only log. Putting the unlocked
/// item on says its line, except once after an unlock made while it was already worn.
class ClickAccessoryUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::AccessoryUnlockConfig> accessoryUnlockConfigs READ Configs)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)

public:
    static inline const QString UNLOCK_PREFIX = QStringLiteral("ClickAccessoryUnlock_");
    static inline const QString FIRST_EQUIP_PREFIX = QStringLiteral("FirstEquipShown_");

    explicit ClickAccessoryUnlockManager(QObject* parent = nullptr);

    Q_INVOKABLE void UnlockAccessory(const QString& accessoryName);
    void UnlockAccessory(AccessoryUnlockConfig* config);
    Q_INVOKABLE void ResetAccessoryState(const QString& accessoryName);
    void ResetAccessoryState(AccessoryUnlockConfig* config);
    Q_INVOKABLE void ResetAllAccessories();
    Q_INVOKABLE bool IsAccessoryUnlockedByName(const QString& accessoryName) const;
    bool IsAccessoryUnlockedByButton(const Ui::Button* button) const;
    QStringList GetUnlockedAccessoryNames() const;
    void AddAccessoryConfig(AccessoryUnlockConfig* config);
    void RemoveAccessoryConfig(const QString& accessoryName);
    void ClearAllConfigs() { accessoryUnlockConfigs.clear(); }
    Q_INVOKABLE void LogStatus() const;

    QQmlListProperty<AccessoryUnlockConfig> Configs() { return {this, &accessoryUnlockConfigs}; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }
    QList<AccessoryUnlockConfig*> accessoryUnlockConfigs;
    TooltipConfig tooltipConfig;

protected:
    void Awake() override;
    void Start() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    QString Key(const AccessoryUnlockConfig* c) const;
    bool IsUnlocked(const AccessoryUnlockConfig* c) const;
    void ShowButtons(const AccessoryUnlockConfig* c) const;
    void OnTriggerClicked(AccessoryUnlockConfig* c);
    void ShowUnlockTooltip(const QString& name);
    AccessoryUnlockConfig* ByName(const QString& name) const;
};

} // namespace Backpack
