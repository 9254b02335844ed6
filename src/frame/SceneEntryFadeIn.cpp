#include "frame/SceneEntryFadeIn.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include <algorithm>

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
    if (fadeInDuration > 0) {
        double elapsed = 0;
        while (elapsed < fadeInDuration) {
            coverGroup->SetAlpha(1 - std::min(1.0, elapsed / fadeInDuration));
            co_await Host::Frames{1};
            elapsed += Host()->Clock().UnscaledDeltaTime();
        }
    }
    coverGroup->Set(0, false, false);
}
