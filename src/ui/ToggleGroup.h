/*
 * Holds toggles by weak pointers and lets Toggle, as a friend, edit the list and report when it
 * turns on.
 */
#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Ui {

class Toggle;

/// Toggles of which at most one is on.
class ToggleGroup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool allowSwitchOff MEMBER allowSwitchOff NOTIFY allowSwitchOffChanged)

public:
    using QObject::QObject;
    // Consulted on clicks only, not when code sets a toggle.
    bool allowSwitchOff = false;
    QList<Toggle*> Members() const;

Q_SIGNALS:
    void allowSwitchOffChanged();

private:
    friend class Toggle;
    void TurnedOn(Toggle* toggle);
    QList<QPointer<Toggle>> members;
};

} // namespace Ui
