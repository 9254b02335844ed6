/*
 * Carries scene settings to the code that runs the keyword rules, in three QObject types that hold
 * data and have no logic of their own. QML writes straight into the public fields through MEMBER
 * properties, and C++ can read the same fields directly. The two row types can be created in QML;
 * the label settings are anonymous there, so a scene reaches them only through a property of
 * another object. Buttons and labels are referenced, not owned.
 */
#pragma once
#include "ui/Button.h"
#include "ui/Label.h"
#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The keyword rule's scene-set rows and its count label.
namespace Backpack {

/// A keyword row: opens at once or after `requiredCount` messages holding any keyword (a
/// row without keywords counts every message); a window row only in the Spring Festival.
class KeywordUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList keywords MEMBER keywords NOTIFY changed)
    Q_PROPERTY(bool requireCountEnabled MEMBER requireCountEnabled NOTIFY changed)
    Q_PROPERTY(int requiredCount MEMBER requiredCount NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton2 MEMBER targetButton2 NOTIFY changed)
    Q_PROPERTY(Ui::Button* lockButton2 MEMBER lockButton2 NOTIFY changed)
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(bool showUnlockBubble MEMBER showUnlockBubble NOTIFY changed)
    Q_PROPERTY(QString unlockBubbleText MEMBER unlockBubbleText NOTIFY changed)
    Q_PROPERTY(bool chineseNewYearEnabled MEMBER chineseNewYearEnabled NOTIFY changed)
    Q_PROPERTY(QString expiredBubbleText MEMBER expiredBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QStringList keywords;
    bool requireCountEnabled = false;
    int requiredCount = 5;
    // A QPointer turns null when its button is destroyed, and a button the scene leaves out is
    // null from the start, so test these before use.
    QPointer<Ui::Button> lockButton, targetButton, targetButton2, lockButton2;
    QString unlockItemName = QStringLiteral("未知饰品");
    bool showUnlockBubble = true;
    QString unlockBubbleText;
    bool chineseNewYearEnabled = false;
    QString expiredBubbleText = QStringLiteral("这个道具已经错过了限定时间...");

Q_SIGNALS:
    // One signal serves all the properties. Setting a property from QML emits it when the value
    // differs; assigning the field from C++ does not, so C++ code that changes a field must emit
    // it itself if bindings are to follow.
    void changed();
};

/// A wear-while-talking row: counts the messages sent while the prerequisite item (opened
/// by a keyword row) is unlocked and worn.
class AccessoryPrerequisiteUnlockCondition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* lockButton MEMBER lockButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(QString unlockItemName MEMBER unlockItemName NOTIFY changed)
    Q_PROPERTY(Ui::Button* prerequisiteButton MEMBER prerequisiteButton NOTIFY changed)
    Q_PROPERTY(QString prerequisiteItemName MEMBER prerequisiteItemName NOTIFY changed)
    Q_PROPERTY(int requiredDialogCount MEMBER requiredDialogCount NOTIFY changed)
    Q_PROPERTY(bool showUnlockBubble MEMBER showUnlockBubble NOTIFY changed)
    Q_PROPERTY(QString unlockBubbleText MEMBER unlockBubbleText NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Ui::Button> lockButton, targetButton;
    QString unlockItemName = QStringLiteral("未知饰品");
    QPointer<Ui::Button> prerequisiteButton;
    QString prerequisiteItemName = QStringLiteral("未知前置饰品");
    int requiredDialogCount = 10;
    bool showUnlockBubble = true;
    QString unlockBubbleText;

Q_SIGNALS:
    void changed();
};

/// The count label of the counting keyword rows.
class KeywordProgressDisplayConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool showProgressUI MEMBER showProgressUI NOTIFY changed)
    Q_PROPERTY(Ui::Label* progressText MEMBER progressText NOTIFY changed)
    Q_PROPERTY(QString progressTextTemplate MEMBER progressTextTemplate NOTIFY changed)
    Q_PROPERTY(QColor completedColor MEMBER completedColor NOTIFY changed)

public:
    using QObject::QObject;
    bool showProgressUI = true;
    QPointer<Ui::Label> progressText;
    // {0} and {1} are plain text to Qt: QString::arg fills only markers such as %1, so these two
    // have to be filled by text replacement.
    QString progressTextTemplate = QStringLiteral("已输入 {0}/{1} 次");
    // Components run from 0 to 1, so this is a light green; the last value is the alpha, here
    // fully opaque.
    QColor completedColor = QColor::fromRgbF(0.4f, 0.9f, 0.4f, 1);

Q_SIGNALS:
    void changed();
};

} // namespace Backpack
