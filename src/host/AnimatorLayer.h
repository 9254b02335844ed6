#pragma once
#include "host/AnimatorState.h"
#include "host/AnimatorTransition.h"
#include <QList>
#include <QObject>
#include <QQmlListProperty>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Host {

/// One layer of an animator, addressed by its index (declaration order) or its name. It
/// plays one state at a time, from `entry` (empty: the first state). Layers mix in order:
/// each one's values are blended over those below by its `weight`; the first layer always
/// counts in full. A property that the playing state does not animate keeps the value it
/// had when the animator woke (or what a lower layer gives it).
class AnimatorLayer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(double weight MEMBER weight)
    Q_PROPERTY(QString entry MEMBER entry)
    Q_PROPERTY(QQmlListProperty<Host::AnimatorState> states READ States)
    Q_PROPERTY(QQmlListProperty<Host::AnimatorTransition> transitions READ Transitions)

public:
    using QObject::QObject;

    QQmlListProperty<AnimatorState> States() { return {this, &states}; }
    QQmlListProperty<AnimatorTransition> Transitions() { return {this, &transitions}; }

    QString name;
    double weight = 1;
    QString entry;
    QList<AnimatorState*> states;
    QList<AnimatorTransition*> transitions;
};

} // namespace Host
