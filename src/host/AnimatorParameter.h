#pragma once
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Host {

/// One parameter of an animator, declared in the scene: its name, its kind (a trigger unless
/// said otherwise) and its value at start. Triggers start unset whatever `value` says; bools
/// and triggers read any non-zero value as set.
class AnimatorParameter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(Host::AnimatorParameter::Kind kind MEMBER kind)
    Q_PROPERTY(double value MEMBER value)

public:
    enum Kind { Float, Int, Bool, Trigger };
    Q_ENUM(Kind)

    using QObject::QObject;

    QString name;
    Kind kind = Trigger;
    double value = 0;
};

} // namespace Host
