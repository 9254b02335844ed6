// The focus timer's own panel operations: open, the three closes, the delayed close after a
// start from the open panel, and the panel fades.
#include "focus/PomodoroTimer.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/TextField.h"
#include "ui/Tween.h"

namespace {
QString Flag(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

// Closing from here goes through ClosePanelWithoutStopping and so also gives up the reopening at
// the end of the countdown. Opening picks the running or the idle layout from `isRunning`.
void PomodoroTimer::ToggleTimerPanel() {
    qCInfo(lcApp).noquote() << QStringLiteral(
                                   "ToggleTimerPanel 被调用，当前可见: %1, isRunning: %2, isPaused: %3")
                                   .arg(Flag(isPanelVisible), Flag(isRunning), Flag(isPaused));
    if (isPanelVisible) {
        ClosePanelWithoutStopping();
        return;
    }
    // A fade-out still under way would deactivate the panel at its end, after this opening, so it
    // is stopped first.
    StopSequence(panelFadeSequence);
    isPanelVisible = true;
    if (timerPanel)
        timerPanel->SetActive(true);
    PanelFadeIn();
    if (auto* sound = DeepSeek::SoundManager::Instance())
        sound->Play_PomodoroPanelOpen();
    if (isRunning) {
        // Opening during a countdown counts like having started it from the open panel: EndTimer
        // then shows the panel again.
        wasPanelOpenBeforeTimerStart = true;
        UpdatePanelForRunningState();
    } else {
        ResetTimerState();
    }
}

void PomodoroTimer::OpenPanel() {
    if (!isPanelVisible)
        ToggleTimerPanel();
}

void PomodoroTimer::ClosePanelDirect() {
    if (isPanelVisible)
        ClosePanel("ClosePanel 被调用 - 仅关闭面板，不停止计时");
}

// Unlike ClosePanelDirect this does not test `isPanelVisible`, so the close button also works on a
// panel that was shown by other means and still counts as hidden. The reopening flag stays as it
// is.
void PomodoroTimer::ClosePanelCompletely() {
    ClosePanel("ClosePanelCompletely 被调用 - 仅关闭面板UI，不停止计时");
}

void PomodoroTimer::ClosePanelWithoutStopping() {
    qCInfo(lcApp) << "ClosePanelWithoutStopping 被调用 - 仅关闭面板，不停止计时";
    qCInfo(lcApp) << "用户主动关闭面板，设置 wasPanelOpenBeforeTimerStart = false";
    wasPanelOpenBeforeTimerStart = false;
    ClosePanel("ClosePanel 被调用 - 仅关闭面板，不停止计时");
}

void PomodoroTimer::ClosePanel(const char* log) {
    qCInfo(lcApp).noquote() << QString::fromUtf8(log);
    HideTooltip();
    StopSequence(panelFadeSequence);
    // Turns false before the fade has run, so a toggle during the fade opens the panel again.
    isPanelVisible = false;
    PanelFadeOut();
}

void PomodoroTimer::UpdatePanelForRunningState() {
    qCInfo(lcApp) << "UpdatePanelForRunningState - 显示当前计时状态";
    if (inputFieldsParent)
        inputFieldsParent->SetActive(false);
    SetTimeLabelsShown(true);
    if (taskBarParent)
        taskBarParent->SetActive(false);
    ShowRunningLine();
    if (startButton)
        startButton->SetActive(false);
    if (resetButton)
        resetButton->SetInteractable(false);
    HideTooltip();
    songHold.Take(Songs()); // songs the user started meanwhile are held again
    // A second countdown beside a live one would take two seconds off `currentTime` per second.
    // With the handle at 0, a new one goes on from the time left.
    if (!countdownSequence)
        countdownSequence = StartSequence(Countdown());
}

// For an idle timer only: no countdown sequence is stopped here, and a live one would find
// `currentTime` at 0 and run EndTimer. Text typed before the panel was closed is gone at the next
// opening.
void PomodoroTimer::ResetTimerState() {
    SetRunning(false);
    currentTime = 0;
    if (hoursText && minutesText && secondsText)
        UpdateTimerDisplay();
    currentTask.clear();
    hasUserStartedTyping = false;
    EmptyFields();
    ShowIdleButtons();
}

Host::Sequence PomodoroTimer::DelayedPanelFadeOut() {
    co_await Host::Seconds{1};
    if (isPanelVisible && !wasPanelOpenBeforeTimerStart) {
        SetTimeLabelsShown(false);
        if (inputFieldsParent)
            inputFieldsParent->SetActive(false);
        HideTooltip();
        isPanelVisible = false;
        co_await FadePanel(0, true);
    } else {
        qCInfo(lcApp).noquote() << QStringLiteral("DelayedPanelFadeOut: 跳过自动关闭，isPanelVisible=%1, "
                                                  "wasPanelOpenBeforeTimerStart=%2")
                                       .arg(Flag(isPanelVisible), Flag(wasPanelOpenBeforeTimerStart));
    }
    panelFadeSequence = 0;
}

void PomodoroTimer::PanelFadeIn() {
    isPanelVisible = true;
    if (timerPanel)
        timerPanel->SetActive(true);
    if (!timerPanelAlphaGroup)
        return;
    timerPanelAlphaGroup->SetInteractable(true);
    timerPanelAlphaGroup->SetBlocksInput(true);
    // The fade starts from 0 whatever the alpha was, so a panel already showing fades in anew.
    timerPanelAlphaGroup->SetAlpha(0);
    panelFadeSequence = StartSequence(FadePanel(1, false));
}

void PomodoroTimer::PanelFadeOut() {
    if (!timerPanelAlphaGroup) {
        if (timerPanel)
            timerPanel->SetActive(false);
        return;
    }
    timerPanelAlphaGroup->SetInteractable(false);
    timerPanelAlphaGroup->SetBlocksInput(false);
    panelFadeSequence = StartSequence(FadePanel(0, true));
}

Host::Sequence PomodoroTimer::FadePanel(double to, bool deactivateAtEnd) {
    if (timerPanelAlphaGroup) {
        if (deactivateAtEnd) {
            // PanelFadeOut has done this already, but DelayedPanelFadeOut comes here directly.
            timerPanelAlphaGroup->SetInteractable(false);
            timerPanelAlphaGroup->SetBlocksInput(false);
        }
        co_await Ui::FadeAlpha(timerPanelAlphaGroup, to, panelFadeDuration);
    }
    // Deactivation waits for the fade, else the panel would vanish at once. A sequence stopped
    // earlier does not get here and leaves the panel active.
    if (deactivateAtEnd && timerPanel)
        timerPanel->SetActive(false);
}
