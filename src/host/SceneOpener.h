#pragma once
#include "host/Component.h"
#include "host/SceneManager.h"
#include <memory>

namespace Host {

/// Opens another scene a while after its own scene starts, asynchronously. `progress` is
/// that load's own, from 0 (not begun) to 1 (shown).
class SceneOpener : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString sceneName MEMBER sceneName NOTIFY changed)
    Q_PROPERTY(double delay MEMBER delay NOTIFY changed)
    Q_PROPERTY(double progress READ Progress NOTIFY progressChanged)

public:
    explicit SceneOpener(QObject* parent = nullptr);
    void Start() override;
    void Update() override;
    double Progress() const { return shownProgress; }

    QString sceneName;
    double delay = 1.0;

Q_SIGNALS:
    void changed();
    void progressChanged();

private:
    Sequence Open();
    std::shared_ptr<SceneLoad> load;
    double shownProgress = 0;
};

} // namespace Host
