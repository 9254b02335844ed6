// The equip rules of the wardrobe: toggling, requirements and their cascade, head looks,
// chat lines and sounds.
#include "platform/Log.h"
#include "wardrobe/InventoryManager.h"
#include "wardrobe/WardrobeSound.h"

// Puts an item on or takes it off under the category rules. A missing requirement returns early
// without saving; every other path past the first check ends in SaveInventoryStates.
void InventoryManager::ToggleItem(InventoryItem* item, ItemCategory category) {
    if (!item || item->itemObjects.isEmpty())
        return;
    // Requirements matter only when putting an item on; taking one off is never refused for them.
    if (!item->isEquipped && !CheckDependencyRequirements(item)) {
        qCInfo(lcApp).noquote() << "[InventoryManager] 无法装备 " + item->itemId + "：缺少依赖物品";
        PlaySound(InventoryItem::Chexiao);
        return;
    }
    const auto* info = categoryDict.find(category);
    // Head and Tie allow one item whatever their settings say. For other categories the setting
    // decides, and a category without an entry allows several.
    const bool multiple = category != ItemCategory::Head && category != ItemCategory::Tie &&
                          (!info || (*info)->allowMultipleSelection);
    QList<InventoryItem*>* list = items.find(category) ? *items.find(category) : nullptr;
    if (item->isEquipped) {
        // Counted before anything is removed: with one tie worn, 1 < 2 keeps it on; with two worn,
        // one may go.
        const bool lastTie = category == ItemCategory::Tie && GetEquippedItems(ItemCategory::Tie).size() < 2;
        if (lastTie)
            qCInfo(lcApp) << "[InventoryManager] 领带必须佩戴其中一个，不能全部脱下";
        else
            CascadeUnequip(item);
    } else {
        if (!multiple && list)
            for (InventoryItem* other : *list)
                if (other != item && other->isEquipped) {
                    // The others must leave before the new item arrives. Taking off a head clears
                    // currentHeadItemId, which would wipe the new head's id if done after
                    // EquipItem.
                    UnequipItemWithoutRefresh(other);
                    PlaySound(InventoryItem::Chexiao);
                }
        EquipItem(item);
        PlaySound(item->soundType);
    }
    SaveInventoryStates();
}

// Goes through ToggleItem, so requirements and the single-choice rule still apply. An item already
// worn is skipped, because toggling would take it off. The first match ends the search, and an
// unknown id does nothing.
void InventoryManager::EquipItemById(const QString& itemId) {
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            if (item->itemId == itemId && !item->isEquipped)
                return ToggleItem(item, category);
}

// The reverse of EquipItemById, with the same route through ToggleItem: dependants come off too,
// and the last tie stays on.
void InventoryManager::UnequipItemById(const QString& itemId) {
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            if (item->itemId == itemId && item->isEquipped)
                return ToggleItem(item, category);
}

// Removes items directly instead of through ToggleItem, so the rule that keeps one tie on does not
// apply. The tabs are refreshed once, after the last removal.
void InventoryManager::UnequipAllItemsInCategory(ItemCategory category, bool playSound) {
    if (const auto* list = items.find(category))
        for (InventoryItem* item : **list)
            if (item->isEquipped) {
                UnequipItemWithoutRefresh(item);
                if (playSound)
                    PlaySound(InventoryItem::Chexiao);
            }
    RefreshAllTabStates();
}

// Clears the worn flags directly, without sounds or chat lines. The head looks are separate
// objects, not covered by itemObjects, so they need their own clearing.
void InventoryManager::ResetAllItems() {
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list) {
            item->isEquipped = false;
            SetObjectsActive(item->itemObjects, false);
            SetButtonWorn(item->toggleButton, false);
        }
    ClearAllHeadOverrides();
    currentHeadItemId.clear();
    SaveInventoryStates();
}

// Every known requirement has to be worn. Empty ids are ignored and ids that match no item are
// only logged, so a stale id does not block an item for good.
bool InventoryManager::CheckDependencyRequirements(const InventoryItem* item) const {
    for (const QString& id : item->requiredItemIds) {
        if (id.isEmpty())
            continue;
        const InventoryItem* required = GetItemById(id);
        if (!required) {
            qCWarning(lcApp).noquote() << "[InventoryManager] 依赖物品未找到: " + id;
            continue;
        }
        if (!required->isEquipped) {
            qCInfo(lcApp).noquote() << "[InventoryManager] " + item->itemId + " 需要先装备 " + id;
            return false;
        }
    }
    return true;
}

// Finds direct dependants only, in all categories and whether worn or not; CascadeUnequip filters
// them and follows the chain further.
QList<InventoryItem*> InventoryManager::GetItemsThatDependOn(const InventoryItem* item) const {
    QList<InventoryItem*> out;
    if (!item || item->itemId.isEmpty())
        return out;
    for (const auto& [category, list] : items)
        for (InventoryItem* other : *list)
            if (other != item && other->requiredItemIds.contains(item->itemId))
                out << other;
    return out;
}

// If a pin requires a ribbon and the ribbon requires a hat, taking off the hat removes the pin,
// then the ribbon, then the hat, with one sound for each.
void InventoryManager::CascadeUnequip(InventoryItem* item) {
    // Depth first without recursion: dependants leave before what they require. Each item is
    // visited once, so a cycle in the requirements ends.
    struct Step {
        InventoryItem* item;
        QList<InventoryItem*> dependants;
        qsizetype next = 0;
    };
    QSet<const InventoryItem*> visited{item};
    std::vector<Step> stack{{item, GetItemsThatDependOn(item)}};
    while (!stack.empty()) {
        // This reference is valid only until the stack grows or shrinks. The push below is the
        // last thing its pass does, and the finished item is copied out before the pop.
        Step& top = stack.back();
        if (top.next < top.dependants.size()) {
            InventoryItem* dependant = top.dependants[top.next++];
            // A dependant that is not worn is passed over, and the search does not continue
            // through it.
            if (dependant->isEquipped && !visited.contains(dependant)) {
                visited.insert(dependant);
                stack.push_back({dependant, GetItemsThatDependOn(dependant)});
            }
            continue;
        }
        InventoryItem* done = top.item;
        stack.pop_back();
        if (done->isEquipped) {
            UnequipItemWithoutRefresh(done);
            PlaySound(InventoryItem::Chexiao);
        }
    }
}

void InventoryManager::EquipItem(InventoryItem* item) {
    item->isEquipped = true;
    if (headItems.contains(item)) {
        // The id has to be set before the refresh, because ShowItemWithHeadOverride uses it to
        // choose the look of each worn accessory and tie.
        currentHeadItemId = item->itemId;
        SetObjectsActive(item->itemObjects, true);
        RefreshAllEquippedAccessories();
    } else {
        ShowItemWithHeadOverride(item);
    }
    SetButtonWorn(item->toggleButton, true);
    qCInfo(lcApp).noquote() << "[InventoryManager] 装备物品: " + item->itemId;
    SendEquipMessageToChat(item, true);
    // Raised after the flag, objects and button are updated, so handlers find the item already
    // worn.
    OnItemEquipped().Raise(item); // each handler under its own guard
    RefreshCategoryTabState(CategoryOf(item));
}

void InventoryManager::UnequipItemWithoutRefresh(InventoryItem* item) {
    item->isEquipped = false;
    const bool head = headItems.contains(item);
    // For a head, the id is cleared before the refresh below, so worn accessories and ties return
    // to their plain objects.
    if (head)
        currentHeadItemId.clear();
    SetObjectsActive(item->itemObjects, false);
    HideItemHeadOverrides(item);
    if (head)
        RefreshAllEquippedAccessories();
    SetButtonWorn(item->toggleButton, false);
    SendEquipMessageToChat(item, false);
}

// Shows either the item's own objects or the look made for the current head, never both. The
// item's earlier looks are hidden first, since one may remain from another head. The first entry
// with the matching head id wins.
void InventoryManager::ShowItemWithHeadOverride(InventoryItem* item) {
    HideItemHeadOverrides(item);
    const HeadSpriteOverride* look = nullptr;
    if (!currentHeadItemId.isEmpty())
        for (const HeadSpriteOverride* o : item->headSpriteOverrides)
            if (o && o->headItemId == currentHeadItemId) {
                look = o;
                break;
            }
    // With no head, no matching entry or an entry without objects, the item falls back to its own
    // objects instead of vanishing.
    if (!look || look->overrideSpriteRenderers.isEmpty()) {
        SetObjectsActive(item->itemObjects, true);
        return;
    }
    SetObjectsActive(item->itemObjects, false);
    for (Host::SceneObject* object : look->overrideSpriteRenderers)
        if (object) {
            object->SetActive(true);
            // Remembered so that ClearAllHeadOverrides can hide the looks without going through
            // the items. Only non-null objects get in, which is why that method needs no null
            // check.
            currentlyShownHeadOverrides.insert(object);
        }
}

void InventoryManager::HideItemHeadOverrides(InventoryItem* item) {
    for (const HeadSpriteOverride* o : item->headSpriteOverrides)
        if (o)
            for (Host::SceneObject* object : o->overrideSpriteRenderers)
                if (object) {
                    object->SetActive(false);
                    currentlyShownHeadOverrides.remove(object);
                }
}

void InventoryManager::ClearAllHeadOverrides() {
    for (Host::SceneObject* object : std::as_const(currentlyShownHeadOverrides))
        object->SetActive(false);
    currentlyShownHeadOverrides.clear();
}

// Run whenever the head changes: hides all looks, then lets each worn accessory and tie choose
// again. Items outside these two lists are not revisited.
void InventoryManager::RefreshAllEquippedAccessories() {
    ClearAllHeadOverrides();
    for (auto* list : {&accessoryItems, &tieItems})
        for (InventoryItem* item : *list)
            if (item->isEquipped)
                ShowItemWithHeadOverride(item);
    qCInfo(lcApp).noquote() << "[InventoryManager] 刷新已装备饰品，当前头部: " + currentHeadItemId;
}

void InventoryManager::SendEquipMessageToChat(const InventoryItem* item, bool isEquipping) const {
    if (!chatBubbleConfig.enableItemChangeMessages || !chatBubbleConfig.chatWindow)
        return;
    QString line = isEquipping ? chatBubbleConfig.equipMessageFormat : chatBubbleConfig.unequipMessageFormat;
    // Every "{itemName}" is filled with the item's id, so "Wearing {itemName}" with id "scarf"
    // gives "Wearing scarf". A format without the placeholder is sent unchanged.
    line.replace(QStringLiteral("{itemName}"), item->itemId);
    chatBubbleConfig.chatWindow->AddMessageBubbleWithScrollDistance(line, false, 120);
}

// Searches the lists for the item itself, not its id. An item in no list also yields Head, so that
// answer alone does not prove it is a head. The const_cast only matches the list's element type;
// nothing is modified.
ItemCategory InventoryManager::CategoryOf(const InventoryItem* item) const {
    for (const auto& [category, list] : items)
        if (list->contains(const_cast<InventoryItem*>(item)))
            return category;
    return ItemCategory::Head;
}

void InventoryManager::SetObjectsActive(const QList<Host::SceneObject*>& objects, bool active) {
    for (Host::SceneObject* object : objects)
        if (object)
            object->SetActive(active);
}

void InventoryManager::PlaySound(InventoryItem::ButtonSoundType type) {
    WardrobeSound::Play(type);
}
