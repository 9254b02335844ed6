#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/ScrollView.h"
#include <QPointF>
#include <QPointer>
#include <QQmlListProperty>
#include <functional>

/// Swipe to hide the interface. A downward drag inside `dragArea` fades the target group as
/// it goes; past `dragThreshold` pixels the release fades it out (back up to 0.4 first, then
/// to 0), disables `disableComponents` and shows the return button. An upward drag, a tap
/// (under 0.2 s and 10 pixels, when the interface is nearly invisible) or the return button
/// brings it back, and the return button hides again whenever it comes back. No gesture
/// starts on a control, while one of `checkPanels` or any panel that carries a ModalPanel is
/// open, while a listed scroll view moves, during a fade or for 0.5 s after one. Fades run on
/// scaled time; distances are pixels.
class UIFadeController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::GroupAlpha* targetGroup MEMBER targetGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(double dragThreshold MEMBER dragThreshold NOTIFY changed)
    Q_PROPERTY(double dragSensitivity MEMBER dragSensitivity NOTIFY changed)
    Q_PROPERTY(QQuickItem* dragArea MEMBER dragArea NOTIFY changed)
    Q_PROPERTY(Ui::Button* returnButton MEMBER returnButton NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Host::Component> disableComponents READ DisableComponents CONSTANT)
    Q_PROPERTY(QQmlListProperty<Host::SceneObject> checkPanels READ CheckPanels CONSTANT)
    Q_PROPERTY(QQmlListProperty<Ui::ScrollView> ignoreScrollViews READ IgnoreScrollViews CONSTANT)
    Q_PROPERTY(bool fadedOut READ IsFadedOut NOTIFY changed)
    Q_PROPERTY(bool animating READ IsAnimating NOTIFY changed)

public:
    explicit UIFadeController(QObject* parent = nullptr);

    Q_INVOKABLE void ToggleFade();
    Q_INVOKABLE void FadeOut();
    Q_INVOKABLE void FadeIn();
    Q_INVOKABLE void FadeInFromCurrent();
    Q_INVOKABLE void HideImmediate();
    Q_INVOKABLE void ShowImmediate();
    Q_INVOKABLE void OnReturnButtonClicked() { FadeIn(); }
    bool IsFadedOut() const { return isFadedOut; }
    bool IsAnimating() const { return isAnimating; }
    bool IsDragging() const { return isDragging; }
    double Alpha() const;

    void Awake() override;
    void Start() override;
    void Update() override;

    QPointer<Ui::GroupAlpha> targetGroup;
    double fadeDuration = 0.5, dragThreshold = 50, dragSensitivity = 1;
    QPointer<QQuickItem> dragArea;
    QPointer<Ui::Button> returnButton;

Q_SIGNALS:
    void changed();

private:
    QQmlListProperty<Host::Component> DisableComponents() { return {this, &disableComponents}; }
    QQmlListProperty<Host::SceneObject> CheckPanels() { return {this, &checkPanels}; }
    QQmlListProperty<Ui::ScrollView> IgnoreScrollViews() { return {this, &ignoreScrollViews}; }
    bool GesturesBlocked() const;
    bool Inside(QPointF windowPoint) const;
    void Follow(bool wakeUp);
    void Release(bool wakeUp, QPointF at);
    void EndDrag();
    void SetAlpha(double alpha);
    void Restore();
    void CompleteFadeOut();
    void ShowReturnButton();
    void StopFades();
    Host::Sequence FadeOutWithRecovery();
    Host::Sequence FadeTo(double target, double duration, std::function<void()> completion);

    QList<Host::Component*> disableComponents;
    QList<Host::SceneObject*> checkPanels;
    QList<Ui::ScrollView*> ignoreScrollViews;
    bool isFadedOut = false, isDragging = false, isAnimating = false;
    QPointF dragStartPos;
    double currentDragAmount = 0, dragStartTime = 0, animationCooldownEnd = 0;
};
