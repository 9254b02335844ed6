/*
 * Holds what the scene sets for the clock: QML fills these records and CompanionManager reads
 * them, with no logic of their own. Scene objects are held in QPointers, so an unset or destroyed
 * one reads as null and the reader has to test for it. The character and unlock records are listed
 * in the manager, while the statistics and page records are part of it.
 */
#pragma once
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The companion clock's scene-set records.
namespace Backpack {

/// Switches, the save interval and the number formats of the page.
class StatisticsConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enableStatistics MEMBER enableStatistics NOTIFY changed)
    Q_PROPERTY(bool enableAutoSave MEMBER enableAutoSave NOTIFY changed)
    Q_PROPERTY(double saveInterval MEMBER saveInterval NOTIFY changed)
    Q_PROPERTY(QString dayNumberFormat MEMBER dayNumberFormat NOTIFY changed)
    Q_PROPERTY(QString hoursNumberFormat MEMBER hoursNumberFormat NOTIFY changed)
    Q_PROPERTY(QString minutesNumberFormat MEMBER minutesNumberFormat NOTIFY changed)

public:
    using QObject::QObject;
    // The timing sequence runs while this is true; setting it back to true does not restart a
    // sequence that has ended.
    bool enableStatistics = true;
    // Governs the saves on pause, quit and destroy. The saves between steps follow saveInterval
    // alone.
    bool enableAutoSave = true;
    // In seconds, but tested only once per 60 s step, so values below 60 act alike.
    double saveInterval = 30;
    // {0} marks the place where Platform::Text::Format puts the number; text around it can add a
    // unit.
    QString dayNumberFormat = QStringLiteral("{0}");
    QString hoursNumberFormat = QStringLiteral("{0}");
    QString minutesNumberFormat = QStringLiteral("{0}");

Q_SIGNALS:
    void changed();
};

/// A wardrobe button that opens at `requiredMinutes` of company, with its lock and its line.
class UnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(double requiredMinutes MEMBER requiredMinutes NOTIFY changed)
    Q_PROPERTY(QString displayName MEMBER displayName NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Ui::Button> targetButton;
    // In minutes, compared with a total in seconds: 2.5 is reached at 150 s.
    float requiredMinutes = 0;
    QString displayName;
    QPointer<Ui::Button> lockButton;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// The companion page: its panel, buttons and the three numbers.
class CompanionPageConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Host::SceneObject* companionPanel MEMBER companionPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* dayNumberText MEMBER dayNumberText NOTIFY changed)
    Q_PROPERTY(Ui::Label* hoursNumberText MEMBER hoursNumberText NOTIFY changed)
    Q_PROPERTY(Ui::Label* minutesNumberText MEMBER minutesNumberText NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Host::SceneObject> companionPanel;
    QPointer<Ui::Button> openButton, closeButton;
    // These take the split parts, not three totals: 90 minutes shows 0, 1 and 30.
    QPointer<Ui::Label> dayNumberText, hoursNumberText, minutesNumberText;

Q_SIGNALS:
    void changed();
};

/// A switchable character with its button and optional labels.
class CharacterConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString characterId MEMBER characterId NOTIFY changed)
    Q_PROPERTY(QString characterName MEMBER characterName NOTIFY changed)
    Q_PROPERTY(Ui::Button* triggerButton MEMBER triggerButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* daysText MEMBER daysText NOTIFY changed)
    Q_PROPERTY(Ui::Label* hoursText MEMBER hoursText NOTIFY changed)
    Q_PROPERTY(Ui::Label* minutesText MEMBER minutesText NOTIFY changed)

public:
    using QObject::QObject;
    // The id keys the duration record and is written to the save, so changing it starts a new
    // record; the name can change freely.
    QString characterId, characterName;
    QPointer<Ui::Button> triggerButton;
    // Each may be left unset, as null labels are skipped.
    QPointer<Ui::Label> daysText, hoursText, minutesText;

Q_SIGNALS:
    void changed();
};

} // namespace Backpack
