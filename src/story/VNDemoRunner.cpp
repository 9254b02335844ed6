/*
 * Finds the player and dialogue UI, hooks the story's end to the restart button, then starts a
 * freshly built demo.
 */
#include "story/VNDemoRunner.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "story/VNDialogueUI.h"
#include "story/VNPlayer.h"

namespace ZidAziReviri {

VNDemoRunner::VNDemoRunner(QObject* parent)
    : Host::Component(parent) {}

VNDemoRunner::~VNDemoRunner() = default;

void VNDemoRunner::OnEnable() {
    if (startWhenEnabled)
        StartDemo();
}

void VNDemoRunner::StartDemo() {
    // A bound player wins; the search runs only while the pointer is null, which QPointer also
    // becomes once its object is destroyed.
    if (!player)
        player = Host()->FindObjectOfType<VNPlayer>(true);
    if (!dialogueUI)
        dialogueUI = Host()->FindObjectOfType<VNDialogueUI>(true);
    if (!player) {
        qCCritical(lcApp) << "[VNDemoRunner] 场景中未找到 VNPlayer，请挂载或绑定。";
        return;
    }
    if (backToStartButton)
        backToStartButton->SetActive(false);
    // Subscribed exactly once, however often the demo starts.
    player->OnEnd.Unsubscribe(endHandler);
    endHandler = player->OnEnd.Subscribe(this, [this] {
        if (backToStartButton)
            backToStartButton->SetActive(true);
    });
    auto scenario = std::make_shared<const VNScenario>(BuildDemoScenario());
    // The UI is optional: without one the player runs the story directly.
    if (dialogueUI)
        dialogueUI->StartStory(scenario);
    else
        player->Play(scenario);
}

void VNDemoRunner::OnDestroy() {
    // The handler captures `this`, so it must not outlive the runner.
    if (player)
        player->OnEnd.Unsubscribe(endHandler);
}

} // namespace ZidAziReviri
