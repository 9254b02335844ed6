#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include "platform/OrderedMap.h"
#include "wardrobe/WardrobeConfig.h"
#include <QSet>

/// The wardrobe: dresses the character from five item lists and keeps the two chat-bubble
/// skin lists, the panel and its seven tabs.
///
/// Heads and ties are single choice and the last worn tie stays on; the other item categories
/// follow their `allowMultipleSelection`. An item whose required items are not all worn is
/// refused; taking an item off first takes off what requires it, deepest first (a cycle in
/// the requirements ends: each item is visited once). What is worn is one integer under
/// "InventoryStates", bit i for the item at position i of the walk over the five lists
/// (positions 32 and later are not kept). Every equip raises `OnItemEquipped` after the
/// item's look and line and before its tab colour, sound and the save; a failing handler is
/// logged and the rest still run. Before `Start` the item table is empty.
class InventoryManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(PanelConfig* panelConfig READ Panel CONSTANT)
    Q_PROPERTY(ButtonSpriteConfig* buttonSpriteConfig READ Sprites CONSTANT)
    Q_PROPERTY(ChatBubbleConfig* chatBubbleConfig READ Chat CONSTANT)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(CategoryInfo* headCategory READ headInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<InventoryItem> headItems READ headList)
    Q_PROPERTY(CategoryInfo* accessoryCategory READ accessoryInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<InventoryItem> accessoryItems READ accessoryList)
    Q_PROPERTY(CategoryInfo* tieCategory READ tieInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<InventoryItem> tieItems READ tieList)
    Q_PROPERTY(CategoryInfo* backgroundCategory READ backgroundInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<InventoryItem> backgroundItems READ backgroundList)
    Q_PROPERTY(CategoryInfo* deskItemCategory READ deskItemInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<InventoryItem> deskItemItems READ deskItemList)
    Q_PROPERTY(CategoryInfo* userBubbleCategory READ userBubbleInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<ChatBubbleTemplateItem> userBubbleItems READ userBubbleList)
    Q_PROPERTY(CategoryInfo* aiBubbleCategory READ aiBubbleInfo CONSTANT)
    Q_PROPERTY(QQmlListProperty<ChatBubbleTemplateItem> aiBubbleItems READ aiBubbleList)
    Q_PROPERTY(bool isPanelOpen READ IsPanelOpen NOTIFY panelChanged)

public:
    using ItemCategory = ::ItemCategory;
    using InventoryItem = ::InventoryItem;
    using ButtonSoundType = InventoryItem::ButtonSoundType;
    using ItemEquippedHandler = std::function<void(InventoryItem*)>;
    struct ItemEquipped {
        using Type = Host::Event<InventoryItem*>;
    };
    /// Raised once per item put on (never at the restore, for taking off or for skins).
    static Host::Event<InventoryItem*>& OnItemEquipped();
    static constexpr auto INVENTORY_STATE_KEY = "InventoryStates";

    explicit InventoryManager(QObject* parent = nullptr);

    // The item table and its look-ups (empty before the start).
    const Platform::OrderedMap<ItemCategory, QList<InventoryItem*>*>& itemsDict() const { return items; }
    InventoryItem* GetItemById(const QString& itemId) const;
    QStringList GetEquippedItems(ItemCategory category) const;
    QString GetEquippedItemsDisplayString() const;
    QStringList GetMissingDependencies(const InventoryItem* item) const;
    CategoryInfo* GetCategoryInfo(ItemCategory category) const;
    bool HasEquippedItems(ItemCategory category) const;
    QString CurrentHeadItemId() const { return currentHeadItemId; }

    // Equipping.
    void ToggleItem(InventoryItem* item, ItemCategory category);
    Q_INVOKABLE void EquipItemById(const QString& itemId);
    Q_INVOKABLE void UnequipItemById(const QString& itemId);
    void UnequipAllItemsInCategory(ItemCategory category, bool playSound = false);
    Q_INVOKABLE void ResetAllItems();

    // Skins, panel and tabs.
    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void TogglePanel();
    bool IsPanelOpen() const { return isPanelOpen; }
    bool IsFadeAnimating() const { return isFadeAnimating; }
    ItemCategory GetCurrentCategory() const { return currentCategory; }
    void SelectCategory(ItemCategory category);
    ChatBubbleTemplateItem* GetCurrentUserBubble() const;
    ChatBubbleTemplateItem* GetCurrentAiBubble() const;
    Q_INVOKABLE void EquipUserBubbleById(const QString& bubbleId);
    Q_INVOKABLE void EquipAiBubbleById(const QString& bubbleId);

    PanelConfig* Panel() { return &panelConfig; }
    ButtonSpriteConfig* Sprites() { return &buttonSpriteConfig; }
    ChatBubbleConfig* Chat() { return &chatBubbleConfig; }
    CategoryInfo* headInfo() { return &headCategory; }
    QQmlListProperty<InventoryItem> headList() { return {this, &headItems}; }
    CategoryInfo* accessoryInfo() { return &accessoryCategory; }
    QQmlListProperty<InventoryItem> accessoryList() { return {this, &accessoryItems}; }
    CategoryInfo* tieInfo() { return &tieCategory; }
    QQmlListProperty<InventoryItem> tieList() { return {this, &tieItems}; }
    CategoryInfo* backgroundInfo() { return &backgroundCategory; }
    QQmlListProperty<InventoryItem> backgroundList() { return {this, &backgroundItems}; }
    CategoryInfo* deskItemInfo() { return &deskItemCategory; }
    QQmlListProperty<InventoryItem> deskItemList() { return {this, &deskItemItems}; }
    CategoryInfo* userBubbleInfo() { return &userBubbleCategory; }
    QQmlListProperty<ChatBubbleTemplateItem> userBubbleList() { return {this, &userBubbleItems}; }
    CategoryInfo* aiBubbleInfo() { return &aiBubbleCategory; }
    QQmlListProperty<ChatBubbleTemplateItem> aiBubbleList() { return {this, &aiBubbleItems}; }

    PanelConfig panelConfig;
    ButtonSpriteConfig buttonSpriteConfig;
    CategoryInfo headCategory, accessoryCategory, tieCategory, backgroundCategory, deskItemCategory;
    QList<InventoryItem*> headItems, accessoryItems, tieItems, backgroundItems, deskItemItems;
    CategoryInfo userBubbleCategory, aiBubbleCategory;
    QList<ChatBubbleTemplateItem*> userBubbleItems, aiBubbleItems;
    double fadeDuration = 0.3;
    ChatBubbleConfig chatBubbleConfig;

Q_SIGNALS:
    void changed();
    void panelChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The equip rules (InventoryEquip.cpp).
    bool CheckDependencyRequirements(const InventoryItem* item) const;
    QList<InventoryItem*> GetItemsThatDependOn(const InventoryItem* item) const;
    void CascadeUnequip(InventoryItem* item);
    void EquipItem(InventoryItem* item);
    void UnequipItemWithoutRefresh(InventoryItem* item);
    void ShowItemWithHeadOverride(InventoryItem* item);
    void HideItemHeadOverrides(InventoryItem* item);
    void ClearAllHeadOverrides();
    void RefreshAllEquippedAccessories();
    void SendEquipMessageToChat(const InventoryItem* item, bool isEquipping) const;
    ItemCategory CategoryOf(const InventoryItem* item) const;
    static void SetObjectsActive(const QList<Host::SceneObject*>& objects, bool active);
    static void PlaySound(InventoryItem::ButtonSoundType type);

    QList<ChatBubbleTemplateItem*>& SkinsOf(ItemCategory side);
    void BuildTables();
    void CacheButton(Ui::Button* button);
    void SetButtonWorn(Ui::Button* button, bool worn) const;
    void LoadInventoryStates();
    /// Copies a damaged stored value to `<data>/<key>.unreadable-<time>`; the copy's path,
    /// or empty when it could not be written.
    QString SetAsideStoredValue(const QString& key, const QString& value) const;
    void SaveInventoryStates();
    void ShowItemsAtStart();
    void InitializeChatBubbles();
    void InitializeSkins(ItemCategory side);
    void ChooseSkin(ItemCategory side, ChatBubbleTemplateItem* skin);
    void ApplySkinTemplate(ItemCategory side, ChatBubbleTemplateItem* skin);
    void RefreshAllTabStates();
    void RefreshCategoryTabState(ItemCategory category) { (void)category, RefreshAllTabStates(); }
    void UpdateTab(Ui::Button* tab, bool selected) const;
    void BindPanelButtons();
    void CleanupButtonListeners();
    Host::Sequence Fade(bool opening);

    Platform::OrderedMap<ItemCategory, CategoryInfo*> categoryDict;
    Platform::OrderedMap<ItemCategory, QList<InventoryItem*>*> items;
    QSet<Ui::Button*> cachedButtons;
    ItemCategory currentCategory = ItemCategory::Head;
    QString currentHeadItemId;
    QSet<Host::SceneObject*> currentlyShownHeadOverrides;
    bool isPanelOpen = false, isFadeAnimating = false;
    quint32 unknownBits = 0; // stored bits past the last item
};
