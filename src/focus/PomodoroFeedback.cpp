// The focus timer's feedback: the input tooltip, the end toast and Brimmo's supervision cues.
#include "focus/PomodoroTimer.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/Rect.h"
#include "ui/Tween.h"
#include <cmath>
#include <numbers>

namespace {
constexpr double SHAKE_SECONDS = 0.08, SHAKE_DEPTH = 10, FLASH_SECONDS = 0.15;
} // namespace

// Does nothing until the resting place has been recorded, as `tooltipRest` has no meaning before
// that.
void PomodoroTimer::PutTooltipAtRest() {
    if (tooltipAlphaGroup && tooltipRestTaken)
        Ui::Rect::SetAnchoredPosition(tooltipAlphaGroup->Item(), tooltipRest);
}

void PomodoroTimer::ShowTooltip(const QString& message) {
    if (!tooltipAlphaGroup || !tooltipText) {
        qCWarning(lcApp) << "提示框组件未分配！";
        return;
    }
    tooltipText->SetText(message);
    // The old motion is stopped before the tooltip is put back, or its next step could move it
    // away again.
    StopSequence(tooltipSequence);
    PutTooltipAtRest(); // a motion cut short leaves no offset behind
    // A stopped sequence never reaches the line that clears this flag, so it is cleared here.
    isTooltipShowing = false;
    // At alpha 0.05 the tooltip counts as hidden and fades in; at 0.4 it is still seen and gets
    // the shake instead.
    tooltipSequence = StartSequence(tooltipAlphaGroup->Alpha() > 0.1 ? TooltipReemphasis() : TooltipFadeIn());
}

void PomodoroTimer::HideTooltip() {
    // The flag is true only while a fade runs, so a tooltip standing fully shown is recognised by
    // its alpha. Nothing happens when it is both idle and practically invisible.
    if (!tooltipAlphaGroup || (!isTooltipShowing && tooltipAlphaGroup->Alpha() <= 0.01))
        return;
    StopSequence(tooltipSequence);
    PutTooltipAtRest();
    tooltipSequence = StartSequence(TooltipFadeOut());
}

// The lambdas inside a co_await capture only plain values (g++ 12 may destroy the
// temporaries of a co_await expression twice) and reach the tooltip through the member.
void PomodoroTimer::SetTooltip(double alpha, QPointF offset) {
    if (!tooltipAlphaGroup)
        return;
    tooltipAlphaGroup->SetAlpha(alpha);
    // The offset is added to the fixed resting place and not to the current position, so steps
    // don't add up.
    Ui::Rect::SetAnchoredPosition(tooltipAlphaGroup->Item(), tooltipRest + offset);
}

Host::Sequence PomodoroTimer::TooltipFadeIn() {
    isTooltipShowing = true;
    // Starts from the present alpha to avoid a jump: from 0.4, halfway gives 0.4 + 0.6 * 0.5 =
    // 0.7.
    const double from = tooltipAlphaGroup->Alpha();
    co_await Ui::Tween(
        tooltipFadeDuration, Ui::Ease::SmoothStep,
        [this, from](float e) { SetTooltip(from + (1 - from) * e); }, false);
    isTooltipShowing = false;
}

Host::Sequence PomodoroTimer::TooltipFadeOut() {
    isTooltipShowing = true;
    // From 0.8, halfway gives alpha 0.4 and half of `tooltipMoveDistance`.
    const double from = tooltipAlphaGroup->Alpha();
    co_await Ui::Tween(
        tooltipFadeDuration, Ui::Ease::SmoothStep,
        [this, from](float e) { SetTooltip(from * (1 - e), QPointF(0, tooltipMoveDistance * e)); }, false);
    // Takes the offset back once the tooltip is invisible, so the next fade-in starts at rest.
    SetTooltip(0);
    isTooltipShowing = false;
}

// A new message while the tooltip shows: a short shake down and a dip of its alpha.
Host::Sequence PomodoroTimer::TooltipReemphasis() {
    const double a0 = tooltipAlphaGroup->Alpha();
    // sin(pi * t) runs 0, 1, 0, so the offset reaches -10 halfway and returns by itself.
    co_await Ui::Tween(
        SHAKE_SECONDS, Ui::Ease::Linear,
        [this, a0](float t) { SetTooltip(a0, QPointF(0, -SHAKE_DEPTH * std::sin(std::numbers::pi * t))); },
        false);
    SetTooltip(a0);
    // Alpha 1 flashes to 0.5, and 0.4 to 0.3, the lowest target. A tooltip caught at 0.2 goes up
    // to 0.3.
    const double dipped = std::max(a0 * 0.5, 0.3);
    co_await Ui::Tween(
        FLASH_SECONDS, Ui::Ease::Linear,
        [this, a0, dipped](float t) {
            SetTooltip(a0 + std::clamp(std::sin(std::numbers::pi * t), 0.0, 1.0) * (dipped - a0));
        },
        false);
    SetTooltip(a0);
    // The message may have come in the middle of a fade, with alpha below 1; this brings it to
    // full.
    co_await TooltipFadeIn();
}

void PomodoroTimer::ShowCompletedTooltip() {
    if (!completedTooltip || !completedTooltip->label) {
        qCWarning(lcApp) << "计时结束提示框组件未分配！";
        return;
    }
    // The player keeps one resting place; a toast still on screen is put back there first.
    completedTooltip->Clear();
    Ui::TooltipPlayer::Motion drop;
    drop.fade = completedTooltipFadeDuration;
    drop.startRise = completedTooltipMoveDistance;
    drop.riseIn = -completedTooltipMoveDistance;
    drop.riseOut = completedTooltipMoveDistance;
    completedTooltip->Show(QStringLiteral("计时结束"), completedTooltipDisplayDuration, drop);
}

void PomodoroTimer::StartSupervisionAnimation() {
    // An empty name means that no supervision parameter is configured.
    if (!petAnimator || supervisionBool.isEmpty())
        return;
    petAnimator->SetBool(supervisionBool, true);
    qCInfo(lcApp) << "设置 Pet 监管状态: true";
}

void PomodoroTimer::StopSupervisionAnimation() {
    if (!petAnimator || supervisionBool.isEmpty())
        return;
    petAnimator->SetBool(supervisionBool, false);
    qCInfo(lcApp) << "设置 Pet 监管状态: false";
}

void PomodoroTimer::EnsureIdleState() {
    // A restore still waiting is replaced, so two never run side by side.
    StopSequence(idleRestoreSequence);
    idleRestoreSequence = StartSequence(EnsureIdleStateRoutine());
}

Host::Sequence PomodoroTimer::EnsureIdleStateRoutine() {
    qCInfo(lcApp) << "==================== ENTER EnsureIdleStateRoutine ====================";
    if (!petAnimator) {
        qCWarning(lcApp) << "EnsureIdleStateRoutine: petAnimator 为 null，无法恢复动画";
        co_return;
    }
    qCInfo(lcApp).noquote() << QStringLiteral(
                                   "EnsureIdleStateRoutine: 退出监管，状态='%1'，idle='%2'，时长=%3s")
                                   .arg(exitSupervisionState, idleAnimation)
                                   .arg(exitSupervisionAnimDuration);
    // The random and supervision bools are cleared before the exit state is played, so none of
    // them is still set while it runs.
    for (const QString& name : randomAnimBools)
        petAnimator->SetBool(name, false);
    if (!supervisionBool.isEmpty())
        petAnimator->SetBool(supervisionBool, false);
    if (!exitSupervisionState.isEmpty())
        petAnimator->Play(exitSupervisionState);
    petAnimator->Advance(0);
    co_await Host::RealSeconds{exitSupervisionAnimDuration};
    // Checked again because the animator may have gone during the wait.
    if (!petAnimator)
        co_return;
    petAnimator->CrossFade(idleAnimation, 0, 0, 0);
    petAnimator->Advance(0);
    // The sequence is ending, so its handle is dropped and a later StopSequence gets 0.
    idleRestoreSequence = 0;
    qCInfo(lcApp) << "EnsureIdleStateRoutine: 已执行动画切换";
    qCInfo(lcApp) << "==================== EXIT EnsureIdleStateRoutine ====================";
}

void PomodoroTimer::StartRandomAnimations() {
    // Stopping the old loop first keeps two loops from setting the same bools.
    StopSequence(randomAnimSequence);
    randomAnimSequence = StartSequence(RandomAnimationLoop());
}

void PomodoroTimer::StopRandomAnimations() {
    // Stopping the sequence cuts the loop off wherever it waits, so the bool it had set is
    // switched off here. The supervision bool is left as it is.
    isRandomAnimRunning = false;
    StopSequence(randomAnimSequence);
    // -1 equals no index, so the first pick of the next run is free.
    lastRandomIndex = -1;
    if (petAnimator)
        for (const QString& name : randomAnimBools)
            petAnimator->SetBool(name, false);
}

Host::Sequence PomodoroTimer::RandomAnimationLoop() {
    qCInfo(lcApp) << "随机动画协程启动";
    isRandomAnimRunning = true;
    if (petAnimator) {
        for (const QString& name : randomAnimBools)
            petAnimator->SetBool(name, false);
        if (!supervisionBool.isEmpty())
            petAnimator->SetBool(supervisionBool, true);
    }
    co_await Host::RealSeconds{0.1};
    // One round with an interval of 20 s and an animation of 5 s takes 20 + 5.1 + 0.35 = 25.45 s.
    // The flag is read again after the long waits, since it may change during them.
    for (;;) {
        if (!isRandomAnimRunning)
            break;
        co_await Host::RealSeconds{randomAnimInterval};
        if (!isRandomAnimRunning)
            break;
        // Goes back to the interval wait, so an empty list doesn't make the loop spin.
        if (randomAnimBools.isEmpty() || !petAnimator)
            continue;
        int index = Host()->Random().Range(0, int(randomAnimBools.size()));
        // Draws again until the animation differs from the last one. With a single entry that
        // could never happen, hence the size test.
        while (randomAnimBools.size() > 1 && index == lastRandomIndex)
            index = Host()->Random().Range(0, int(randomAnimBools.size()));
        lastRandomIndex = index;
        // The two lists are matched by index; an animation without a duration of its own gets 5
        // seconds.
        const double duration = index < randomAnimDurations.size() ? randomAnimDurations[index] : 5.0;
        qCInfo(lcApp).noquote() << QStringLiteral("【随机动画】开始播放: %1，时长: %2秒")
                                       .arg(randomAnimBools[index])
                                       .arg(duration);
        petAnimator->SetBool(randomAnimBools[index], true);
        co_await Host::RealSeconds{duration + 0.1};
        // Leaving here skips the reset of the current bool, which EnsureIdleState below takes care
        // of.
        if (!isRandomAnimRunning || !petAnimator)
            break;
        petAnimator->SetBool(randomAnimBools[index], false);
        co_await Host::RealSeconds{0.35};
        if (petAnimator && !supervisionBool.isEmpty())
            petAnimator->SetBool(supervisionBool, true);
        qCInfo(lcApp) << "回到监管idle状态";
    }
    // Reached only through the breaks above.
    EnsureIdleState();
    isRandomAnimRunning = false;
}
