#pragma once
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include <QPointer>

/// The focus panel's open button. It hides the panel at start, opens it with the open sound
/// and its own fade on a press (debounced by the button's `ButtonCooldown`, added when the
/// scene gave none), and follows the panel's activity every frame, whoever changed it: the
/// button is usable exactly while the panel is inactive.
class PomodoroUIButton : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* pomodoroPanel MEMBER pomodoroPanel NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* panelAlphaGroup MEMBER panelAlphaGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(double buttonCooldownDuration MEMBER buttonCooldownDuration NOTIFY changed)
    Q_PROPERTY(bool isPanelVisible READ IsPanelVisible NOTIFY visibilityChanged)

public:
    using Host::Component::Component;

    Q_INVOKABLE void ShowPanelWithFade();
    Q_INVOKABLE void HidePanelWithFade();
    Q_INVOKABLE void TogglePanelWithFade();
    Q_INVOKABLE void HidePanelImmediate();
    bool IsPanelVisible() const { return isPanelVisible; }

    /// The press handler the button's cooldown calls.
    Q_INVOKABLE void OnOpenButtonClick();

    void Start() override;
    void Update() override;

    QPointer<Ui::Button> openButton;
    QPointer<Host::SceneObject> pomodoroPanel;
    QPointer<Ui::GroupAlpha> panelAlphaGroup;
    double fadeDuration = 0.3;
    double buttonCooldownDuration = 0.5;

Q_SIGNALS:
    void changed();
    void visibilityChanged();

private:
    void EnableOpenButton();
    void DisableOpenButton();
    void SetVisible(bool visible);
    Host::Sequence Fade(double to);
    bool isPanelVisible = false;
    Host::SequenceHandle fadeSequence = 0;
};
