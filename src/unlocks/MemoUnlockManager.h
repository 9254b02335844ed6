#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>
#include <memory>

namespace Backpack {

class MemoCountView;

/// One memo row: the item opened when the high-water mark of ticked tasks reaches its count.
class MemoUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(int requiredCompletedCount MEMBER requiredCompletedCount NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QString unlockItemName = QStringLiteral("新饰品");
    QPointer<Ui::Button> targetButton, lockButton;
    int requiredCompletedCount = 10;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// Opens wardrobe items for ticked memos. Once a second it reads how many tasks the memo
/// list has ticked, keeps the largest number ever seen ("MemoUnlock_TotalCompleted") and
/// unlocks every row whose count that mark reaches ("MemoUnlock_" + row index), each saved
/// at once. The target stays visible behind its lock, which takes its pointer input; only
/// its interactable state follows the flag. No line on equip.
class MemoUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* memoManager MEMBER memoManager NOTIFY referencesChanged)
    Q_PROPERTY(QQmlListProperty<Backpack::MemoUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Backpack::ProgressDisplayConfig* progressDisplayConfig READ Progress CONSTANT)
    Q_PROPERTY(double checkInterval MEMBER checkInterval NOTIFY referencesChanged)
    Q_PROPERTY(Backpack::TooltipConfig* tooltipConfig READ Tooltip CONSTANT)

public:
    explicit MemoUnlockManager(QObject* parent = nullptr);
    ~MemoUnlockManager() override;

    void AddUnlockCondition(MemoUnlockCondition* condition);
    void RemoveUnlockCondition(int index);
    Q_INVOKABLE void ResetAll();
    Q_INVOKABLE void ForceCheck();
    Q_INVOKABLE QString GetUnlockStatus() const;
    int TotalCompletedTasks() const { return totalCompletedTasks; }

    QQmlListProperty<MemoUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    ProgressDisplayConfig* Progress() { return &progressDisplayConfig; }
    TooltipConfig* Tooltip() { return &tooltipConfig; }

    QPointer<QObject> memoManager;
    QList<MemoUnlockCondition*> unlockConditions;
    ProgressDisplayConfig progressDisplayConfig;
    double checkInterval = 1;
    TooltipConfig tooltipConfig;

protected:
    void Start() override;

private:
    MemoCountView* Memos() const;
    int CompletedCount() const;
    void LoadRows();
    Host::Sequence Poll();
    void CheckAll();
    void CheckRow(int index);
    void RaiseMark(int count);
    void RefreshProgress();
    void ShowUnlockTooltip(const QString& name);

    int lastCompletedCount = 0, totalCompletedTasks = 0;
    QHash<int, bool> unlockStates;
    mutable std::unique_ptr<MemoCountView> memoView;
};

} // namespace Backpack
