#pragma once
#include "host/Component.h"
#include <QByteArray>
#include <QPointer>
#include <functional>
#include <vector>

namespace Ui {
class Button;
class GroupAlpha;
} // namespace Ui

/// Debounce of one button: it acts on pointer down, then ignores presses for
/// `cooldownDuration` seconds of real time while it is dimmed to `cooldownAlpha` and not
/// interactable. The component keeps one timer: a new press or `ResetCooldown` cancels the
/// previous one, so an old timer never cuts a newer cool-down short. At creation it removes
/// the listeners that code added to the button (the scene's stay). The button is not
/// interactable from the press on, so its own click never comes: what the press does is the
/// scene's `onAccepted` and the callbacks.
class ButtonCooldown : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cooldownDuration MEMBER cooldownDuration NOTIFY changed)
    Q_PROPERTY(bool showDimmingEffect MEMBER showDimmingEffect NOTIFY changed)
    Q_PROPERTY(double cooldownAlpha MEMBER cooldownAlpha NOTIFY changed)
    Q_PROPERTY(bool onCooldown READ IsOnCooldown NOTIFY changed)

public:
    explicit ButtonCooldown(QObject* parent = nullptr);

    /// Adds the invokable `method` of `target` unless the same pair is already listed. A pair
    /// without target or method is kept but skipped when the callbacks run.
    void SetClickCallback(QObject* target, const QByteArray& method);
    void RemoveClickCallback(QObject* target, const QByteArray& method);
    void ClearClickCallbacks() { clickCallbacks.clear(); }
    int CallbackCount() const { return int(clickCallbacks.size()); }

    bool CanClick() const;
    double GetRemainingCooldown() const;
    bool IsOnCooldown() const { return isOnCooldown; }
    Q_INVOKABLE void ResetCooldown();
    /// From the next press on; at least 0.1 s.
    void SetCooldownDuration(double duration);
    double CooldownDuration() const { return cooldownDuration; }

    /// Runs after the listed callbacks on every accepted press.
    std::function<void()> onClick;

    void Awake() override;
    void Start() override;
    void OnEnable() override { EndCooldown(); }
    void OnDisable() override { EndCooldown(); }

    double cooldownDuration = 0.5;
    bool showDimmingEffect = true;
    double cooldownAlpha = 0.4;

Q_SIGNALS:
    void changed();
    /// An accepted press, after the callbacks and `onClick`.
    void accepted();

private:
    struct Callback {
        QPointer<QObject> target;
        QByteArray method;
        bool set;
    };
    void OnPress();
    void EndCooldown();
    Host::Sequence CooldownTimer(double duration);

    QPointer<Ui::Button> button;
    QPointer<Ui::GroupAlpha> canvasGroup;
    double lastClickTime = 0;
    bool isOnCooldown = false;
    std::vector<Callback> clickCallbacks;
    Host::SequenceHandle timer = 0;
};
