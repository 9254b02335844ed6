#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

/// One reward for a login on a special date: its id (names the claimed flag), its name,
/// which dates give it, and the item's buttons.
class LimitedRewardConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rewardId MEMBER rewardId NOTIFY changed)
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(bool chineseNewYearEnabled MEMBER chineseNewYearEnabled NOTIFY changed)
    Q_PROPERTY(bool valentineEnabled MEMBER valentineEnabled NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)

public:
    using QObject::QObject;
    QString rewardId, unlockItemName;
    bool chineseNewYearEnabled = false, valentineEnabled = false;
    QPointer<Ui::Button> targetButton, lockButton;

Q_SIGNALS:
    void changed();
};

/// Gives wardrobe items for opening the app on special dates: once per calendar day, at
/// the first start of that day and `checkDelay` seconds after the start, every reward whose
/// date holds today and that was never claimed ("LimitedLoginReward_Claimed_" + id, saved at
/// once). Rewards given together are announced one after the other. No line on equip.
class LimitedLoginRewardManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::LimitedRewardConfig> rewardConfigs READ Rewards)
    Q_PROPERTY(Host::SceneObject* unlockTooltip MEMBER unlockTooltip NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY referencesChanged)
    Q_PROPERTY(bool autoCheckOnStart MEMBER autoCheckOnStart NOTIFY referencesChanged)
    Q_PROPERTY(double checkDelay MEMBER checkDelay NOTIFY referencesChanged)
    Q_PROPERTY(double tooltipDuration MEMBER tooltipDuration NOTIFY referencesChanged)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY referencesChanged)

public:
    explicit LimitedLoginRewardManager(QObject* parent = nullptr);

    Q_INVOKABLE void CheckLimitedReward();
    Q_INVOKABLE void ManualCheck();
    Q_INVOKABLE void ResetAllRewards();
    Q_INVOKABLE QString GetRewardStatus() const;
    bool IsRewardAvailable(const LimitedRewardConfig* config) const;

    QQmlListProperty<LimitedRewardConfig> Rewards() { return {this, &rewardConfigs}; }
    QList<LimitedRewardConfig*> rewardConfigs;
    QPointer<Host::SceneObject> unlockTooltip;
    QPointer<Ui::Label> tooltipText;
    bool autoCheckOnStart = true;
    double checkDelay = 1, tooltipDuration = 3, tooltipFadeDuration = 0.5;

protected:
    void Start() override;

private:
    Host::Sequence DelayedCheck();
    bool InWindow() const;
    bool IsValentine() const;
    void GiveReward(const LimitedRewardConfig* config);
    void UpdateAllButtons() const;
    void ShowUnlockTooltip(const QString& name);
    bool hasCheckedToday = false;
};

} // namespace Backpack
