/*
 * Checks the scene name on a click, then hands it to the shared SceneTransitionController or, when
 * there is none, starts a sequence that loads the scene without a fade.
 */
#include "frame/SceneTransitionButton.h"
#include "frame/SceneTransitionController.h"
#include "platform/Log.h"

SceneTransitionButton::SceneTransitionButton(QObject* parent)
    : Host::Component(parent) {}

void SceneTransitionButton::OnClickGoToTargetScene() {
    if (targetSceneName.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral(
            "[SceneTransitionButton] targetSceneName 为空，无法切换场景。");
        return;
    }
    if (SceneTransitionController* controller = SceneTransitionController::Instance()) {
        controller->FadeToScene(targetSceneName);
        return;
    }
    qCWarning(lcApp).noquote() << QStringLiteral(
        "[SceneTransitionButton] 未找到 SceneTransitionController，改为直接切场景（无淡入淡出）。");
    StartSequence(OpenSceneNextFrame(targetSceneName));
}
