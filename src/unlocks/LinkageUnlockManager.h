#pragma once
#include "unlocks/UnlockManagerBase.h"
#include <QQmlListProperty>

namespace Backpack {

/// One linkage row: the item opened once every prerequisite button is unlocked by the
/// keyword, click, white-noise or focus-time rules, and its line said once at the unlock.
class LinkageUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton2 MEMBER targetButton2 NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton2 MEMBER lockButton2 NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Ui::Button> prerequisiteButtons READ Prerequisites)
    Q_PROPERTY(QStringList prerequisiteNames MEMBER prerequisiteNames NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(bool showUnlockBubble MEMBER showUnlockBubble NOTIFY changed)
    Q_PROPERTY(QString unlockBubbleText MEMBER unlockBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QQmlListProperty<Ui::Button> Prerequisites() { return {this, &prerequisiteButtons}; }
    QString unlockItemName = QStringLiteral("新饰品");
    QPointer<Ui::Button> targetButton, targetButton2, lockButton2;
    QList<Ui::Button*> prerequisiteButtons;
    QStringList prerequisiteNames;
    QPointer<Ui::Button> lockButton;
    bool showUnlockBubble = true;
    QString unlockBubbleText = QStringLiteral("恭喜你获得了新物品！");

Q_SIGNALS:
    void changed();
};

/// Opens an item once all of a set of other items are unlocked. It does not ask the other
/// rules: it probes their stored flags by eight key patterns made from each prerequisite's
/// number. It checks at start and on `ForceCheck` (the wardrobe's open button calls it);
/// its own flag is "LinkageUnlock_" + row index, saved at once. The first unlock says the
/// row's line and shows the tooltip; a row whose prerequisite is locked again shows locked
/// and reopens silently. A row with no set prerequisite warns and never unlocks.
class LinkageUnlockManager : public Backpack::UnlockManagerBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Backpack::LinkageUnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Host::SceneObject* unlockTooltip MEMBER unlockTooltip NOTIFY referencesChanged)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY referencesChanged)
    Q_PROPERTY(double tooltipDuration MEMBER tooltipDuration NOTIFY referencesChanged)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY referencesChanged)
    Q_PROPERTY(Backpack::ProgressDisplayConfig* progressDisplayConfig READ Progress CONSTANT)

public:
    explicit LinkageUnlockManager(QObject* parent = nullptr);

    Q_INVOKABLE void ForceCheck() { CheckAllRows(); }
    Q_INVOKABLE void ResetAll();
    void AddLinkageCondition(const QString& name, Ui::Button* target, Ui::Button* lock,
                             const QList<Ui::Button*>& prerequisites, const QStringList& names,
                             const QString& bubbleText);
    void AddLinkageCondition(const QString& name, Ui::Button* target, Ui::Button* target2, Ui::Button* lock,
                             Ui::Button* lock2, const QList<Ui::Button*>& prerequisites,
                             const QStringList& names, const QString& bubbleText);
    Q_INVOKABLE QString GetUnlockStatus() const;
    Q_INVOKABLE void ShowUnlockTooltip(const QString& itemName);
    /// Whether the prerequisite's flag is 1 under any of the eight patterns.
    bool IsPrerequisiteUnlocked(const Ui::Button* button) const;

    QQmlListProperty<LinkageUnlockCondition> Conditions() { return {this, &unlockConditions}; }
    ProgressDisplayConfig* Progress() { return &progressDisplayConfig; }
    QList<LinkageUnlockCondition*> unlockConditions;
    QPointer<Host::SceneObject> unlockTooltip;
    QPointer<Ui::Label> tooltipText;
    double tooltipDuration = 3, tooltipFadeDuration = 0.5;
    ProgressDisplayConfig progressDisplayConfig;

protected:
    void Start() override;

private:
    void LoadRows();
    void CheckAllRows();
    void CheckRow(int index);
    void ShowRow(const LinkageUnlockCondition* c, bool unlocked) const;
    int FoundCount(const LinkageUnlockCondition* c) const;
    QString Label(const LinkageUnlockCondition* c, int position) const;
    void RefreshProgress();
    QHash<int, bool> unlockStates;
};

} // namespace Backpack
