/*
 * Fades a panel by the alpha of a group on its own object. Show and hide share the `fade` handle
 * and stop the running fade before starting the next, so two fades never work against each other.
 * The flag and the signal change when a fade starts, not when it ends.
 */
#include "notices/TooltipPanel.h"
#include "host/SceneObject.h"
#include "platform/Log.h"
#include "ui/GroupAlpha.h"
#include "ui/Tween.h"

namespace Trial {

TooltipPanel::TooltipPanel(QObject* parent)
    : Host::Component(parent) {}

void TooltipPanel::Awake() {
    if (Host::SceneObject* object = Owner()) {
        group = Ui::GroupAlpha::On(object);
        // Alpha goes to 0 before the object is switched on, so the panel does not flash up at
        // start.
        group->SetAlpha(0);
        object->SetActive(true);
    }
    if (backgroundImage)
        backgroundImage->SetAlpha(initialAlpha);
    qCInfo(lcApp) << "[TooltipPanel] 初始化完成";
}

void TooltipPanel::UpdateContent(const QString& title, const QString& content) {
    if (titleText)
        titleText->SetMarkup(title);
    if (contentText)
        contentText->SetMarkup(content);
}

void TooltipPanel::ShowTooltip(const QString& title, const QString& content) {
    UpdateContent(title, content);
    if (Owner())
        Owner()->SetActive(true); // its sequences run only while its object is on
    StopSequence(fade);
    fade = StartSequence(FadeIn());
    isShowing = true;
    Q_EMIT changed();
    qCInfo(lcApp).noquote() << QStringLiteral("[TooltipPanel] 显示 Tooltip: ") + title;
}

void TooltipPanel::HideTooltip() {
    StopSequence(fade);
    fade = StartSequence(FadeOut());
    isShowing = false;
    Q_EMIT changed();
    qCInfo(lcApp) << "[TooltipPanel] 隐藏 Tooltip";
}

Host::Sequence TooltipPanel::FadeIn() {
    if (Owner())
        Owner()->SetActive(true);
    co_await Ui::Tween(fadeInDuration, Ui::Ease::SmoothStep, [this](float s) {
        if (group)
            group->SetAlpha(s * initialAlpha);
    });
    if (group)
        group->SetAlpha(initialAlpha);
}

Host::Sequence TooltipPanel::FadeOut() {
    // Fading from the current alpha lets a hide during a fade-in go on smoothly: from 0.95, s =
    // 0.5 gives 0.475.
    const double from = group ? group->Alpha() : 0;
    co_await Ui::Tween(fadeOutDuration, Ui::Ease::SmoothStep, [this, from](float s) {
        if (group)
            group->SetAlpha(from * (1 - s));
    });
    if (group)
        group->SetAlpha(0);
    // Switching off comes last, because the object's sequences stop running once it is off.
    if (Owner())
        Owner()->SetActive(false);
}

} // namespace Trial
