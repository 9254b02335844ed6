#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

class FocusTimerView;

/// A time row: opens when the focus total reaches its hours and minutes, optionally only
/// at a check inside an hour window of the day.
class PomodoroUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double requiredHours MEMBER requiredHours NOTIFY changed)
    Q_PROPERTY(double requiredMinutes MEMBER requiredMinutes NOTIFY changed)
    Q_PROPERTY(bool requireSpecificTimeWindow MEMBER requireSpecificTimeWindow NOTIFY changed)
    Q_PROPERTY(int timeWindowStartHour MEMBER timeWindowStartHour NOTIFY changed)
    Q_PROPERTY(int timeWindowEndHour MEMBER timeWindowEndHour NOTIFY changed)
    Q_PROPERTY(bool allowCrossDay MEMBER allowCrossDay NOTIFY changed)
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(bool showFirstEquipBubble MEMBER showFirstEquipBubble NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    float RequiredSeconds() const { return float(requiredHours) * 3600.0f + float(requiredMinutes) * 60.0f; }
    double requiredHours = 31, requiredMinutes = 0;
    bool requireSpecificTimeWindow = false;
    int timeWindowStartHour = 18, timeWindowEndHour = 23;
    bool allowCrossDay = true;
    QString unlockItemName = QStringLiteral("新饰品");
    QPointer<Ui::Button> targetButton, lockButton;
    bool showFirstEquipBubble = true;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// A task row: opens when the focus time of countdowns whose task names hold its keyword
/// reaches its hours and minutes; checked at start only.
class PomodoroTaskUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString taskKeyword MEMBER taskKeyword NOTIFY changed)
    Q_PROPERTY(QStringList taskKeywords MEMBER taskKeywords NOTIFY changed)
    Q_PROPERTY(double requiredHours MEMBER requiredHours NOTIFY changed)
    Q_PROPERTY(double requiredMinutes MEMBER requiredMinutes NOTIFY changed)
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(bool showFirstEquipBubble MEMBER showFirstEquipBubble NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    float RequiredSeconds() const { return float(requiredHours) * 3600.0f + float(requiredMinutes) * 60.0f; }
    /// Whether a task name holds the keyword or one of the keywords (case-sensitive).
    bool Matches(const QString& taskName) const;
    QString TaskKey() const;
    QString taskKeyword = QStringLiteral("工作");
    QStringList taskKeywords;
    double requiredHours = 3, requiredMinutes = 0;
    QString unlockItemName = QStringLiteral("新饰品");
    QPointer<Ui::Button> targetButton, lockButton;
    bool showFirstEquipBubble = true;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// Opens wardrobe items for time spent in focus. Once a minute of real time it looks at
/// the focus timer: a countdown begun since the last look adds the whole length it was
/// started with, once, to the focus total and to every task row whose keyword its task
/// name holds. Time rows are checked at start and after every look; task rows at start.
/// Every change is saved at once (flags at once, totals after each look that changed
/// them), and new unlocks are announced one name after the other.
class PomodoroUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* pomodoroTimer MEMBER pomodoroTimer NOTIFY referencesChanged)
    Q_PROPERTY(QQmlListProperty<Backpack::PomodoroUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(
        QQmlListProperty<Backpack::PomodoroTaskUnlockCondition> taskUnlockConditions READ TaskConditions)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)
    Q_PROPERTY(double checkInterval MEMBER checkInterval NOTIFY referencesChanged)
    Q_PROPERTY(bool autoStartOnWake MEMBER autoStartOnWake NOTIFY referencesChanged)

public:
    explicit PomodoroUnlockManager(QObject* parent = nullptr);
    ~PomodoroUnlockManager() override;

    Q_INVOKABLE void StartDetection();
    Q_INVOKABLE void StopDetection();
    Q_INVOKABLE void CheckAllUnlockConditions();
    Q_INVOKABLE void ForceCheck() { CheckAllUnlockConditions(); }
    Q_INVOKABLE void RefreshAllButtonStates() { CheckAllUnlockConditions(); }
    Q_INVOKABLE void CheckAllTaskUnlockConditions();
    void TrackCurrentTask(const QString& taskName, double currentSeconds);
    /// One tracking step (the sequence runs it once a minute).
    void TrackingStep();
    Q_INVOKABLE void ResetAllUnlockStates();
    Q_INVOKABLE void ResetTotalPomodoroTime();
    Q_INVOKABLE void AddPomodoroTime(double hours);
    Q_INVOKABLE void RecordCompletedSession(double sessionSeconds);
    double GetTotalPomodoroSeconds() const { return totalPomodoroSeconds; }
    QString GetTotalPomodoroTimeFormatted() const;
    QString GetCurrentStatus() const;
    QString GetCurrentTimeWindowStatus(const PomodoroUnlockCondition* condition) const;
    static QString FormatDuration(double seconds);
    bool IsButtonUnlocked(const Ui::Button* button) const;
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    void AddUnlockCondition(PomodoroUnlockCondition* condition);
    void RemoveUnlockCondition(int index);
    void ClearUnlockConditions();
    void AddTaskUnlockCondition(PomodoroTaskUnlockCondition* condition);
    double GetTaskTimedSeconds(const QString& taskKeyword) const;
    void AddTaskTime(const QString& taskKeyword, double hours);
    void ResetTaskTimedData(const QString& taskKeyword);

    const QList<PomodoroUnlockCondition*>& Rows() const { return unlockConditions; }
    QQmlListProperty<PomodoroUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    QQmlListProperty<PomodoroTaskUnlockCondition> TaskConditions() { return {this, &taskUnlockConditions}; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }

    QPointer<QObject> pomodoroTimer;
    QList<PomodoroUnlockCondition*> unlockConditions;
    QList<PomodoroTaskUnlockCondition*> taskUnlockConditions;
    TooltipConfig tooltipConfig;
    double checkInterval = 60;
    bool autoStartOnWake = true;

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;
    void OnInventoryItemEquipped(InventoryItem* item) override;

private:
    FocusTimerView* Timer() const;
    Host::Sequence Tracking();
    bool CheckTimeRow(PomodoroUnlockCondition* c, int index);
    bool CheckTaskRow(PomodoroTaskUnlockCondition* c, int index);
    void Announce(const QStringList& names);
    void SaveTotal();
    void SaveTaskTimes();
    void LogConfiguration() const;
    PomodoroTaskUnlockCondition* TaskRowFor(const QString& keyword) const;

    bool isRunning = false;
    double totalPomodoroSeconds = 0, lastRecordedSeconds = 0;
    Host::SequenceHandle tracking = 0;
    QHash<int, bool> lastUnlockStates, taskLastUnlockStates;
    QHash<QString, double> taskTimedSeconds, taskLastRecordedSeconds;
    QString currentTaskKeyword;
    mutable std::unique_ptr<FocusTimerView> timerView;
};

} // namespace Backpack
