#pragma once
#include "host/Component.h"
#include <memory>

class ScreenAwake;

/// The keep-running mode: the app goes on while it is not in focus (the host only pauses
/// when the window is minimised), and the screen never sleeps while the component lives.
class BackgroundRunner : public Host::Component {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BackgroundRunner(QObject* parent = nullptr);
    ~BackgroundRunner() override;

    bool KeepsScreenAwake() const;
    void Start() override;
    void OnDestroy() override;

private:
    std::unique_ptr<ScreenAwake> awake;
};
