#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

/// One first-open row: the item, its lock, its line and its whole tooltip text.
class PomodoroFirstOpenUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(bool showUnlockBubble MEMBER showUnlockBubble NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)
    Q_PROPERTY(bool showUnlockTooltip MEMBER showUnlockTooltip NOTIFY changed)
    Q_PROPERTY(QString unlockTooltipText MEMBER unlockTooltipText NOTIFY changed)

public:
    using QObject::QObject;
    QString unlockItemName = QStringLiteral("未知饰品");
    QPointer<Ui::Button> targetButton, lockButton;
    bool showUnlockBubble = true;
    QString firstEquipBubbleText;
    bool showUnlockTooltip = true;
    QString unlockTooltipText = QStringLiteral("新饰品已解锁！");

Q_SIGNALS:
    void changed();
};

/// Rewards the first opening of the focus panel, once per install: it watches the panel's
/// own active flag for a rise (polled twice a second and 0.1 s after each click of its open
/// button) and then unlocks every row ("PomodoroFirstOpen_" + row index and
/// "PomodoroFirstOpen_HasOpened", saved at once). Targets stay visible behind their locks;
/// putting an unlocked item on says the row's line.
class PomodoroFirstOpenUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::PomodoroFirstOpenUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Host::SceneObject* pomodoroPanel MEMBER pomodoroPanel NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* pomodoroOpenButton MEMBER pomodoroOpenButton NOTIFY referencesChanged)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)
    Q_PROPERTY(bool autoCheckOnStart MEMBER autoCheckOnStart NOTIFY referencesChanged)
    Q_PROPERTY(double checkInterval MEMBER checkInterval NOTIFY referencesChanged)

public:
    explicit PomodoroFirstOpenUnlockManager(QObject* parent = nullptr);

    Q_INVOKABLE void StartDetection();
    Q_INVOKABLE void StopDetection();
    Q_INVOKABLE void ForceCheck() { CheckPanel(); }
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    Q_INVOKABLE void ResetAllUnlocks();
    void AddUnlockCondition(PomodoroFirstOpenUnlockCondition* condition);
    void RemoveUnlockCondition(int index);
    Q_INVOKABLE void RefreshAllButtonStates();
    void SetPomodoroPanel(Host::SceneObject* panel) { pomodoroPanel = panel; }
    void SetPomodoroOpenButton(Ui::Button* button);
    Q_INVOKABLE void LogConfigurationStatus() const;
    /// The delayed check after a click of the open button.
    Q_INVOKABLE void CheckPanel();

    QQmlListProperty<PomodoroFirstOpenUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }

    QList<PomodoroFirstOpenUnlockCondition*> unlockConditions;
    QPointer<Host::SceneObject> pomodoroPanel;
    QPointer<Ui::Button> pomodoroOpenButton;
    TooltipConfig tooltipConfig;
    bool autoCheckOnStart = true;
    double checkInterval = 0.5;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    Host::Sequence Poll();
    void OnPanelOpened();
    void ShowRow(const PomodoroFirstOpenUnlockCondition* c, bool unlocked) const;
    void ListenTo(Ui::Button* button);

    QHash<int, bool> unlockStates;
    bool hasOpenedPomodoroBefore = false, previousPanelState = false;
    Host::SequenceHandle poll = 0;
};

} // namespace Backpack
