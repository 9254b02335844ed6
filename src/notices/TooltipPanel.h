/*
 * Declares a panel whose scene parts are optional and set from QML, while its fade state stays
 * private. Callers use the show, hide and update methods and watch `changed` for the showing
 * state.
 */
#pragma once
#include "host/Component.h"
#include "ui/Label.h"
#include "ui/Sprite.h"
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace Ui {
class GroupAlpha;
}

namespace Trial {

/// A general title-and-text tooltip that fades in to `initialAlpha` and out again, for
/// scene buttons to call. Awake, it is active but fully transparent until shown.
class TooltipPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Label* titleText MEMBER titleText NOTIFY changed)
    Q_PROPERTY(Ui::Label* contentText MEMBER contentText NOTIFY changed)
    Q_PROPERTY(Ui::Sprite* backgroundImage MEMBER backgroundImage NOTIFY changed)
    Q_PROPERTY(float fadeInDuration MEMBER fadeInDuration NOTIFY changed)
    Q_PROPERTY(float fadeOutDuration MEMBER fadeOutDuration NOTIFY changed)
    Q_PROPERTY(float initialAlpha MEMBER initialAlpha NOTIFY changed)
    Q_PROPERTY(bool showing READ IsShowing NOTIFY changed)

public:
    explicit TooltipPanel(QObject* parent = nullptr);

    Q_INVOKABLE void ShowTooltip(const QString& title, const QString& content);
    Q_INVOKABLE void HideTooltip();
    // Changes the texts alone; visibility and a running fade are left as they are.
    Q_INVOKABLE void UpdateContent(const QString& title, const QString& content);
    // Turns false as soon as hiding begins, while the panel may still be fading out.
    bool IsShowing() const { return isShowing; }

    // Guarded pointers turn null when their object is destroyed, so the code tests them before
    // each use.
    QPointer<Ui::Label> titleText, contentText;
    QPointer<Ui::Sprite> backgroundImage;
    float fadeInDuration = 0.2f, fadeOutDuration = 0.2f;
    // The group alpha at which a fade-in ends, also given to the background image on awaking.
    float initialAlpha = 0.95f;

Q_SIGNALS:
    void changed();

protected:
    void Awake() override;

private:
    Host::Sequence FadeIn();
    Host::Sequence FadeOut();
    QPointer<Ui::GroupAlpha> group;
    Host::SequenceHandle fade = 0;
    bool isShowing = false;
};

} // namespace Trial
