/*
 * Carries out a scene change: FadeToScene starts the Transition coroutine, which raises the cover
 * frame by frame, animates the caption and then loads the scene. The engine keeps one controller
 * as the current instance; Awake claims that place and OnDestroy gives it up. isTransitioning
 * blocks further requests from before the coroutine starts until the load is due.
 */
#include "frame/SceneTransitionController.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include <QQuickItem>
#include <algorithm>

SceneTransitionController::SceneTransitionController(QObject* parent)
    : Host::Component(parent) {}

SceneTransitionController* SceneTransitionController::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<SceneTransitionController>() : nullptr;
}

void SceneTransitionController::Awake() {
    // A scene opened inside a tick wakes before the previous one is gone: its controller is
    // no rival.
    const SceneTransitionController* existing = Instance();
    const QQuickItem* scene = Host()->Scenes().CurrentScene();
    if (existing && existing != this && scene && existing->Item() && !scene->isAncestorOf(existing->Item()))
        Host()->SetInstance<SceneTransitionController>(nullptr);
    if (!Host()->ClaimInstance(this, false))
        return;
    if (coverGroup)
        coverGroup->Set(0, false, false);
}

// When the next controller already holds the place, the check keeps this one from clearing it.
void SceneTransitionController::OnDestroy() {
    // The next scene's controller wakes before this one is gone: make way for it.
    if (Instance() == this)
        Host()->SetInstance<SceneTransitionController>(nullptr);
}

void SceneTransitionController::FadeToScene(const QString& sceneName) {
    if (isTransitioning)
        return;
    isTransitioning = true;
    Q_EMIT changed();
    StartSequence(Transition(sceneName));
}

Host::Sequence OpenSceneNextFrame(QString sceneName) {
    // Never from inside an input handler of the scene that is about to go.
    co_await Host::Frames{1};
    Host::Engine::Current()->Scenes().LoadScene(sceneName);
}

// The name is taken by value because the coroutine outlives the call; a reference could dangle
// after the first suspension.
Host::Sequence SceneTransitionController::Transition(QString sceneName) {
    if (!coverGroup) {
        co_await OpenSceneNextFrame(sceneName);
        isTransitioning = false;
        co_return;
    }
    if (auto* cover = Host::SceneObject::Of(coverGroup->Item()); cover && !cover->IsActiveSelf())
        cover->SetActive(true);
    coverGroup->SetBlocksInput(true);
    // Keeps the divisor in the loop above zero and total positive, so that at least one frame is
    // awaited before loading.
    const double fade = fadeOutDuration > 0 ? fadeOutDuration : 0.01;
    const double loading = std::max(loadingDuration, 0.0);
    // With a fade of 0.5 and a loading time of 1, alpha is 0.5 after 0.25 seconds, and the full
    // cover stays from 0.5 to 1.
    const double total = std::max(fade, loading);
    double elapsed = 0, dotTimer = 0;
    int dots = 0;
    if (loadingText) {
        if (auto* caption = Host::SceneObject::Of(loadingText))
            caption->SetActive(true);
        loadingText->SetText(loadingBaseText);
    }
    while (elapsed < total) {
        const double dt = Host()->Clock().UnscaledDeltaTime();
        elapsed += dt;
        coverGroup->SetAlpha(elapsed <= fade ? std::clamp(elapsed / fade, 0.0, 1.0) : 1.0);
        if (loadingText && loading > 0) {
            dotTimer += dt;
            // The tolerance accepts frame times that add up a hair short of dotInterval. Requiring
            // at least one dot also keeps the modulus below from being 0. With maxDots at 3 the
            // count runs 1, 2, 3, 0.
            if (dotTimer >= dotInterval - 1e-9 && maxDots >= 1) {
                dotTimer = 0;
                dots = (dots + 1) % (maxDots + 1);
                loadingText->SetText(loadingBaseText + QString(dots, QLatin1Char('.')));
            }
        }
        co_await Host::Frames{1};
    }
    isTransitioning = false;
    Host()->Scenes().LoadScene(sceneName);
}
