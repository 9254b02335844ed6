/*
 * Opens and closes a panel with a fade, and keeps the button that opens it disabled for as long as
 * the panel counts as visible. A press runs from the cooldown through OnOpenButtonClick to
 * ShowPanelWithFade, and the Fade coroutine finishes the closing side. The methods share
 * isPanelVisible, which turns true when opening begins and false only once the panel has been
 * deactivated. Update corrects it when other code switches the panel. fadeSequence holds the
 * running fade, so that a new request can stop it first.
 */
#include "focus/PomodoroUIButton.h"
#include "platform/Log.h"
#include "sound/SoundManager.h"
#include "ui/ButtonCooldown.h"
#include "ui/Tween.h"

void PomodoroUIButton::Start() {
    if (pomodoroPanel) {
        pomodoroPanel->SetActive(false);
        SetVisible(false);
        if (panelAlphaGroup)
            panelAlphaGroup->Set(0, false, false);
        EnableOpenButton();
    }
    if (openButton) {
        auto* cooldown = openButton->GetComponent<ButtonCooldown>();
        if (!cooldown)
            cooldown = openButton->AddComponent<ButtonCooldown>();
        cooldown->SetCooldownDuration(buttonCooldownDuration);
        cooldown->ClearClickCallbacks();
        cooldown->SetClickCallback(this, "OnOpenButtonClick");
        qCInfo(lcApp).noquote() << QStringLiteral("[PomodoroUIButton] 按钮防抖动已启用，冷却时间: %1秒")
                                       .arg(buttonCooldownDuration);
    }
}

void PomodoroUIButton::Update() {
    // Code that calls SetActive on the panel directly leaves isPanelVisible stale, so the panel's
    // own state wins here.
    if (pomodoroPanel && pomodoroPanel->IsActiveSelf() != isPanelVisible) {
        qCInfo(lcApp).noquote() << QStringLiteral("[PomodoroUIButton] 状态同步: isPanelVisible %1 -> %2")
                                       .arg(isPanelVisible ? u"True" : u"False",
                                            pomodoroPanel->IsActiveSelf() ? u"True" : u"False");
        SetVisible(pomodoroPanel->IsActiveSelf());
    }
    if (!openButton)
        return;
    openButton->SetInteractable(!isPanelVisible);
    // Clearing the cooldown while the panel is closed lets the next press open it even if it
    // closed within buttonCooldownDuration of the last press.
    if (!isPanelVisible)
        if (auto* cooldown = openButton->GetComponent<ButtonCooldown>(); cooldown && cooldown->IsOnCooldown())
            cooldown->ResetCooldown();
}

void PomodoroUIButton::SetVisible(bool visible) {
    if (visible == isPanelVisible)
        return;
    isPanelVisible = visible;
    Q_EMIT visibilityChanged();
}

void PomodoroUIButton::OnOpenButtonClick() {
    if (auto* sound = DeepSeek::SoundManager::Instance())
        sound->Play_PomodoroPanelOpen();
    ShowPanelWithFade();
}

void PomodoroUIButton::ShowPanelWithFade() {
    // During a fade-out isPanelVisible is still true, so a request to open is dropped until the
    // fade has ended.
    if (!pomodoroPanel || isPanelVisible)
        return;
    StopSequence(fadeSequence);
    pomodoroPanel->SetActive(true);
    SetVisible(true);
    DisableOpenButton();
    if (!panelAlphaGroup)
        return;
    panelAlphaGroup->Set(0, true, true);
    fadeSequence = StartSequence(Fade(1));
}

void PomodoroUIButton::HidePanelWithFade() {
    if (!pomodoroPanel || !isPanelVisible)
        return;
    StopSequence(fadeSequence);
    if (!panelAlphaGroup) {
        pomodoroPanel->SetActive(false);
        SetVisible(false);
        EnableOpenButton();
        return;
    }
    fadeSequence = StartSequence(Fade(0));
}

void PomodoroUIButton::TogglePanelWithFade() {
    if (isPanelVisible)
        HidePanelWithFade();
    else
        ShowPanelWithFade();
}

void PomodoroUIButton::HidePanelImmediate() {
    // A fade left running would go on writing the alpha after the reset below.
    StopSequence(fadeSequence);
    if (pomodoroPanel)
        pomodoroPanel->SetActive(false);
    SetVisible(false);
    if (panelAlphaGroup)
        panelAlphaGroup->Set(0, false, false);
    EnableOpenButton();
}

Host::Sequence PomodoroUIButton::Fade(double to) {
    co_await Ui::FadeAlpha(panelAlphaGroup, to, fadeDuration);
    fadeSequence = 0;
    // A fade to 1 leaves the panel open and ends here; the group is checked again because it may
    // have been destroyed while the fade was awaited.
    if (to > 0 || !panelAlphaGroup)
        co_return;
    panelAlphaGroup->Set(0, false, false);
    if (pomodoroPanel)
        pomodoroPanel->SetActive(false);
    SetVisible(false);
    EnableOpenButton();
}

void PomodoroUIButton::EnableOpenButton() {
    if (!openButton)
        return;
    openButton->SetInteractable(true);
    if (auto* cooldown = openButton->GetComponent<ButtonCooldown>())
        cooldown->ResetCooldown();
}

void PomodoroUIButton::DisableOpenButton() {
    if (openButton)
        openButton->SetInteractable(false);
}
