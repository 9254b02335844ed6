/*
 * Runs its callbacks when the button goes down, then refuses presses until a real-time timer ends.
 * OnPress sets the flag, dims and locks the button and starts the timer before it runs the
 * callbacks, so one that calls ResetCooldown finds a complete state to undo. The timer,
 * ResetCooldown, enabling and disabling all go through EndCooldown, which unlocks the button
 * again.
 */
#include "ui/ButtonCooldown.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include <algorithm>
#include <exception>

ButtonCooldown::ButtonCooldown(QObject* parent)
    : Host::Component(parent) {}

void ButtonCooldown::Awake() {
    button = qobject_cast<Ui::Button*>(Item());
    canvasGroup = Ui::GroupAlpha::On(Item());
    if (!button)
        return;
    button->RemoveAllListeners();
    button->SetInteractable(true);
    // The connection outlives a disabling of the component, hence the check. pointerDown also
    // comes from a button that is not interactable, so OnPress tests the cool-down itself.
    connect(button, &Ui::Button::pointerDown, this, [this] {
        if (IsActiveAndEnabled())
            OnPress();
    });
}

void ButtonCooldown::Start() {
    if (!isOnCooldown && showDimmingEffect && canvasGroup)
        canvasGroup->SetAlpha(1);
}

void ButtonCooldown::SetClickCallback(QObject* target, const QByteArray& method) {
    // Records whether the pair was complete when added, which keeps an entry whose target has
    // since died from matching a new pair without a target.
    const bool set = target && !method.isEmpty();
    const bool listed = std::any_of(clickCallbacks.begin(), clickCallbacks.end(), [&](const Callback& c) {
        return c.set == set && c.target == target && c.method == method;
    });
    if (!listed)
        clickCallbacks.push_back({target, method, set});
}

void ButtonCooldown::RemoveClickCallback(QObject* target, const QByteArray& method) {
    auto it = std::find_if(clickCallbacks.begin(), clickCallbacks.end(),
                           [&](const Callback& c) { return c.target == target && c.method == method; });
    if (it != clickCallbacks.end())
        clickCallbacks.erase(it);
}

bool ButtonCooldown::CanClick() const {
    return !isOnCooldown && (!button || button->IsInteractable());
}

double ButtonCooldown::GetRemainingCooldown() const {
    if (!isOnCooldown || !Host())
        return 0;
    // A 0.5 s cool-down pressed at 12.0 has 0.2 left at 12.3; the clamp covers a timer that fires
    // a little late.
    return std::max(0.0, cooldownDuration - (Host()->Clock().RealTime() - lastClickTime));
}

void ButtonCooldown::SetCooldownDuration(double duration) {
    cooldownDuration = std::max(0.1, duration);
    Q_EMIT changed();
}

void ButtonCooldown::ResetCooldown() {
    StopSequence(timer);
    EndCooldown();
}

void ButtonCooldown::EndCooldown() {
    StopSequence(timer);
    const bool was = isOnCooldown;
    isOnCooldown = false;
    if (showDimmingEffect && canvasGroup)
        canvasGroup->SetAlpha(1);
    if (button)
        button->SetInteractable(true);
    // Enabling and disabling also come here, so the signal goes out only if a cool-down was
    // running.
    if (was)
        Q_EMIT changed();
}

Host::Sequence ButtonCooldown::CooldownTimer(double duration) {
    co_await Host::RealSeconds{duration};
    // Cleared first, since EndCooldown stops whatever sequence this handle names, and that would
    // be the one running this line.
    timer = 0;
    EndCooldown();
}

void ButtonCooldown::OnPress() {
    if (isOnCooldown) {
        qCInfo(lcApp).noquote() << "[ButtonCooldown] 按钮冷却中，忽略点击: " + parent()->objectName();
        return;
    }
    isOnCooldown = true;
    lastClickTime = Host() ? Host()->Clock().RealTime() : 0;
    if (showDimmingEffect && canvasGroup)
        canvasGroup->SetAlpha(cooldownAlpha);
    if (button)
        button->SetInteractable(false);
    StopSequence(timer);
    timer = StartSequence(CooldownTimer(cooldownDuration));
    Q_EMIT changed();

    // Callbacks may change the list (or reset the cool-down): run over a copy.
    const auto callbacks = clickCallbacks;
    for (const Callback& c : callbacks) {
        if (!c.set || !c.target)
            continue;
        // One try per callback, so a failing one is logged and the rest still run. The direct call
        // finishes before the next begins, which keeps the callbacks in order and ahead of
        // onClick.
        try {
            if (!QMetaObject::invokeMethod(c.target, c.method.constData(), Qt::DirectConnection))
                qCCritical(lcApp).noquote() << "[ButtonCooldown] 点击回调执行错误: no method " + c.method;
        } catch (const std::exception& e) {
            qCCritical(lcApp).noquote()
                << "[ButtonCooldown] 点击回调执行错误: " + QString::fromUtf8(e.what());
        }
    }
    if (onClick)
        Host::Engine::Guard("[ButtonCooldown] onClick", onClick);
    Q_EMIT accepted();
}
