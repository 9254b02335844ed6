/*
 * Raises a blocked flag when two pointer presses come close together. Update times the presses and
 * calls BlockClick, which schedules Unblock half a second later. TemporarilyDisable turns the
 * checking off and starts a sequence that turns it on again.
 */
#include "ui/ClickGuard.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/Input.h"

ClickGuard::ClickGuard(QObject* parent)
    : Host::Component(parent) {}

ClickGuard* ClickGuard::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<ClickGuard>() : nullptr;
}

void ClickGuard::Awake() {
    Host()->ClaimInstance(this, true);
}

void ClickGuard::Debug(const QString& line) const {
    if (showDebugLog)
        qCInfo(lcApp).noquote() << line;
}

void ClickGuard::BlockClick(const QString& reason) {
    if (!enableGuard)
        return;
    isBlocked = true;
    Q_EMIT changed();
    Debug(QStringLiteral("[ClickGuard] 阻止点击: ") + reason);
    Invoke("Unblock", 0.5);
}

void ClickGuard::Unblock() {
    isBlocked = false;
    Q_EMIT changed();
    Debug(QStringLiteral("[ClickGuard] 解除阻挡"));
}

void ClickGuard::TemporarilyDisable(double duration) {
    // A block already set stays set, yet IsClickAllowed answers true while the guard is off.
    enableGuard = false;
    Q_EMIT changed();
    Debug(QStringLiteral("[ClickGuard] 临时禁用防护 %1秒").arg(duration));
    StartSequence(EnableAfter(duration));
}

Host::Sequence ClickGuard::EnableAfter(double duration) {
    co_await Host::Seconds{duration};
    enableGuard = true;
    Q_EMIT changed();
    Debug(QStringLiteral("[ClickGuard] 恢复防护"));
}

void ClickGuard::Update() {
    if (!enableGuard || !Ui::Input::Get()->PointerDown())
        return;
    const double now = Host()->Clock().Time();
    // The time moves on even for a blocked press: at the default 0.3, presses at 1.0, 1.2 and 1.4
    // s block twice.
    if (now - lastClickTime < clickCooldown)
        BlockClick(QStringLiteral("快速点击"));
    lastClickTime = now;
}
