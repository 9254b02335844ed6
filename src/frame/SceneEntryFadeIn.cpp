#include "frame/SceneEntryFadeIn.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/Tween.h"

SceneEntryFadeIn::SceneEntryFadeIn(QObject* parent)
    : Host::Component(parent) {}

void SceneEntryFadeIn::Awake() {
    if (!coverGroup) {
        qCWarning(lcApp) << "[SceneEntryFadeIn] no cover bound: the scene opens without a fade-in";
        return;
    }
    coverGroup->Set(1, false, true);
}

void SceneEntryFadeIn::Start() {
    if (coverGroup)
        StartSequence(Fade());
}

Host::Sequence SceneEntryFadeIn::Fade() {
    // Linear on real time; a duration of 0 or less shows the scene at once.
    co_await Ui::Tween(fadeInDuration, Ui::Ease::Linear, [this](float p) { coverGroup->SetAlpha(1 - p); });
    coverGroup->Set(0, false, false);
}
