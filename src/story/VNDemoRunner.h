#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "story/VNDialogueUI.h"
#include "story/VNPlayer.h"
#include "story/VNScenario.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace ZidAziReviri {

/// Plays the demo story whenever it is enabled (with `startWhenEnabled`) and shows
/// `backToStartButton` when the story ends; that button calls `StartDemo` again.
class VNDemoRunner : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ZidAziReviri::VNPlayer* player MEMBER player NOTIFY changed)
    Q_PROPERTY(ZidAziReviri::VNDialogueUI* dialogueUI MEMBER dialogueUI NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* backToStartButton MEMBER backToStartButton NOTIFY changed)
    Q_PROPERTY(bool startWhenEnabled MEMBER startWhenEnabled NOTIFY changed)

public:
    explicit VNDemoRunner(QObject* parent = nullptr);
    ~VNDemoRunner() override;

    Q_INVOKABLE void StartDemo();
    /// A new demo story each call.
    static VNScenario BuildDemoScenario() { return BuildDemo(); }

    QPointer<VNPlayer> player;
    QPointer<VNDialogueUI> dialogueUI;
    QPointer<Host::SceneObject> backToStartButton;
    bool startWhenEnabled = true;

Q_SIGNALS:
    void changed();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    quint64 endHandler = 0; // the one subscription to the player's end
};

} // namespace ZidAziReviri
