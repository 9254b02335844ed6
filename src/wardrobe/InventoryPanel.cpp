// The wardrobe's panel, tabs, bubble skins and the binding of its buttons.
#include "host/Engine.h"
#include "platform/Log.h"
#include "service/ServiceKeys.h"
#include "ui/GroupAlpha.h"
#include "wardrobe/InventoryManager.h"
#include "wardrobe/WardrobeSound.h"

namespace {

// The key is the product name, the side and the skin's id, so a skin "cat" ends in
// "_UserBubble_cat" or "_AiBubble_cat". Changing any part, the id included, loses the stored
// choice.
QString SkinKey(ItemCategory side, const QString& bubbleId) {
    return DeepSeek::ServiceKeys::PRODUCT_NAME +
           (side == ItemCategory::UserBubble ? QStringLiteral("_UserBubble_")
                                             : QStringLiteral("_AiBubble_")) +
           bubbleId;
}

} // namespace

// Any side other than UserBubble gets the AI list. The result is a reference to the member list,
// not a copy.
QList<ChatBubbleTemplateItem*>& InventoryManager::SkinsOf(ItemCategory side) {
    return side == ItemCategory::UserBubble ? userBubbleItems : aiBubbleItems;
}

void InventoryManager::InitializeChatBubbles() {
    InitializeSkins(ItemCategory::UserBubble);
    InitializeSkins(ItemCategory::AiBubble);
    RefreshAllTabStates();
}

// Settles one side on exactly one worn skin, then applies it to the chat and binds the buttons. A
// side without skins is left alone, which also keeps skins.first() below from running on an empty
// list.
void InventoryManager::InitializeSkins(ItemCategory side) {
    auto& skins = SkinsOf(side);
    if (skins.isEmpty())
        return;
    auto& settings = Host()->Settings();
    // The settings decide here: a skin whose key does not read 1 is not worn, whatever flag the
    // scene gave it.
    for (ChatBubbleTemplateItem* skin : skins)
        skin->isEquipped = settings.GetInt(SkinKey(side, skin->bubbleId)) == 1;
    ChatBubbleTemplateItem* first = nullptr;
    // Keeps the first worn skin and clears later ones: with "b" and "c" stored as 1 in the list a,
    // b, c, "b" stays on.
    for (ChatBubbleTemplateItem* skin : skins) {
        if (skin->isEquipped && first)
            skin->isEquipped = false;
        else if (skin->isEquipped)
            first = skin;
    }
    // Counts from the settings because the loop above has already cleared the extra flags. The
    // count serves only the warning; the stored values stay until ChooseSkin rewrites them.
    const bool several = first && std::count_if(skins.begin(), skins.end(), [&](auto* s) {
                                      return settings.GetInt(SkinKey(side, s->bubbleId)) == 1;
                                  }) > 1;
    if (several)
        qCWarning(lcApp).noquote() << "[InventoryManager] 检测到多个气泡被选中，已重置，只保留: " +
                                          first->bubbleId;
    // The fallback is not saved, so it is worked out again at each start until a skin is chosen.
    if (!first) {
        first = skins.first();
        first->isEquipped = true;
        qCInfo(lcApp).noquote() << "[InventoryManager] 没有选中任何气泡，已默认选中: " + first->bubbleId;
    }
    // Called directly because ChooseSkin returns at once for a skin that is already worn, and
    // would otherwise also save and play a sound.
    ApplySkinTemplate(side, first);
    for (ChatBubbleTemplateItem* skin : skins)
        if (skin->toggleButton) {
            skin->toggleButton->RemoveAllListeners();
            skin->toggleButton->AddListener(this, [this, side, skin] { ChooseSkin(side, skin); });
            SetButtonWorn(skin->toggleButton, skin->isEquipped);
        }
}

// With no window, skin or template nothing changes in the chat, but the caller's choice still
// stands and is still saved.
void InventoryManager::ApplySkinTemplate(ItemCategory side, ChatBubbleTemplateItem* skin) {
    auto* window = chatBubbleConfig.chatWindow.data();
    if (!window || !skin || !skin->bubbleTemplate)
        return;
    if (side == ItemCategory::UserBubble)
        window->SetUserBubbleTemplate(skin->bubbleTemplate);
    else
        window->SetAiBubbleTemplate(skin->bubbleTemplate);
    qCInfo(lcApp).noquote() << "[InventoryManager] 应用气泡模板: " + skin->bubbleId;
}

void InventoryManager::ChooseSkin(ItemCategory side, ChatBubbleTemplateItem* skin) {
    // Pressing the worn skin does nothing, so a skin goes off only when another of its side is put
    // on.
    if (!skin || skin->isEquipped)
        return;
    auto& skins = SkinsOf(side);
    for (ChatBubbleTemplateItem* other : skins)
        if (other != skin && other->isEquipped) {
            other->isEquipped = false;
            SetButtonWorn(other->toggleButton, false);
            PlaySound(InventoryItem::Chexiao);
        }
    // The flag must be set before the settings loop below, which writes what the flags say.
    skin->isEquipped = true;
    SetButtonWorn(skin->toggleButton, true);
    ApplySkinTemplate(side, skin);
    auto& settings = Host()->Settings();
    // Writes each skin of the side, not just the new one, so stale 1s are cleared: going from "a"
    // to "b" stores 0 for "a" and 1 for "b".
    for (const ChatBubbleTemplateItem* s : skins)
        settings.SetInt(SkinKey(side, s->bubbleId), s->isEquipped ? 1 : 0);
    settings.Save();
    PlaySound(skin->soundType);
    qCInfo(lcApp).noquote() << (side == ItemCategory::UserBubble ? "[InventoryManager] 用户气泡切换: "
                                                                 : "[InventoryManager] AI气泡切换: ") +
                                   skin->bubbleId;
}

// Null when no skin of this side is flagged, as with an empty list.
ChatBubbleTemplateItem* InventoryManager::GetCurrentUserBubble() const {
    for (ChatBubbleTemplateItem* skin : userBubbleItems)
        if (skin->isEquipped)
            return skin;
    return nullptr;
}

ChatBubbleTemplateItem* InventoryManager::GetCurrentAiBubble() const {
    for (ChatBubbleTemplateItem* skin : aiBubbleItems)
        if (skin->isEquipped)
            return skin;
    return nullptr;
}

// An unknown id, or that of the worn skin, changes nothing. The return ends the walk after one
// choice, so a second skin with the same id cannot replace the first.
void InventoryManager::EquipUserBubbleById(const QString& bubbleId) {
    for (ChatBubbleTemplateItem* skin : userBubbleItems)
        if (skin->bubbleId == bubbleId && !skin->isEquipped)
            return ChooseSkin(ItemCategory::UserBubble, skin);
}

void InventoryManager::EquipAiBubbleById(const QString& bubbleId) {
    for (ChatBubbleTemplateItem* skin : aiBubbleItems)
        if (skin->bubbleId == bubbleId && !skin->isEquipped)
            return ChooseSkin(ItemCategory::AiBubble, skin);
}

// Each page is switched on or off by comparison with the chosen category, so one pass both shows
// the new page and hides the old one. It works whether the panel is open or closed.
void InventoryManager::SelectCategory(ItemCategory category) {
    currentCategory = category;
    for (const auto& [c, info] : categoryDict) {
        if (info->contentPanel)
            info->contentPanel->SetActive(c == category);
        UpdateTab(info->tabButton, c == category);
    }
    qCInfo(lcApp).noquote()
        << QStringLiteral("[InventoryManager] 切换到分类: %1").arg(CategoryName(category));
}

// Recolours the tabs from currentCategory and leaves the pages as they are.
void InventoryManager::RefreshAllTabStates() {
    for (const auto& [c, info] : categoryDict)
        UpdateTab(info->tabButton, c == currentCategory);
}

// Tabs without a "fill" property are skipped, because setProperty on a QObject would add a dynamic
// property of that name instead of failing.
void InventoryManager::UpdateTab(Ui::Button* tab, bool selected) const {
    // A tab's image is its card: the kit's buttons take it as their fill.
    if (tab && tab->property("fill").isValid())
        tab->setProperty("fill",
                         selected ? buttonSpriteConfig.tabSelectedColor : buttonSpriteConfig.tabNormalColor);
}

// A request during a fade is dropped, not queued.
void InventoryManager::OpenPanel() {
    if (!panelConfig.panelObject || isFadeAnimating || isPanelOpen)
        return;
    // Set before the sequence starts, so a second press in the meantime is refused.
    isFadeAnimating = true;
    // Blocks from the first frame, so no press reaches Brimmo's touch area behind the panel.
    Ui::GroupAlpha::On(panelConfig.panelObject)->Set(0, false, true);
    if (auto* fixed = panelConfig.fixedLayer ? Ui::GroupAlpha::Find(panelConfig.fixedLayer) : nullptr)
        fixed->SetAlpha(1);
    // The panel is activated only after its alpha is 0, so it does not flash up at full strength
    // before the fade.
    panelConfig.panelObject->SetActive(true);
    StartSequence(Fade(true));
}

// The panel object stays active through the fade; Fade switches it off at the end.
void InventoryManager::ClosePanel() {
    if (!panelConfig.panelObject || isFadeAnimating || !isPanelOpen)
        return;
    isFadeAnimating = true;
    StartSequence(Fade(false));
}

// isPanelOpen changes only when a fade ends, so a press in mid-fade reaches the method already
// under way, which refuses it.
void InventoryManager::TogglePanel() {
    if (isPanelOpen)
        ClosePanel();
    else
        OpenPanel();
}

Host::Sequence InventoryManager::Fade(bool opening) {
    auto* panel = Ui::GroupAlpha::On(panelConfig.panelObject);
    // The layer could be destroyed between two frames; the QPointer then turns null and the checks
    // below skip it.
    QPointer<Ui::GroupAlpha> fixed =
        panelConfig.fixedLayer ? Ui::GroupAlpha::Find(panelConfig.fixedLayer) : nullptr;
    // A copy, so that changing fadeDuration during a fade does not make the alpha jump.
    const double duration = fadeDuration;
    double elapsed = 0;
    // With a duration of 0.3 and frames of 0.125, t runs 0.42, 0.83 and then 1.25 clamped to 1. A
    // duration of zero or less skips the loop, and with it the division, and goes straight to the
    // end state.
    while (elapsed < duration) {
        elapsed += Host()->Clock().DeltaTime();
        const double t = std::clamp(elapsed / duration, 0.0, 1.0);
        panel->SetAlpha(opening ? t : 1 - t);
        if (fixed)
            fixed->SetAlpha(opening ? 1 - t : t);
        co_await Host::Frames{1};
    }
    // Input is switched on only here when opening, once the panel is fully visible.
    panel->Set(opening ? 1 : 0, opening, opening);
    if (fixed)
        fixed->SetAlpha(opening ? 0 : 1);
    if (!opening)
        panelConfig.panelObject->SetActive(false);
    // Both flags are settled before the signal, so a handler sees the final state and may open or
    // close the panel again at once.
    isPanelOpen = opening;
    isFadeAnimating = false;
    Q_EMIT panelChanged();
}

void InventoryManager::BindPanelButtons() {
    auto bind = [this](Ui::Button* button, std::function<void()> fn) {
        if (!button)
            return;
        // Removing first keeps one press from running a handler twice, but it also drops listeners
        // that others put on the button.
        button->RemoveAllListeners();
        button->AddListener(this, std::move(fn));
    };
    bind(panelConfig.openButton, [this] { OpenPanel(); });
    bind(panelConfig.closeButton, [this] { ClosePanel(); });
    // The category is copied into the lambda, since the loop's binding is gone by the time the
    // button is pressed.
    for (const auto& [category, info] : categoryDict)
        bind(info->tabButton, [this, c = category] { SelectCategory(c); });
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            bind(item->toggleButton, [this, item, c = category] { ToggleItem(item, c); });
    // Skins are not in the item table and need a walk of their own. This replaces the equal
    // listeners set by InitializeSkins.
    for (ItemCategory side : {ItemCategory::UserBubble, ItemCategory::AiBubble})
        for (ChatBubbleTemplateItem* skin : SkinsOf(side))
            bind(skin->toggleButton, [this, side, skin] { ChooseSkin(side, skin); });
}

// The buttons are held by guarded pointers that turn null when a button is destroyed first, hence
// the checks. Before Start both tables are empty, so only the open and close buttons are touched.
void InventoryManager::CleanupButtonListeners() {
    for (Ui::Button* button : {panelConfig.openButton.data(), panelConfig.closeButton.data()})
        if (button)
            button->RemoveAllListeners();
    for (const auto& [category, info] : categoryDict)
        if (info->tabButton)
            info->tabButton->RemoveAllListeners();
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            if (item->toggleButton)
                item->toggleButton->RemoveAllListeners();
}
