#pragma once
#include "host/Component.h"

namespace Host {

/// Opens another scene a while after its own scene starts, asynchronously.
class SceneOpener : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sceneName MEMBER sceneName NOTIFY changed)
    Q_PROPERTY(double delay MEMBER delay NOTIFY changed)

public:
    explicit SceneOpener(QObject* parent = nullptr);
    void Start() override;

    QString sceneName;
    double delay = 1.0;

Q_SIGNALS:
    void changed();

private:
    Sequence Open();
};

} // namespace Host
