/*
 * Turns vertical drags and taps into fades of one alpha group and keeps the rest of the interface
 * in step with them. Update gives up while gestures are blocked; otherwise it starts a drag, lets
 * Follow move the alpha with the pointer and hands the end to Release, which snaps the alpha back
 * or starts a fade. isFadedOut decides whether a drag hides or wakes, and it flips when a fade
 * starts, not when it ends. Fades run as sequences, and StopFades comes before each new one so
 * that two don't drive the same alpha.
 */
#include "frame/UIFadeController.h"
#include "host/Engine.h"
#include "host/ModalPanel.h"
#include "platform/Log.h"
#include "ui/HitTest.h"
#include "ui/Input.h"
#include "ui/Tween.h"
#include <QQuickItem>
#include <algorithm>
#include <cmath>

namespace {
constexpr double TAP_SECONDS = 0.2, TAP_PIXELS = 10, RECOVERY_ALPHA = 0.4, RECOVERY_SECONDS = 0.5;
constexpr double GESTURE_PAUSE = 0.5, SCROLL_SPEED_LIMIT = 10;
} // namespace

UIFadeController::UIFadeController(QObject* parent)
    : Host::Component(parent) {}

void UIFadeController::Awake() {
    if (!targetGroup)
        targetGroup = Ui::GroupAlpha::Find(Item());
    // Not fatal: Alpha then reports 1, and the fade methods and the drag handling return early
    // when there is no group.
    if (!targetGroup) {
        qCWarning(lcApp) << "[UIFadeController] no group alpha to fade";
        qCCritical(lcApp) << "[UIFadeController] swipe to hide is off";
    }
}

void UIFadeController::Start() {
    ShowReturnButton();
}

double UIFadeController::Alpha() const {
    return targetGroup ? targetGroup->Alpha() : 1;
}

void UIFadeController::SetAlpha(double alpha) {
    if (targetGroup)
        targetGroup->SetAlpha(std::clamp(alpha, 0.0, 1.0));
}

bool UIFadeController::Inside(QPointF windowPoint) const {
    if (!dragArea || !dragArea->window())
        return true; // can't be projected: counts as inside
    const QPointF p = dragArea->mapFromScene(windowPoint);
    // Left and bottom edges belong to the area, right and top don't (y grows downward here).
    return p.x() >= 0 && p.x() < dragArea->width() && p.y() > 0 && p.y() <= dragArea->height();
}

bool UIFadeController::GesturesBlocked() const {
    Ui::Input* input = Ui::Input::Get();
    if (!dragArea || isAnimating || Host()->Clock().Time() < animationCooldownEnd)
        return true;
    // Controls are looked for only on a press, so a drag that is already running isn't cut short
    // when it passes over a button.
    if (input->PointerDown()) {
        const auto under = Ui::HitTest(input->PointerPosition());
        if (std::any_of(under.begin(), under.end(),
                        [](const QQuickItem* item) { return Ui::IsControl(item); }))
            return true;
    }
    // The scene's own list, and every panel that carries a ModalPanel.
    return std::any_of(
               checkPanels.begin(), checkPanels.end(),
               [](const Host::SceneObject* panel) { return panel && panel->IsActiveInHierarchy(); }) ||
           Host::ModalPanel::AnyOpen(*Host());
}

void UIFadeController::Update() {
    if (GesturesBlocked())
        return;
    for (const Ui::ScrollView* view : std::as_const(ignoreScrollViews))
        if (view && std::abs(view->Velocity()) > SCROLL_SPEED_LIMIT) {
            isDragging = false;
            currentDragAmount = 0;
            return;
        }
    if (!targetGroup)
        return;
    Ui::Input* input = Ui::Input::Get();
    const QPointF at = input->PointerPosition();
    if (input->PointerDown() && Inside(at)) {
        isDragging = true;
        dragStartPos = at;
        currentDragAmount = 0;
        dragStartTime = Host()->Clock().Time();
    }
    if (isDragging && input->PointerHeld())
        Follow(isFadedOut);
    if (isDragging && input->PointerUp())
        Release(isFadedOut, at);
}

void UIFadeController::Follow(bool wakeUp) {
    const QPointF at = Ui::Input::Get()->PointerPosition();
    // Leaving the area cancels the gesture and puts the alpha back where it was at rest: 0 when
    // hidden, 1 when shown.
    if (!Inside(at)) {
        isDragging = false;
        currentDragAmount = 0;
        SetAlpha(wakeUp ? 0 : 1);
        return;
    }
    // Window pixels grow downward: a hide gesture goes down, a wake-up gesture up.
    const double moved = at.y() - dragStartPos.y();
    // Positive in the direction that counts for this gesture. With sensitivity 1 and threshold 50,
    // 20 pixels down give 1 - 20/50 = 0.6 when hiding, and 20 pixels up give 0.4 when waking. A
    // move the wrong way leaves the alpha as it is, and SetAlpha clamps what goes past the
    // threshold.
    currentDragAmount = (wakeUp ? -moved : moved) * dragSensitivity;
    if (currentDragAmount > 0)
        SetAlpha(wakeUp ? currentDragAmount / dragThreshold : 1 - currentDragAmount / dragThreshold);
}

void UIFadeController::Release(bool wakeUp, QPointF at) {
    isDragging = false;
    const bool tap = Host()->Clock().Time() - dragStartTime < TAP_SECONDS &&
                     std::hypot(at.x() - dragStartPos.x(), at.y() - dragStartPos.y()) < TAP_PIXELS;
    if (!wakeUp) {
        if (tap || currentDragAmount < dragThreshold)
            SetAlpha(1);
        else
            FadeOut();
    } else if (tap) {
        if (isFadedOut && Alpha() < 0.1)
            FadeIn();
    } else if (currentDragAmount >= dragThreshold) {
        // Continues from the alpha the drag has reached, so the interface doesn't jump when the
        // pointer lets go.
        FadeInFromCurrent();
    } else {
        SetAlpha(0);
    }
    currentDragAmount = 0;
}

void UIFadeController::EndDrag() {
    isDragging = false;
    currentDragAmount = 0;
}

void UIFadeController::StopFades() {
    // A stopped sequence doesn't get to the end of FadeTo, so the flag has to be cleared here.
    StopAllSequences();
    isAnimating = false;
}

void UIFadeController::ShowReturnButton() {
    if (returnButton)
        returnButton->SetActive(isFadedOut);
    Q_EMIT changed();
}

// Undoes CompleteFadeOut. Callers check targetGroup first. Every listed component ends up enabled,
// even one that was already disabled before the fade.
void UIFadeController::Restore() {
    targetGroup->SetInteractable(true);
    targetGroup->SetBlocksInput(true);
    for (Host::Component* c : std::as_const(disableComponents))
        if (c)
            c->SetEnabled(true);
}

void UIFadeController::CompleteFadeOut() {
    targetGroup->SetInteractable(false);
    targetGroup->SetBlocksInput(false);
    for (Host::Component* c : std::as_const(disableComponents))
        if (c)
            c->SetEnabled(false);
    ShowReturnButton();
}

void UIFadeController::ToggleFade() {
    if (isFadedOut)
        FadeIn();
    else
        FadeOut();
}

void UIFadeController::FadeOut() {
    if (isFadedOut || !targetGroup)
        return;
    EndDrag();
    StopFades();
    isAnimating = true;
    // Set before the fade has run, so a ToggleFade halfway through turns back with FadeIn. The
    // return button waits for CompleteFadeOut.
    isFadedOut = true;
    Q_EMIT changed();
    StartSequence(FadeOutWithRecovery());
}

void UIFadeController::FadeIn() {
    if (!isFadedOut || !targetGroup)
        return;
    EndDrag();
    // Input comes back at the start of the fade, not at its end, so the interface can be used
    // while it is still appearing.
    Restore();
    StopFades();
    isAnimating = true;
    isFadedOut = false;
    ShowReturnButton();
    StartSequence(FadeTo(1, fadeDuration, {}));
}

void UIFadeController::FadeInFromCurrent() {
    if (!targetGroup)
        return;
    EndDrag();
    // Unlike FadeIn, this also works when the interface isn't faded out: an alpha left below 1 is
    // then simply brought up to 1.
    if (isFadedOut) {
        Restore();
        isFadedOut = false;
        ShowReturnButton();
    } else if (Alpha() >= 1) {
        return;
    }
    StopFades();
    isAnimating = true;
    StartSequence(FadeTo(1, fadeDuration, {}));
}

void UIFadeController::HideImmediate() {
    if (!targetGroup)
        return;
    StopFades();
    targetGroup->Set(0, false, false);
    isFadedOut = true;
    CompleteFadeOut();
}

void UIFadeController::ShowImmediate() {
    if (!targetGroup)
        return;
    StopFades();
    Restore();
    targetGroup->Set(1, true, true);
    isFadedOut = false;
    ShowReturnButton();
}

Host::Sequence UIFadeController::FadeOutWithRecovery() {
    // Back toward 0.4 with a quadratic ease-in, then down to 0.
    const double start = Alpha();
    co_await Ui::Tween(
        RECOVERY_SECONDS, Ui::Ease::Linear,
        [this, start](float p) { SetAlpha(start + double(p) * p * (RECOVERY_ALPHA - start)); }, false);
    co_await FadeTo(0, fadeDuration, [this] { CompleteFadeOut(); });
}

Host::Sequence UIFadeController::FadeTo(double target, double duration, std::function<void()> completion) {
    const double start = Alpha();
    co_await Ui::Tween(
        duration, Ui::Ease::SmoothStep,
        [this, start, target](float e) { SetAlpha(start + (target - start) * e); }, false);
    // Runs while isAnimating is still true; the signal at the end reports that the fade is over.
    if (completion)
        completion();
    isAnimating = false;
    // GesturesBlocked compares against this time: a fade that ends at 3.0 keeps gestures off until
    // 3.5.
    animationCooldownEnd = Host()->Clock().Time() + GESTURE_PAUSE;
    Q_EMIT changed();
}
