#pragma once
#include "host/Component.h"
#include "ui/Button.h"
#include <QQmlListProperty>

namespace Backpack {

/// The developer's reset of the unlock state. Its clean-all button deletes the body-part
/// click counts, the white-noise, focus-time, click and first-equip flags of `targetButtons`,
/// and every stored first-equip flag, then asks the white-noise, focus-time, click and
/// companion rules to re-check their rows. What was accumulated stays (companion time, focus
/// totals, the other click counters), so rows whose condition still holds open again at
/// once. It holds no unlock logic of its own; each step reports how many keys it deleted.
class UnlockStateCleanupTool : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<Ui::Button> targetButtons READ Targets)
    Q_PROPERTY(QQmlListProperty<QObject> unlockManagers READ Managers)
    Q_PROPERTY(Ui::Button* cleanupAllButton MEMBER cleanupAllButton NOTIFY changed)
    Q_PROPERTY(QString statusMessage READ GetStatusMessage NOTIFY statusChanged)

public:
    explicit UnlockStateCleanupTool(QObject* parent = nullptr);

    Q_INVOKABLE void CleanupAllUnlockData();
    Q_INVOKABLE void CleanupClickCounts();
    Q_INVOKABLE void CleanupUnlockStates();
    Q_INVOKABLE void CleanupFirstEquipBubbles();
    Q_INVOKABLE void RefreshButtonList();
    void AddButton(Ui::Button* button);
    void RemoveButton(Ui::Button* button);
    void ClearButtons() { targetButtons.clear(); }
    QString GetStatusMessage() const { return statusMessage; }

    QQmlListProperty<Ui::Button> Targets() { return {this, &targetButtons}; }
    QQmlListProperty<QObject> Managers() { return {this, &unlockManagers}; }
    QList<Ui::Button*> targetButtons;
    QList<QObject*> unlockManagers;
    QPointer<Ui::Button> cleanupAllButton;

Q_SIGNALS:
    void changed();
    void statusChanged();

protected:
    void Start() override;

private:
    int DeleteClickCounts();
    int DeleteUnlockStates();
    int DeleteFirstEquipKeys();
    void RefreshManagers();
    void SetStatus(const QString& text);
    QString statusMessage = QStringLiteral("就绪");
};

} // namespace Backpack
