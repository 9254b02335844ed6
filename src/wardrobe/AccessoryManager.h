#pragma once
#include "host/Animator.h"
#include "host/Component.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include <QPointer>
#include <QQmlListProperty>

/// One older accessory toggle: its button and the objects it shows and hides.
class AccessoryItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* toggleButton MEMBER toggleButton NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Host::SceneObject> accessoryObjects READ Objects)
    Q_PROPERTY(bool isWearing MEMBER isWearing NOTIFY changed)

public:
    using QObject::QObject;
    QQmlListProperty<Host::SceneObject> Objects() { return {this, &accessoryObjects}; }
    QPointer<Ui::Button> toggleButton;
    QList<Host::SceneObject*> accessoryObjects;
    bool isWearing = false;

Q_SIGNALS:
    void changed();
};

/// The older, self-contained accessory toggles: each button shows or hides its objects on the
/// character; the states are a text of "0" and "1" under "AccessoryStates"; the panel
/// cross-fades against a fixed layer. Only a test scene holds it.
class AccessoryManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<AccessoryItem> accessories READ Items)
    Q_PROPERTY(Host::Animator* characterAnimator MEMBER characterAnimator NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* accessoryPanel MEMBER accessoryPanel NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* fixedLayerAlphaGroup MEMBER fixedLayerAlphaGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)

public:
    static constexpr auto ACCESSORY_STATE_KEY = "AccessoryStates";
    using Host::Component::Component;

    Q_INVOKABLE void OpenAccessoryPanel();
    Q_INVOKABLE void CloseAccessoryPanel();
    Q_INVOKABLE void ResetAllAccessories();
    bool IsFading() const { return isFadeAnimating; }

    QQmlListProperty<AccessoryItem> Items() { return {this, &accessories}; }
    QList<AccessoryItem*> accessories;
    QPointer<Host::Animator> characterAnimator;
    QPointer<Ui::Button> openButton, closeButton;
    QPointer<Host::SceneObject> accessoryPanel;
    QPointer<Ui::GroupAlpha> fixedLayerAlphaGroup;
    double fadeDuration = 0.3;

Q_SIGNALS:
    void changed();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Toggle(AccessoryItem* item);
    void SaveStates();
    Host::Sequence Fade(bool opening);
    bool isFadeAnimating = false;
};
