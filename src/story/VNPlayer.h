#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include "story/VNScenario.h"
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace ZidAziReviri {

/// Walks the nodes of a story and tells the view through its events: a dialogue node waits
/// for `Continue`, a choice node with choices for `SelectChoice`; a choice node without
/// choices moves on at once. Within one step it makes at most as many such moves as the
/// story has nodes, then ends the story with a warning, so a story that loops on itself
/// cannot hang. Switching the component off stops the story without an event.
class VNPlayer : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool playing READ IsPlaying NOTIFY stateChanged)
    Q_PROPERTY(int currentNodeIndex READ CurrentNodeIndex NOTIFY stateChanged)

public:
    using Host::Component::Component;

    /// Plays `newScenario` (nothing: the story already set) from its start node.
    void Play(std::shared_ptr<const VNScenario> newScenario);
    Q_INVOKABLE void Continue();
    Q_INVOKABLE void SelectChoice(int choiceIndex);
    Q_INVOKABLE void Stop();
    void EnterNode(int index);

    bool IsPlaying() const { return isPlaying; }
    int CurrentNodeIndex() const { return currentIndex; }
    const VNScenario* Scenario() const { return scenario.get(); }

    Host::Event<int> OnNodeEnter;
    Host::Event<QString, QString> OnDialogue;
    Host::Event<QList<VNChoice>> OnChoices;
    Host::Event<> OnEnd;

Q_SIGNALS:
    void stateChanged();

protected:
    void OnDisable() override;

private:
    void End();
    std::shared_ptr<const VNScenario> scenario;
    int currentIndex = -1;
    bool isPlaying = false;
};

} // namespace ZidAziReviri
