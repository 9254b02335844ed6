#pragma once
#include "host/Animator.h"
#include "unlocks/ClickUnlockRecords.h"
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

class FocusTimerView;

/// Brimmo's reaction to touches on its head, chest and hand, and the wardrobe items earned
/// by them. A click plays the click sound, answers (outside focus a line of that part; in
/// focus the part's click animation, which locks clicks for its length, and a focus line),
/// and counts under the rows' five counting rules: a part's clicks (checked outside focus),
/// the clicks of this focus session, the three parts together, a part's clicks checked at
/// every click, and all focus sessions together. The first row that acts decides the one
/// reaction. Every counter is written and saved after each click that counts for it and at
/// pause, so an earned count is never lost; flags ("ClickUnlock_" + number) are saved at once.
class ClickUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::ClickUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Ui::Button* headClickButton MEMBER headClickButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* chestClickButton MEMBER chestClickButton NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Button* handClickButton MEMBER handClickButton NOTIFY referencesChanged)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)
    Q_PROPERTY(Backpack::ClickProgressDisplayConfig* progressDisplayConfig READ Progress CONSTANT)
    Q_PROPERTY(Host::Animator* brimmoAnimator MEMBER brimmoAnimator NOTIFY referencesChanged)
    Q_PROPERTY(bool lockClickDuringAnimation MEMBER lockClickDuringAnimation NOTIFY referencesChanged)
    Q_PROPERTY(double headAnimationDuration MEMBER headAnimationDuration NOTIFY referencesChanged)
    Q_PROPERTY(double chestAnimationDuration MEMBER chestAnimationDuration NOTIFY referencesChanged)
    Q_PROPERTY(double handAnimationDuration MEMBER handAnimationDuration NOTIFY referencesChanged)
    Q_PROPERTY(bool enablePomodoroLinkage MEMBER enablePomodoroLinkage NOTIFY referencesChanged)
    Q_PROPERTY(QStringList pomodoroClickDialogs MEMBER pomodoroClickDialogs NOTIFY referencesChanged)
    Q_PROPERTY(QQmlListProperty<Backpack::BodyPartClickBubbleConfig> bodyPartClickBubbles READ Bubbles)
    Q_PROPERTY(QObject* pomodoroTimer MEMBER pomodoroTimer NOTIFY referencesChanged)

public:
    using BodyPart = Backpack::BodyPart;
    using UnlockMode = Backpack::UnlockMode;

    explicit ClickUnlockManager(QObject* parent = nullptr);
    ~ClickUnlockManager() override;

    /// A click on a part (the three touch buttons call it).
    void OnBodyPartClicked(BodyPart part);
    /// Re-checks every row, whatever its rule, against its flag and its own rule's counter;
    /// counts nothing. A row whose kept counter meets its threshold unlocks with its tooltip.
    Q_INVOKABLE void CheckAllUnlockConditions();
    Q_INVOKABLE void RefreshAllButtonStates() { CheckAllUnlockConditions(); }
    /// The part's counter (negative: 0), saved, then every row re-checked.
    void SetClickCount(BodyPart part, int count);
    void OnPomodoroStateChanged(const QString& message, bool isCompleted);

    Q_INVOKABLE void UnlockAnimation();
    bool IsAnimationLocked() const { return isAnimationLocked; }
    void ResetBodyPart(int part);
    void ResetUnlockState(ClickUnlockCondition* condition);
    Q_INVOKABLE void ResetPomodoroClickCount();
    Q_INVOKABLE void ResetTotalThreePartsCount();
    Q_INVOKABLE void ResetPomodoroTotalClickCount();
    bool IsButtonUnlocked(const Ui::Button* button) const;
    UnlockMode GetUnlockMode(const Ui::Button* button) const;
    int GetClickCount(BodyPart part) const { return currentClickCounts.value(part, 0); }
    int GetRequiredClickCount(BodyPart part) const;
    float GetProgress(BodyPart part) const;
    int GetPomodoroClickCount() const { return pomodoroClickCount; }
    int GetRequiredPomodoroClickCount() const;
    float GetPomodoroProgress() const;
    int GetTotalThreePartsClickCount() const { return totalThreePartsClickCount; }
    int GetRequiredTotalThreePartsCount() const;
    float GetTotalThreePartsProgress() const;
    int GetPomodoroTotalClickCount() const { return pomodoroTotalClickCount; }
    bool IsPomodoroLinkageEnabled() const { return enablePomodoroLinkage; }
    bool IsCurrentlyInPomodoro() const { return enablePomodoroLinkage && isPomodoroRunning; }
    QString GetUnlockStatusText(const Ui::Button* button) const;
    void AddUnlockCondition(ClickUnlockCondition* condition);
    void RemoveUnlockCondition(int index);
    void ClearUnlockConditions();
    void AddBodyPartClickBubble(BodyPart part, const QString& text);
    void ClearBodyPartBubbles(BodyPart part);
    void TriggerBodyPartBubble(BodyPart part) { SayClickLine(part); }
    int GetBodyPartBubbleCount(BodyPart part) const;
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    static QString PartName(int part);
    /// The built-in click lines of a part, as a new table.
    static BodyPartClickBubbleConfig* DefaultBubbles(int part, QObject* parent);

    const QList<ClickUnlockCondition*>& Rows() const { return unlockConditions; }
    QQmlListProperty<ClickUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    QQmlListProperty<BodyPartClickBubbleConfig> Bubbles() { return {this, &bodyPartClickBubbles}; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }
    ClickProgressDisplayConfig* Progress() { return &progressDisplayConfig; }

    QList<ClickUnlockCondition*> unlockConditions;
    QPointer<Ui::Button> headClickButton, chestClickButton, handClickButton;
    TooltipConfig tooltipConfig;
    ClickProgressDisplayConfig progressDisplayConfig;
    QPointer<Host::Animator> brimmoAnimator;
    bool lockClickDuringAnimation = true;
    double headAnimationDuration = 2, chestAnimationDuration = 2, handAnimationDuration = 2;
    bool enablePomodoroLinkage = true;
    QStringList pomodoroClickDialogs;
    QList<BodyPartClickBubbleConfig*> bodyPartClickBubbles;
    QPointer<QObject> pomodoroTimer;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    FocusTimerView* Timer() const;
    bool InFocus() const;
    bool StoredState(const ClickUnlockCondition* c) const;
    void ShowRow(const ClickUnlockCondition* c, bool unlocked) const;
    /// The counter check: stores and shows the row unlocked when `count` meets `threshold`.
    void CheckCounter(ClickUnlockCondition* c, int count, int threshold);
    int CounterOf(const ClickUnlockCondition* c) const;
    int ThresholdOf(const ClickUnlockCondition* c) const;
    void SaveCounters();
    void SayClickLine(BodyPart part);
    void SayFocusLine();
    void PlayClickAnimation(BodyPart part);
    Host::Sequence ClickLock(double seconds);
    Host::Sequence ReturnToIdle(QString trigger, double seconds);
    void RepairBubbleTables();
    void RefreshProgress(UnlockMode mode, BodyPart part = BodyPart::Head);
    void LogConfiguration() const;

    QHash<int, int> currentClickCounts;
    QHash<int, bool> lastUnlockStates;
    bool isAnimationLocked = false, isPomodoroRunning = false;
    Host::SequenceHandle clickLock = 0;
    int pomodoroClickCount = 0, totalThreePartsClickCount = 0, pomodoroTotalClickCount = 0;
    quint64 timerToken = 0;
    mutable std::unique_ptr<FocusTimerView> timerView;
};

} // namespace Backpack
