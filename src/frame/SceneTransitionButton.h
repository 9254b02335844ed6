#pragma once
#include "host/Component.h"

/// The click of a button that opens `targetSceneName` through the scene's transition
/// controller, or at the next frame without one.
class SceneTransitionButton : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString targetSceneName MEMBER targetSceneName NOTIFY changed)

public:
    explicit SceneTransitionButton(QObject* parent = nullptr);
    Q_INVOKABLE void OnClickGoToTargetScene();

    QString targetSceneName = QStringLiteral("VN");

Q_SIGNALS:
    void changed();
};
