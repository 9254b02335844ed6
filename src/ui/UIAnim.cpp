/*
 * Moves a panel between its resting place and an offset hidden place while fading it, one slide at
 * a time. Waking records the resting place and the alpha group; playing in or out stops the
 * running slide, sets input handling and starts a coroutine from the current position and alpha.
 * The coroutine writes both each tick, then clears the handle and may switch the panel off.
 */
#include "ui/UIAnim.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/GroupAlpha.h"
#include "ui/Rect.h"
#include <QQuickItem>
#include <algorithm>

UIAnim::UIAnim(QObject* parent)
    : Host::Component(parent) {}

void UIAnim::Awake() {
    uiRect = Item();
    if (!uiRect) {
        qCWarning(lcApp) << "[UIAnim] belongs on an interface element; disabled";
        SetEnabled(false);
        return;
    }
    canvasGroup = Ui::GroupAlpha::On(uiRect);
    targetAnchoredPos = Ui::Rect::AnchoredPosition(uiRect);
    awake = true;
}

// Enabling plays nothing until Awake has taken the resting place, which the slide needs as its
// target.
void UIAnim::OnEnable() {
    if (awake && playWhenEnabled)
        PlayIn();
}

QPointF UIAnim::HiddenPosition() const {
    return targetAnchoredPos + QPointF(startOffset.x(), startOffset.y());
}

void UIAnim::PlayIn() {
    if (!uiRect || !canvasGroup)
        return;
    StopSequence(runningSlide);
    Ui::Rect::SetAnchoredPosition(uiRect, HiddenPosition());
    canvasGroup->Set(0, true, true);
    Slide(targetAnchoredPos, 1, false);
}

void UIAnim::PlayOut(bool hideOnComplete) {
    if (!uiRect || !canvasGroup)
        return;
    StopSequence(runningSlide);
    canvasGroup->Set(canvasGroup->Alpha(), false, false);
    // The slide starts from the present alpha, so leaving halfway through an entry doesn't jump.
    Slide(HiddenPosition(), 0, hideOnComplete);
}

void UIAnim::ResetToHidden() {
    if (!uiRect || !canvasGroup)
        return;
    Ui::Rect::SetAnchoredPosition(uiRect, HiddenPosition());
    canvasGroup->Set(0, false, false);
}

void UIAnim::Slide(QPointF target, double targetAlpha, bool hide) {
    auto* owner = Host::SceneObject::Of(uiRect);
    if (owner && !owner->IsActiveInHierarchy())
        return; // no slide runs on a switched-off panel
    runningSlide = StartSequence(SlideSequence(target, targetAlpha, hide));
    Q_EMIT changed();
}

Host::Sequence UIAnim::SlideSequence(QPointF target, double targetAlpha, bool hide) {
    const QPointF start = Ui::Rect::AnchoredPosition(uiRect);
    const double startAlpha = canvasGroup->Alpha();
    // The floor keeps the division below valid when the duration is zero or negative.
    const double d = std::max(duration, 0.0001);
    const Platform::Clock& clock = Host()->Clock();
    double elapsed = 0;
    while (elapsed < d) {
        elapsed += useUnscaledTime ? clock.UnscaledDeltaTime() : clock.DeltaTime();
        const double t = std::clamp(elapsed / d, 0.0, 1.0);
        // Smoothstep: a quarter of the way through, e is 0.15625, so a 40 unit slide has moved
        // 6.25.
        const double e = 3 * t * t - 2 * t * t * t;
        Ui::Rect::SetAnchoredPosition(uiRect, start + (target - start) * e);
        canvasGroup->SetAlpha(startAlpha + (targetAlpha - startAlpha) * e);
        co_await Host::Frames{1};
    }
    Ui::Rect::SetAnchoredPosition(uiRect, target);
    canvasGroup->SetAlpha(targetAlpha);
    // Cleared before the signal, so that listeners reading IsSliding get false.
    runningSlide = 0;
    Q_EMIT changed();
    if (hide && targetAlpha <= 0)
        if (auto* owner = Host::SceneObject::Of(uiRect))
            owner->SetActive(false);
}
