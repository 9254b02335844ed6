#include "host/SceneOpener.h"
#include "host/Engine.h"
#include "host/SceneManager.h"

namespace Host {

SceneOpener::SceneOpener(QObject* parent)
    : Component(parent) {}

void SceneOpener::Start() {
    wait = StartSequence(Open());
}

Sequence SceneOpener::Open() {
    co_await RealSeconds{delay};
    Begin();
}

void SceneOpener::OpenNow() {
    StopSequence(wait);
    Begin();
}

void SceneOpener::Begin() {
    if (!load)
        load = Host()->Scenes().LoadSceneAsync(sceneName);
}

void SceneOpener::Update() {
    if (!load || load->progress == shownProgress)
        return;
    shownProgress = load->progress;
    Q_EMIT progressChanged();
}

} // namespace Host
