/*
 * Ties a set of buttons to one shared notice and runs that notice with two sequences, `fade` for
 * the alpha and `hide` for the timer. Bind adds a listener and records it in `bound`, the list
 * that removal and teardown work from. A click passes through OnClick to ShowTrialTooltip, which
 * starts the fade-in and the timer; the timer ends in HideTooltip, which starts the fade-out.
 * Awake either sets this instance up or gives its scene's parts to the surviving one.
 */
#include "notices/DevTrialManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "ui/GroupAlpha.h"
#include "ui/Tween.h"
#include <QSet>
#include <cfenv>
#include <cmath>

namespace Trial {

DevTrialManager::DevTrialManager(QObject* parent)
    : Host::Component(parent) {}

DevTrialManager::~DevTrialManager() = default;

DevTrialManager* DevTrialManager::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<DevTrialManager>() : nullptr;
}

// The default title colour (1, 0.6, 0, 1) gives "FF9900FF" and the default text colour "E6E6E6FF".
QString DevTrialManager::HexColour(QVector4D c) {
    QString out;
    for (int i = 0; i < 4; ++i) {
        // Single precision on purpose: 0.9f × 255 is exactly 229.5, which goes to 230.
        const volatile float scaled = c[i] * 255.0f;
        // The clamp holds channels outside 0 to 1 within two hex digits, so the result is always
        // eight characters long.
        const int value = std::clamp(int(std::nearbyint(scaled)), 0, 255);
        out += QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

int DevTrialManager::BoundButtons() const {
    QSet<const Ui::Button*> buttons;
    for (const Binding& b : bound)
        if (b.button)
            buttons.insert(b.button);
    return int(buttons.size());
}

void DevTrialManager::Awake() {
    // A copy that finds a survivor returns before binding anything, so its own `bound` stays empty
    // and a click is not answered twice.
    if (DevTrialManager* survivor = Instance(); survivor && survivor != this) {
        // The scene was loaded again: its buttons and notice go to the instance that lives on.
        survivor->TakeOver(*this);
        Host()->ClaimInstance(this, true);
        return;
    }
    Host()->ClaimInstance(this, true);
    if (useFadeAnimation && tooltipObject)
        group = Ui::GroupAlpha::On(tooltipObject);
    for (TrialButtonConfig* config : std::as_const(trialButtons))
        if (config && config->button)
            Bind(config);
    qCInfo(lcApp).noquote() << QStringLiteral("[DevTrialManager] 已绑定 %1 个按钮事件").arg(BoundButtons());
    HideNotice();
    qCInfo(lcApp).noquote()
        << QStringLiteral("[DevTrialManager] 初始化完成，共配置 %1 个试用期按钮").arg(trialButtons.size());
}

// Runs on the survivor. The old sequences are stopped first, because they would otherwise go on to
// fade or hide the notice taken over here.
void DevTrialManager::TakeOver(DevTrialManager& copy) {
    StopSequence(fade);
    StopSequence(hide);
    // Bindings whose button was destroyed have no listener left to remove, so they are simply
    // dropped.
    std::erase_if(bound, [](const Binding& b) { return !b.button; });
    tooltipObject = copy.tooltipObject;
    tooltipTitleText = copy.tooltipTitleText;
    tooltipContentText = copy.tooltipContentText;
    group = useFadeAnimation && tooltipObject ? Ui::GroupAlpha::On(tooltipObject) : nullptr;
    for (TrialButtonConfig* theirs : std::as_const(copy.trialButtons)) {
        if (!theirs || !theirs->button)
            continue;
        // A fresh config owned by the survivor is made instead of sharing the copy's, which may go
        // away with its scene.
        auto* mine = new TrialButtonConfig(this);
        mine->button = theirs->button;
        mine->buttonName = theirs->buttonName;
        mine->excludeUnlockedButtons = theirs->excludeUnlockedButtons;
        trialButtons.append(mine);
        Bind(mine);
    }
    // The configs whose button went with the old scene go too, so reloads leave nothing behind.
    trialButtons.removeIf([this](TrialButtonConfig* c) {
        if (c && c->button)
            return false;
        DropConfig(c);
        return true;
    });
    HideNotice();
}

void DevTrialManager::DropConfig(TrialButtonConfig* config) {
    // Only a config of this instance's own (made here or declared on it) is deleted; one that
    // a caller keeps stays theirs.
    if (config && config->parent() == this)
        delete config;
}

// The config must have a live button. The listener holds the config through a QPointer, so a click
// after the config was deleted does nothing, and the returned id is kept because RemoveListener
// needs it.
void DevTrialManager::Bind(TrialButtonConfig* config) {
    const int id = config->button->AddListener(this, [this, c = QPointer(config)] {
        if (c)
            OnClick(c);
    });
    bound.push_back({config->button, config, id});
}

void DevTrialManager::AddTrialButton(Ui::Button* button, const QString& buttonName, bool excludeUnlocked) {
    if (!button) {
        qCWarning(lcApp) << "[DevTrialManager] 添加按钮失败：button 为 null";
        return;
    }
    auto* config = new TrialButtonConfig(this);
    config->button = button;
    config->buttonName = buttonName;
    config->excludeUnlockedButtons = excludeUnlocked;
    trialButtons.append(config);
    Bind(config);
    qCInfo(lcApp).noquote() << QStringLiteral("[DevTrialManager] 已添加试用期按钮: ") + buttonName;
}

// A button may be bound more than once, so the loop goes through all bindings. The name is copied
// out before DropConfig, which may delete the config that holds it.
void DevTrialManager::RemoveTrialButton(Ui::Button* button) {
    if (!button)
        return;
    QString name;
    for (auto it = bound.begin(); it != bound.end();) {
        if (it->button == button) {
            button->RemoveListener(it->listener);
            if (TrialButtonConfig* config = it->config) {
                name = config->buttonName;
                trialButtons.removeAll(config);
                DropConfig(config);
            }
            it = bound.erase(it);
        } else {
            ++it;
        }
    }
    // The name stays null when no binding with a live config matched, and then nothing is logged.
    if (!name.isNull())
        qCInfo(lcApp).noquote() << QStringLiteral("[DevTrialManager] 已移除试用期按钮: ") + name;
}

// With the exclusion on, a button that is gone or not interactable shows no notice; with it off,
// the notice appears either way.
void DevTrialManager::OnClick(TrialButtonConfig* config) {
    if (config->excludeUnlockedButtons && (!config->button || !config->button->Interactable()))
        return;
    ShowTrialTooltip(config->buttonName);
}

void DevTrialManager::ShowTrialTooltip(const QString& featureName) {
    if (!tooltipObject) {
        qCWarning(lcApp) << "[DevTrialManager] 未配置 TooltipObject，无法显示提示";
        return;
    }
    if (tooltipTitleText)
        tooltipTitleText->SetMarkup(QStringLiteral("<color=#%1>🔧 %2 正在开发中</color>")
                                        .arg(HexColour(tooltipTitleColor), featureName));
    if (tooltipContentText)
        tooltipContentText->SetMarkup(
            QStringLiteral(
                "<color=#%1>感谢您的关注！此功能正在积极开发中，\n请期待下次更新，感谢您的耐心等待~</color>")
                .arg(HexColour(tooltipContentColor)));
    // A new showing starts afresh: no earlier hide or fade is left to cut it short.
    StopSequence(hide);
    StopSequence(fade);
    tooltipObject->SetActive(true);
    // The alpha goes to 0 before the fade starts, so a showing that interrupts an earlier one
    // begins from transparent again.
    if (group) {
        group->SetAlpha(0);
        fade = StartSequence(FadeIn());
    }
    // With a duration of zero or less no timer starts, and the notice stays until HideTooltip is
    // called.
    if (tooltipDuration > 0)
        hide = StartSequence(HideLater(tooltipDuration));
    qCInfo(lcApp).noquote() << QStringLiteral("[DevTrialManager] 显示开发中提示: ") + featureName;
}

Host::Sequence DevTrialManager::HideLater(double seconds) {
    co_await Host::RealSeconds{seconds};
    HideTooltip();
}

// With a group, the object stays active until FadeOut switches it off at its end; without one it
// goes off at once.
void DevTrialManager::HideTooltip() {
    if (!tooltipObject)
        return;
    StopSequence(fade);
    if (group)
        fade = StartSequence(FadeOut());
    else
        tooltipObject->SetActive(false);
    qCInfo(lcApp) << "[DevTrialManager] 隐藏 Tooltip";
}

// Hides without a fade or a log line, for setup and takeover, where the notice should not be seen
// at all.
void DevTrialManager::HideNotice() {
    if (tooltipObject)
        tooltipObject->SetActive(false);
    if (group)
        group->SetAlpha(0);
}

Host::Sequence DevTrialManager::FadeIn() {
    co_await Ui::Tween(FADE_DURATION, Ui::Ease::SmoothStep, [this](float s) {
        if (group)
            group->SetAlpha(s);
    });
    // Sets the exact end value once the tween is over, whatever its last step was.
    if (group)
        group->SetAlpha(1);
}

Host::Sequence DevTrialManager::FadeOut() {
    // Starting from the current alpha avoids a jump when a fade-in is cut short: from 0.5, a step
    // of s = 0.5 gives 0.25.
    const double from = group ? group->Alpha() : 0;
    co_await Ui::Tween(FADE_DURATION, Ui::Ease::SmoothStep, [this, from](float s) {
        if (group)
            group->SetAlpha(from * (1 - s));
    });
    if (group)
        group->SetAlpha(0);
    if (tooltipObject)
        tooltipObject->SetActive(false);
}

// Takes the listeners off buttons that outlive this manager, so that none of them calls back into
// it.
void DevTrialManager::OnDestroy() {
    for (const Binding& b : bound)
        if (b.button)
            b.button->RemoveListener(b.listener);
    bound.clear();
}

} // namespace Trial
