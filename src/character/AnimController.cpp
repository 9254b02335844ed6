#include "character/AnimController.h"
#include "character/TouchArea.h"
#include "host/Animator.h"
#include "host/Engine.h"
#include "host/ModalPanel.h"
#include "platform/Log.h"
#include <QColor>

namespace {
// Reset before every trigger the controller fires, in this order.
constexpr const char* ALL_TRIGGERS[] = {"blink",     "smile",      "betouched", "touchdone",
                                        "openmouth", "closemouth", "speak"};
constexpr auto IDLE_SPEED = "idleSpeed";
// Fixed waits: before the first repeat of a loop, and after a touch before blinking again.
constexpr double LOOP_START_WAIT = 0.5;
constexpr double TOUCH_DONE_WAIT = 0.5;

QString Numbers(std::initializer_list<double> values) {
    QStringList parts;
    for (double v : values)
        parts << QString::number(v, 'f', 2);
    return u'(' + parts.join(QStringLiteral(", ")) + u')';
}
} // namespace

Host::Animator* AnimController::CurrentAnimator() const {
    return animator;
}

void AnimController::Start() {
    CheckCanvas();
    animator = GetComponent<Host::Animator>();
    Q_EMIT animatorChanged();
    if (!animator) {
        qCCritical(lcApp) << "未找到Animator组件！";
        SetEnabled(false);
        return;
    }
    if (!touchArea) {
        qCCritical(lcApp) << "未设置触摸区域Image！";
        SetEnabled(false);
        return;
    }
    PrepareTouchArea();
    const QPointF at = touchArea->mapToScene(QPointF(0, 0));
    qCInfo(lcApp).noquote() << QStringLiteral("触摸区域初始化完成 - Position: %1, Size: %2")
                                   .arg(Numbers({at.x(), at.y(), 0}),
                                        Numbers({touchArea->width(), touchArea->height()}));
    animator->SetFloat(IDLE_SPEED, defaultIdleSpeed);
    animator->Play(FACE_IDLE_STATE, 1, 0);
    StopSequence(blinkHandle);
    blinkHandle = StartSequence(BlinkLoop());
}

void AnimController::CheckCanvas() const {
    // The window is this app's only canvas, and it draws as an overlay of the screen.
    if (!touchArea || !touchArea->window())
        qCCritical(lcApp) << "触摸区域Image不在Canvas下！";
    else
        qCInfo(lcApp) << "触摸区域所在Canvas为屏幕覆盖模式";
}

void AnimController::PrepareTouchArea() {
    touchArea->setEnabled(true);
    const double alpha = showTouchAreaBorder ? 0.1 : 0.0;
    // Transparent but still hit by pointers: only the colour's alpha goes to 0.
    if (touchArea->metaObject()->indexOfProperty("color") >= 0)
        touchArea->setProperty("color", QColor::fromRgbF(1, 1, 1, float(alpha)));
    else
        touchArea->setOpacity(alpha);
    for (QObject* child : touchArea->children())
        if (auto* found = qobject_cast<TouchArea*>(child))
            touchAreaComponent = found;
    if (!touchAreaComponent) {
        touchAreaComponent = new TouchArea(touchArea);
        Host()->Adopt(touchAreaComponent.data());
    }
    touchAreaComponent->targetAnimController = this;
}

void AnimController::Update() {
    if (!touchAreaComponent)
        return;
    // `systemPanel`, and every open panel that carries a ModalPanel, turn the touch off.
    const bool covered =
        (systemPanel && systemPanel->IsActiveInHierarchy()) || Host::ModalPanel::AnyOpen(*Host());
    const bool enable = !covered;
    // A touch still held when the panel opens ends here, as its release would.
    if (!enable && touchAreaComponent->isEnabled && isBeingTouched)
        OnTouchEnd();
    touchAreaComponent->isEnabled = enable;
}

void AnimController::OnDestroy() {
    StopSequence(blinkHandle);
}

void AnimController::ResetAllTriggers() {
    for (const char* trigger : ALL_TRIGGERS)
        animator->ResetTrigger(QString::fromLatin1(trigger));
}

void AnimController::Fire(const char* trigger) {
    ResetAllTriggers();
    animator->SetTrigger(QString::fromLatin1(trigger));
}

void AnimController::OnThinking() {
    if (animator)
        animator->SetFloat(IDLE_SPEED, thinkingSpeedMultiplier);
}

void AnimController::OnStopThinking() {
    if (animator)
        animator->SetFloat(IDLE_SPEED, defaultIdleSpeed);
}

void AnimController::OnStartSpeaking() {
    if (!animator || isSpeaking)
        return;
    isSpeaking = true;
    Fire("openmouth");
    speakingHandle = StartSequence(SpeakingLoop());
}

void AnimController::OnStopSpeaking() {
    if (!animator || !isSpeaking)
        return;
    isSpeaking = false;
    StopSequence(speakingHandle);
    Fire("closemouth");
}

void AnimController::OnTouchStart() {
    if (!animator || isBeingTouched)
        return;
    isBeingTouched = true;
    canBlink = false;
    qCInfo(lcApp) << "开始触摸动画";
    Fire("smile");
    touchHandle = StartSequence(TouchLoop());
}

void AnimController::OnTouchEnd() {
    if (!animator || !isBeingTouched)
        return;
    isBeingTouched = false;
    qCInfo(lcApp) << "结束触摸动画";
    StopSequence(touchHandle);
    Fire("touchdone");
    StartSequence(TouchDoneWait()); // never cancelled: a new touch within it may blink again
}

Host::Sequence AnimController::BlinkLoop() {
    for (;;) {
        co_await Host::Seconds{blinkInterval};
        // A skipped blink keeps the grid: the next one is a whole interval later.
        if (!isSpeaking && canBlink)
            Fire("blink");
    }
}

Host::Sequence AnimController::TouchLoop() {
    co_await Host::Seconds{LOOP_START_WAIT};
    while (isBeingTouched) {
        Fire("betouched");
        co_await Host::Seconds{betouchedLoopInterval};
    }
}

Host::Sequence AnimController::TouchDoneWait() {
    co_await Host::Seconds{TOUCH_DONE_WAIT};
    canBlink = true;
}

Host::Sequence AnimController::SpeakingLoop() {
    co_await Host::Seconds{LOOP_START_WAIT};
    while (isSpeaking) {
        Fire("speak");
        co_await Host::Seconds{speakLoopInterval};
    }
}
