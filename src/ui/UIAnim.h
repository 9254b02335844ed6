#pragma once
#include "host/Component.h"
#include <QPointF>
#include <QPointer>
#include <QVector3D>

namespace Ui {
class GroupAlpha;
}

/// Slides a panel in from `startOffset` (interface units, y up) while fading it in, or out
/// the other way, with smoothstep easing over `duration` seconds of real time (scaled with
/// `useUnscaledTime` off). One slide at a time: each new one starts from where the panel
/// stands. The resting place is where the panel stood when the component woke.
class UIAnim : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVector3D startOffset MEMBER startOffset NOTIFY changed)
    Q_PROPERTY(double duration MEMBER duration NOTIFY changed)
    Q_PROPERTY(bool playWhenEnabled MEMBER playWhenEnabled NOTIFY changed)
    Q_PROPERTY(bool useUnscaledTime MEMBER useUnscaledTime NOTIFY changed)
    Q_PROPERTY(bool sliding READ IsSliding NOTIFY changed)

public:
    explicit UIAnim(QObject* parent = nullptr);

    Q_INVOKABLE void PlayIn();
    Q_INVOKABLE void PlayOut(bool hideOnComplete);
    /// Slides 40 units down while fading out, takes no input from the first frame, and
    /// deactivates the panel at the end.
    Q_INVOKABLE void PlayExitDownAndHide() { PlayOut(true); }
    /// Hidden at the offset at once; a running slide goes on from there.
    Q_INVOKABLE void ResetToHidden();
    bool IsSliding() const { return runningSlide != 0; }
    QPointF RestingPosition() const { return targetAnchoredPos; }

    void Awake() override;
    void OnEnable() override;

    QVector3D startOffset{0, -40, 0};
    double duration = 0.32;
    bool playWhenEnabled = false;
    bool useUnscaledTime = true;

Q_SIGNALS:
    void changed();

private:
    QPointF HiddenPosition() const;
    void Slide(QPointF target, double targetAlpha, bool hide);
    Host::Sequence SlideSequence(QPointF target, double targetAlpha, bool hide);

    QPointer<QQuickItem> uiRect;
    QPointer<Ui::GroupAlpha> canvasGroup;
    QPointF targetAnchoredPos;
    Host::SequenceHandle runningSlide = 0;
    bool awake = false;
};
