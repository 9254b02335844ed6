#pragma once
#include "ui/Button.h"
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Trial {

/// One button that answers a click with the under-development notice for `buttonName`;
/// with `excludeUnlockedButtons`, not while the button's own interactable switch is off.
class TrialButtonConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* button MEMBER button NOTIFY changed)
    Q_PROPERTY(QString buttonName MEMBER buttonName NOTIFY changed)
    Q_PROPERTY(bool excludeUnlockedButtons MEMBER excludeUnlockedButtons NOTIFY changed)

public:
    using QObject::QObject;

    QPointer<Ui::Button> button;
    QString buttonName = QStringLiteral("功能");
    bool excludeUnlockedButtons = true;

Q_SIGNALS:
    void changed();
};

} // namespace Trial
