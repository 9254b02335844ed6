#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace Host {

class AnimatorParameter;

/// A transition of an animator layer, from the state `from` (empty: from any state) to `to`.
/// It fires when all its conditions hold and, with `hasExitTime`, once the state's
/// normalised time has reached `exitTime` (for a looping state: each time a run passes that
/// point). The conditions are texts: "name" (a trigger set or a bool true), "!name" (a bool
/// false) and "name > 1", "name < 1", "name == 1", "name != 1" for floats and integers. The
/// triggers among them are consumed when it fires. The old and the new state are then
/// blended over `fade` seconds. A transition with neither a condition nor an exit time
/// fires at once.
class AnimatorTransition : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString from MEMBER from)
    Q_PROPERTY(QString to MEMBER to)
    Q_PROPERTY(QStringList when MEMBER when)
    Q_PROPERTY(bool hasExitTime MEMBER hasExitTime)
    Q_PROPERTY(double exitTime MEMBER exitTime)
    Q_PROPERTY(double fade MEMBER fade)
    Q_PROPERTY(bool canTransitionToSelf MEMBER canTransitionToSelf)

public:
    /// One parsed condition, on the parameter at `index`.
    struct Condition {
        enum Test { IsSet, IsClear, Greater, Less, Equal, NotEqual };
        int index = -1;
        Test test = IsSet;
        double threshold = 0;
        bool Holds(double value) const;
    };

    using QObject::QObject;

    /// Parses `when` against the parameter list; false, with the reason, on a condition that
    /// names no parameter or does not fit its kind.
    bool Prepare(const std::vector<AnimatorParameter*>& parameters, QString* error);

    QString from;
    QString to;
    QStringList when;
    bool hasExitTime = false;
    double exitTime = 1;
    double fade = 0.1;
    /// From any state: also fire when the layer already plays `to`.
    bool canTransitionToSelf = false;

    std::vector<Condition> conditions;
    bool valid = false;
};

} // namespace Host
