/*
 * Restores, toggles and stores which accessories are worn, and cross-fades the panel that offers
 * them. Start() reads the saved text into the items, applies it to objects and buttons, and then
 * connects the clicks; Toggle() flips one item and writes all states back. Opening and closing
 * share one fade sequence, guarded by `isFadeAnimating` so that only one runs at a time.
 */
#include "wardrobe/AccessoryManager.h"
#include "host/Engine.h"
#include "platform/Log.h"

void AccessoryManager::Start() {
    // Without an animator nothing is restored or connected, so the buttons stay without these
    // listeners.
    if (!characterAnimator) {
        qCCritical(lcApp) << "请设置角色动画控制器！";
        return;
    }
    auto& settings = Host()->Settings();
    const QString key = QString::fromLatin1(ACCESSORY_STATE_KEY);
    if (settings.HasKey(key)) {
        const QString states = settings.GetString(key);
        qCInfo(lcApp).noquote() << "加载装饰品状态: " + states;
        // States are matched by position, so reordering `accessories` changes what a saved text
        // means. With "101" and four items, the first and third are worn, the second is not, and
        // the fourth keeps the value set in the scene.
        for (qsizetype i = 0; i < accessories.size() && i < states.size(); ++i)
            accessories[i]->isWearing = states[i] == QLatin1Char('1');
    }
    QQuickItem* character = characterAnimator->Owner();
    for (AccessoryItem* item : std::as_const(accessories)) {
        if (item->toggleButton)
            item->toggleButton->SetNavigation(Ui::Button::Navigation::None);
        for (Host::SceneObject* object : std::as_const(item->accessoryObjects)) {
            if (!object)
                continue;
            bool inside = false;
            // Climbs from the object itself through its parents until it meets the animator's
            // owner; objects elsewhere are logged and not switched here.
            for (QQuickItem* up = object; up && !inside; up = up->parentItem())
                inside = up == character;
            if (inside)
                object->SetActive(item->isWearing);
            else
                qCCritical(lcApp).noquote() << "装饰品 " + object->objectName() + " 不在动画控制器 " +
                                                   (character ? character->objectName() : QString()) +
                                                   " 的层级下！";
        }
        if (!item->accessoryObjects.isEmpty() && item->toggleButton)
            item->toggleButton->SetSelected(item->isWearing);
        // Connected after the state is applied, so restoring does not depend on clicks. The lambda
        // keeps the raw item pointer, so the item must live as long as the listener.
        if (item->toggleButton)
            item->toggleButton->AddListener(this, [this, item] { Toggle(item); });
    }
    if (accessoryPanel)
        accessoryPanel->SetActive(false);
    if (openButton)
        openButton->AddListener(this, [this] { OpenAccessoryPanel(); });
    if (closeButton)
        closeButton->AddListener(this, [this] { CloseAccessoryPanel(); });
}

void AccessoryManager::OnDestroy() {
    // Removes every listener on these buttons, including those of other components.
    for (AccessoryItem* item : std::as_const(accessories))
        if (item->toggleButton)
            item->toggleButton->RemoveAllListeners();
    for (Ui::Button* button : {openButton.data(), closeButton.data()})
        if (button)
            button->RemoveAllListeners();
}

void AccessoryManager::Toggle(AccessoryItem* item) {
    // An item without objects has nothing to show, so its state is neither flipped nor saved.
    if (!item || item->accessoryObjects.isEmpty())
        return;
    item->isWearing = !item->isWearing;
    if (characterAnimator)
        for (Host::SceneObject* object : std::as_const(item->accessoryObjects))
            if (object)
                object->SetActive(item->isWearing);
    if (item->toggleButton)
        item->toggleButton->SetSelected(item->isWearing);
    SaveStates();
}

void AccessoryManager::SaveStates() {
    QString states;
    // Writes one character per item, even for items without objects, because Start() reads the
    // text back by index.
    for (const AccessoryItem* item : std::as_const(accessories))
        states += item->isWearing ? QLatin1Char('1') : QLatin1Char('0');
    auto& settings = Host()->Settings();
    settings.SetString(QString::fromLatin1(ACCESSORY_STATE_KEY), states);
    settings.Save();
    qCInfo(lcApp).noquote() << "保存装饰品状态: " + states;
}

// Changes the items, objects and buttons but does not write the store; the saved text follows at
// the next SaveStates().
void AccessoryManager::ResetAllAccessories() {
    for (AccessoryItem* item : std::as_const(accessories)) {
        if (item->accessoryObjects.isEmpty())
            continue;
        item->isWearing = false;
        for (Host::SceneObject* object : std::as_const(item->accessoryObjects))
            if (object)
                object->SetActive(false);
        if (item->toggleButton)
            item->toggleButton->SetSelected(false);
    }
}

void AccessoryManager::OpenAccessoryPanel() {
    // Requests made during a fade are ignored, not queued.
    if (!accessoryPanel || isFadeAnimating)
        return;
    isFadeAnimating = true;
    // The panel must be active before the fade so that its rising alpha can be seen.
    accessoryPanel->SetActive(true);
    StartSequence(Fade(true));
}

void AccessoryManager::CloseAccessoryPanel() {
    if (!accessoryPanel || isFadeAnimating)
        return;
    isFadeAnimating = true;
    StartSequence(Fade(false));
}

// Runs over several frames as a coroutine. Callers set `isFadeAnimating` before starting it, and
// its last line clears the flag.
Host::Sequence AccessoryManager::Fade(bool opening) {
    QPointer<Ui::GroupAlpha> panel = Ui::GroupAlpha::Find(accessoryPanel);
    // Here p is the progress from 0 to 1; the two alphas always add up to 1, and either group may
    // be absent.
    auto set = [&](double p) {
        if (panel)
            panel->SetAlpha(opening ? p : 1 - p);
        if (fixedLayerAlphaGroup)
            fixedLayerAlphaGroup->SetAlpha(opening ? 1 - p : p);
    };
    double elapsed = 0;
    set(0);
    // With a duration of 0.3 and frames of 0.12 s, progress is 0.4, 0.8 and then 1, clamped from
    // 1.2. A duration of 0 skips the loop and goes straight to the end state.
    while (elapsed < fadeDuration) {
        elapsed += Host()->Clock().DeltaTime();
        set(std::clamp(elapsed / fadeDuration, 0.0, 1.0));
        co_await Host::Frames{1};
    }
    set(1);
    // Deactivated only after the fade, so the panel remains visible while it fades out.
    if (!opening && accessoryPanel)
        accessoryPanel->SetActive(false);
    isFadeAnimating = false;
}
