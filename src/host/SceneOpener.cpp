#include "host/SceneOpener.h"
#include "host/Engine.h"
#include "host/SceneManager.h"

namespace Host {

SceneOpener::SceneOpener(QObject* parent)
    : Component(parent) {}

void SceneOpener::Start() {
    StartSequence(Open());
}

Sequence SceneOpener::Open() {
    co_await RealSeconds{delay};
    Host()->Scenes().LoadSceneAsync(sceneName);
}

} // namespace Host
