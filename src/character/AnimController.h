#pragma once
#include "host/Animator.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class TouchArea;

/// Drives the character's animation state machine (the Animator on its own object) by the
/// names the scene's machine provides: blinks on a fixed grid, reacts to a held touch, raises
/// "idleSpeed" while a reply is awaited and moves the mouth while one is shown. Every
/// trigger it fires first resets all seven, so one path's pending trigger is dropped when
/// another fires. While `systemPanel` or any panel that carries a ModalPanel is active the
/// touch area is off, and a touch held when one opens ends there, as a release would.
class AnimController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* touchArea MEMBER touchArea)
    Q_PROPERTY(bool showTouchAreaBorder MEMBER showTouchAreaBorder)
    Q_PROPERTY(Host::SceneObject* systemPanel MEMBER systemPanel)
    Q_PROPERTY(double speakLoopInterval MEMBER speakLoopInterval)
    Q_PROPERTY(double betouchedLoopInterval MEMBER betouchedLoopInterval)
    Q_PROPERTY(double thinkingSpeedMultiplier MEMBER thinkingSpeedMultiplier)
    Q_PROPERTY(double blinkInterval MEMBER blinkInterval)
    Q_PROPERTY(Host::Animator* animator READ CurrentAnimator NOTIFY animatorChanged)

public:
    static constexpr auto BASE_LAYER = "Base Layer";
    static constexpr auto FACE_LAYER = "Face";
    static constexpr auto FACE_IDLE_STATE = "face_idle";
    static constexpr auto BLINK_STATE = "blink";

    using Host::Component::Component;

    Q_INVOKABLE void OnThinking();
    Q_INVOKABLE void OnStopThinking();
    Q_INVOKABLE void OnStartSpeaking();
    Q_INVOKABLE void OnStopSpeaking();
    void OnTouchStart();
    void OnTouchEnd();
    /// The state machine found at start, or nothing.
    Host::Animator* CurrentAnimator() const;

    QPointer<QQuickItem> touchArea;
    bool showTouchAreaBorder = false;
    QPointer<Host::SceneObject> systemPanel;
    double speakLoopInterval = 0.5;
    double betouchedLoopInterval = 0.5;
    double thinkingSpeedMultiplier = 1.3;
    double blinkInterval = 3;

    bool isSpeaking = false, isBeingTouched = false, canBlink = true;
    double defaultIdleSpeed = 1;
    QPointer<TouchArea> touchAreaComponent;

Q_SIGNALS:
    void animatorChanged();

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void CheckCanvas() const;
    void PrepareTouchArea();
    void ResetAllTriggers();
    void Fire(const char* trigger);
    Host::Sequence BlinkLoop();
    Host::Sequence TouchLoop();
    Host::Sequence TouchDoneWait();
    Host::Sequence SpeakingLoop();

    QPointer<Host::Animator> animator;
    Host::SequenceHandle speakingHandle = 0, touchHandle = 0, blinkHandle = 0;
};
