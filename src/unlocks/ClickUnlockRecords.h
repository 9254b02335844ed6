/*
 * Holds the data that a QML scene sets for the click rule, with no logic of its own. Each row
 * names buttons, a counting rule, a part and thresholds; the line tables give each part its
 * replies; the display record points at one label and bar. ClickUnlockManager reads the fields
 * directly as public members, while QML writes them through properties that share one change
 * signal per type. The two enumerations tie the records together, and their numeric values matter
 * as well as their names.
 */
#pragma once
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The click rule's scene-set records: its rows, its line tables and its progress display.
namespace Backpack {

/// The click rule's enumerations: the three touch areas over the character and the five
/// counting rules. In QML: `ClickUnlock.Hand`, `ClickUnlock.PomodoroOnly`.
class ClickUnlockTypes : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ClickUnlock)
    QML_UNCREATABLE("enumerations only")

public:
    // The values 0 to 2 serve as plain ints elsewhere: RepairBubbleTables loops over them,
    // ResetBodyPart checks its argument against them, and they key the counter hash. A new or
    // reordered part must be carried into those places.
    enum BodyPart : qint32 { Head, Chest, Hand };
    Q_ENUM(BodyPart)
    enum UnlockMode : qint32 { NormalOnly, PomodoroOnly, TotalOfThreeParts, Always, PomodoroTotal };
    // RefreshProgress and LogConfiguration index fixed string tables with this value, so the order
    // of the rules must match those tables and a new rule needs an entry in both.
    Q_ENUM(UnlockMode)
};
using BodyPart = ClickUnlockTypes::BodyPart;
using UnlockMode = ClickUnlockTypes::UnlockMode;

/// One click row: the item's buttons, its counting rule, thresholds, part and line.
class ClickUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton2 MEMBER targetButton2 NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton2 MEMBER lockButton2 NOTIFY changed)
    Q_PROPERTY(Backpack::ClickUnlockTypes::UnlockMode unlockMode MEMBER unlockMode NOTIFY changed)
    Q_PROPERTY(int requiredClickCount MEMBER requiredClickCount NOTIFY changed)
    Q_PROPERTY(int requiredTotalCountOfThreeParts MEMBER requiredTotalCountOfThreeParts NOTIFY changed)
    Q_PROPERTY(int requiredPomodoroTotalCount MEMBER requiredPomodoroTotalCount NOTIFY changed)
    Q_PROPERTY(Backpack::ClickUnlockTypes::BodyPart bodyPartType MEMBER bodyPartType NOTIFY changed)
    Q_PROPERTY(QString firstEquipBubbleText MEMBER firstEquipBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QString unlockItemName = QStringLiteral("新饰品");
    // QPointer turns null when a button is destroyed, so a row can outlive its buttons. The
    // buttonId of targetButton names the row's stored keys, and the reset methods skip a row
    // without it.
    QPointer<Ui::Button> targetButton, targetButton2, lockButton, lockButton2;
    UnlockMode unlockMode = ClickUnlockTypes::NormalOnly;
    // Shared by more than one rule: NormalOnly and PomodoroOnly rows both take their threshold
    // from here.
    int requiredClickCount = 10;
    int requiredTotalCountOfThreeParts = 30;
    int requiredPomodoroTotalCount = 50;
    BodyPart bodyPartType = ClickUnlockTypes::Head;
    QString firstEquipBubbleText = QStringLiteral("这个...还挺好看的");

Q_SIGNALS:
    void changed();
};

/// The click lines of one part.
class BodyPartClickBubbleConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Backpack::ClickUnlockTypes::BodyPart bodyPartType MEMBER bodyPartType NOTIFY changed)
    Q_PROPERTY(QStringList clickBubbles MEMBER clickBubbles NOTIFY changed)

public:
    using QObject::QObject;
    BodyPart bodyPartType = ClickUnlockTypes::Head;
    QStringList clickBubbles;

Q_SIGNALS:
    void changed();
};

/// The one progress label and bar that the click rows share.
class ClickProgressDisplayConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool showProgressUI MEMBER showProgressUI NOTIFY changed)
    Q_PROPERTY(Ui::Label* progressText MEMBER progressText NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* progressBarBackground MEMBER progressBarBackground NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* progressBarFill MEMBER progressBarFill NOTIFY changed)
    Q_PROPERTY(QColor completedColor MEMBER completedColor NOTIFY changed)
    Q_PROPERTY(QString progressTextTemplate MEMBER progressTextTemplate NOTIFY changed)

public:
    using QObject::QObject;
    bool showProgressUI = true;
    QPointer<Ui::Label> progressText;
    QPointer<Ui::Sprite> progressBarBackground, progressBarFill;
    // Applied to the fill once count divided by threshold reaches 1.
    QColor completedColor = QColor::fromRgbF(0.4f, 0.9f, 0.4f, 1);
    // Used for NormalOnly rows alone; the other rules have fixed texts. {0} becomes the count and
    // {1} the threshold, so 3 of 10 reads "已点击 3/10 次".
    QString progressTextTemplate = QStringLiteral("已点击 {0}/{1} 次");

Q_SIGNALS:
    void changed();
};

} // namespace Backpack
