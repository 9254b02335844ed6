#pragma once
#include "host/Component.h"
#include "host/SceneManager.h"
#include <memory>

namespace Host {

/// Opens another scene a while after its own scene starts, asynchronously. `progress` is
/// that load's own, from 0 (not begun) to 1 (shown). `OpenNow` skips what is left of the
/// wait; a load already under way goes on as it is.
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
    Q_INVOKABLE void OpenNow();
    double Progress() const { return shownProgress; }

    QString sceneName;
    double delay = 1.0;

Q_SIGNALS:
    void changed();
    void progressChanged();

private:
    Sequence Open();
    void Begin();
    std::shared_ptr<SceneLoad> load;
    SequenceHandle wait = 0;
    double shownProgress = 0;
};

} // namespace Host
