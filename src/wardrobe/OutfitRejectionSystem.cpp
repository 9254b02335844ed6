/*
 * Leads presses of configured or run-time added buttons down one path: `Attach` connects the
 * button, and `OnPressed` records the item's id, shakes the button's face and shows the line. The
 * `TriggerRejection` calls join that path at `ShowLine`, without a shake. `shaking`, `rest` and
 * `shake` are shared by the whole system, so one shake runs at a time and a new one must first end
 * the old. `IsItemRejected` answers from the gathered ids.
 */
#include "wardrobe/OutfitRejectionSystem.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "wardrobe/WardrobeSound.h"

namespace DeepSeek {

namespace {
const QString PREFIX = QStringLiteral("[OutfitRejectionSystem] ");
}

void OutfitRejectionSystem::Start() {
    if (!chatWindow)
        chatWindow = Host()->FindObjectOfType<DeepSeekChatWindow>(true);
    for (RejectionButtonConfig* config : std::as_const(rejectionButtons))
        Attach(config);
    // Ids count as rejected before any press, even for a config without a button.
    for (const RejectionButtonConfig* config : std::as_const(rejectionButtons))
        if (!config->itemId.isEmpty())
            rejectedItemIds.insert(config->itemId);
    qCInfo(lcApp).noquote()
        << PREFIX + QStringLiteral("初始化完成，共配置 %1 个抗拒按钮").arg(rejectionButtons.size());
}

void OutfitRejectionSystem::Attach(RejectionButtonConfig* config) {
    if (!config->targetButton)
        return;
    // The connection is kept by config so that `RemoveRejectionButton` can cut just this one.
    connections.insert(config, connect(config->targetButton, &Ui::Button::pointerDown, this,
                                       [this, config](QPointF) { OnPressed(config); }));
}

void OutfitRejectionSystem::OnPressed(RejectionButtonConfig* config) {
    Host::Engine::Guard("outfit rejection", [&] {
        if (!config->itemId.isEmpty())
            rejectedItemIds.insert(config->itemId);
        Shake(config->targetButton);
        ShowLine(config);
        qCInfo(lcApp).noquote() << PREFIX + "已触发拒绝效果: " +
                                       (config->itemId.isNull() ? QStringLiteral("未知物品")
                                                                : config->itemId);
    });
}

void OutfitRejectionSystem::StopShake() {
    // A stopped sequence never reaches its own reset, so the item is put back here. Without this,
    // `Shake` would read a displaced position as the next `rest`.
    StopSequence(shake);
    if (shaking)
        shaking->setPosition(rest);
    shaking = nullptr;
}

void OutfitRejectionSystem::Shake(Ui::Button* button) {
    if (!button)
        return;
    StopShake();
    const auto children = button->childItems();
    if (children.isEmpty())
        return; // nothing visual to move
    shaking = children.first();
    rest = shaking->position();
    shake = StartSequence(ShakeSequence(shaking));
}

Host::Sequence OutfitRejectionSystem::ShakeSequence(QPointer<QQuickItem> target) {
    double elapsed = 0;
    auto& random = Host()->Random();
    // With a duration of 0.3 and frames of 0.125 s the item moves three times, at 0.125, 0.25 and
    // 0.375. The item may be destroyed between frames, hence the check of `target` on each round.
    while (elapsed < shakeDuration && target) {
        elapsed += Host()->Clock().DeltaTime();
        const float m = float(shakeMagnitude);
        // Offsets start from `rest`, not from the current position, so the item cannot drift away.
        target->setPosition(rest + QPointF(random.Range(-m, m), random.Range(-m, m)));
        co_await Host::Frames{1};
    }
    if (target)
        target->setPosition(rest);
    shaking = nullptr;
    shake = 0;
}

void OutfitRejectionSystem::ShowLine(const RejectionButtonConfig* config) {
    if (!chatWindow)
        return;
    // An empty custom line falls back to the default; if that is empty too, there is neither
    // bubble nor sound.
    const QString line =
        config && !config->customRejectionLine.isEmpty() ? config->customRejectionLine : defaultRejectionLine;
    if (line.isEmpty())
        return;
    chatWindow->AddMessageBubble(line, false);
    if (playRejectionSound)
        WardrobeSound::PlayClick();
    qCInfo(lcApp).noquote() << PREFIX + "已显示抗拒台词: " + line;
}

void OutfitRejectionSystem::AddRejectionButton(Ui::Button* button, const QString& customLine,
                                               const QString& itemId) {
    if (!button)
        return;
    // A null line takes the default as it is now, while an empty one is stored and looks the
    // default up at each press.
    const QString line = customLine.isNull() ? defaultRejectionLine : customLine;
    const QString id = itemId.isNull() ? button->objectName() : itemId;
    // A known button keeps its connection, which reads the config at press time; a second
    // connection would run the rejection twice per press.
    for (RejectionButtonConfig* c : std::as_const(rejectionButtons))
        if (c->targetButton == button) {
            c->customRejectionLine = line;
            c->itemId = id;
            return;
        }
    auto* config = new RejectionButtonConfig(this);
    config->targetButton = button;
    config->customRejectionLine = line;
    config->itemId = id;
    rejectionButtons.append(config);
    rejectedItemIds.insert(id);
    Attach(config);
    qCInfo(lcApp).noquote() << PREFIX + "已动态添加抗拒按钮: " + id;
}

void OutfitRejectionSystem::RemoveRejectionButton(Ui::Button* button) {
    // A null button must not enter the loop: it would match a config whose button has been
    // destroyed.
    for (qsizetype i = 0; button && i < rejectionButtons.size(); ++i) {
        RejectionButtonConfig* c = rejectionButtons[i];
        if (c->targetButton != button)
            continue;
        rejectionButtons.removeAt(i);
        rejectedItemIds.remove(c->itemId);
        disconnect(connections.take(c));
        qCInfo(lcApp).noquote() << PREFIX + "已移除抗拒按钮: " + c->itemId;
        return;
    }
}

void OutfitRejectionSystem::TriggerRejection(const QString& customLine) {
    RejectionButtonConfig line;
    line.customRejectionLine = customLine;
    ShowLine(&line);
}

void OutfitRejectionSystem::TriggerRejectionForItem(const QString& itemId, const QString& customLine) {
    if (!itemId.isEmpty())
        rejectedItemIds.insert(itemId);
    TriggerRejection(customLine);
}

bool OutfitRejectionSystem::IsItemRejected(const QString& itemId) const {
    // The set may hold an empty id, from an added button without an object name, so emptiness is
    // tested first.
    return !itemId.isEmpty() && rejectedItemIds.contains(itemId);
}

} // namespace DeepSeek
