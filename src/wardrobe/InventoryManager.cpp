/*
 * Restores which wardrobe items are worn, writes them back as one integer, and answers look-ups by
 * id and category. The start-up runs in a fixed order: tables, bit positions, button registration,
 * stored flags, looks, then the panel and its listeners. Loading and saving walk the same item
 * table and count positions as they go, so the order and length of the lists decide what a stored
 * bit means. Bits that match no item are held in memory from load to save, so that a save writes
 * them back.
 */
#include "wardrobe/InventoryManager.h"
#include "host/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "ui/GroupAlpha.h"
#include <QFile>

// The names follow the order of the enum, so a new category needs its name at the same index and a
// larger bound. A value outside the table comes back as its number, for example 7 as "7".
QString CategoryName(ItemCategory category) {
    static const char* const names[] = {"Head",     "Accessory",  "Tie",     "Background",
                                        "DeskItem", "UserBubble", "AiBubble"};
    const int i = int(category);
    return i >= 0 && i < 7 ? QString::fromLatin1(names[i]) : QString::number(i);
}

Host::Event<InventoryItem*>& InventoryManager::OnItemEquipped() {
    return Host::StaticEvent<ItemEquipped>();
}

InventoryManager::InventoryManager(QObject* parent)
    : Host::Component(parent) {}

void InventoryManager::Start() {
    // A window already set in the scene wins over the search. This has to happen before
    // ShowItemsAtStart, which hands the worn skins' templates to the window.
    if (!chatBubbleConfig.chatWindow) // the chat lives in a panel of its own
        chatBubbleConfig.chatWindow = Host()->FindObjectOfType<DeepSeek::DeepSeekChatWindow>(true);
    // The loops below walk these tables, which are empty until this call.
    BuildTables();
    int position = 0;
    // Numbers the items across the lists without restarting: with 3 heads and 2 accessories, the
    // first tie gets 5. Load and save count for themselves and do not read this field.
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            item->itemBitIndex = position++;
    for (CategoryInfo* info : {&headCategory, &accessoryCategory, &tieCategory, &backgroundCategory,
                               &deskItemCategory, &userBubbleCategory, &aiBubbleCategory})
        if (info->tabButton)
            info->tabButton->SetNavigation(Ui::Button::Navigation::None);
    // Registration comes before ShowItemsAtStart, because SetButtonWorn ignores a button that is
    // not in cachedButtons.
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            CacheButton(item->toggleButton);
    for (auto* skins : {&userBubbleItems, &aiBubbleItems})
        for (ChatBubbleTemplateItem* skin : *skins)
            CacheButton(skin->toggleButton);
    // The stored flags must be settled first, since ShowItemsAtStart derives objects, button looks
    // and the current head from them.
    LoadInventoryStates();
    ShowItemsAtStart();
    for (const auto& [category, info] : categoryDict)
        if (info->contentPanel)
            info->contentPanel->SetActive(false);
    SelectCategory(ItemCategory::Head);
    if (panelConfig.panelObject) {
        panelConfig.panelObject->SetActive(false);
        Ui::GroupAlpha::On(panelConfig.panelObject)->Set(0, false, false);
    }
    // The fixed layer fades opposite to the panel, so it is fully visible while the panel is
    // closed.
    if (auto* fixed = panelConfig.fixedLayer ? Ui::GroupAlpha::Find(panelConfig.fixedLayer) : nullptr)
        fixed->SetAlpha(1);
    BindPanelButtons();
    qCInfo(lcApp) << "[InventoryManager] 初始化完成";
}

void InventoryManager::OnDestroy() {
    CleanupButtonListeners();
}

// The maps hold pointers to the member lists and records, not copies, so a later change to a list
// shows through. Clearing first lets the method run again.
void InventoryManager::BuildTables() {
    categoryDict.clear();
    items.clear();
    categoryDict.insert(ItemCategory::Head, &headCategory);
    categoryDict.insert(ItemCategory::Accessory, &accessoryCategory);
    categoryDict.insert(ItemCategory::Tie, &tieCategory);
    categoryDict.insert(ItemCategory::Background, &backgroundCategory);
    categoryDict.insert(ItemCategory::DeskItem, &deskItemCategory);
    categoryDict.insert(ItemCategory::UserBubble, &userBubbleCategory);
    categoryDict.insert(ItemCategory::AiBubble, &aiBubbleCategory);
    // Only the item lists go in here. Skins therefore take no bit in the stored integer and are
    // kept under settings keys of their own.
    items.insert(ItemCategory::Head, &headItems);
    items.insert(ItemCategory::Accessory, &accessoryItems);
    items.insert(ItemCategory::Tie, &tieItems);
    items.insert(ItemCategory::Background, &backgroundItems);
    items.insert(ItemCategory::DeskItem, &deskItemItems);
}

// Walks the lists in table order; if two items share an id, the first one is found.
InventoryItem* InventoryManager::GetItemById(const QString& itemId) const {
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list)
            if (item->itemId == itemId)
                return item;
    return nullptr;
}

QStringList InventoryManager::GetEquippedItems(ItemCategory category) const {
    QStringList out;
    // The map yields a pointer to its stored value, itself a pointer to a list, hence the double
    // dereference. The bubble categories have no entry and give an empty list.
    if (const auto* list = items.find(category))
        for (const InventoryItem* item : **list)
            if (item->isEquipped)
                out << item->itemId;
    return out;
}

QString InventoryManager::GetEquippedItemsDisplayString() const {
    QStringList all;
    for (const auto& [category, list] : items)
        all << GetEquippedItems(category);
    return all.join(QStringLiteral(", "));
}

QStringList InventoryManager::GetMissingDependencies(const InventoryItem* item) const {
    QStringList missing;
    if (!item)
        return missing;
    // Empty ids and ids that match no item are passed over, so they do not count as missing.
    // Requirements "a", "" and "zz", with "a" not worn and "zz" unknown, give just "a".
    for (const QString& id : item->requiredItemIds)
        if (const InventoryItem* required = id.isEmpty() ? nullptr : GetItemById(id))
            if (!required->isEquipped)
                missing << id;
    return missing;
}

CategoryInfo* InventoryManager::GetCategoryInfo(ItemCategory category) const {
    const auto* found = categoryDict.find(category);
    return found ? *found : nullptr;
}

bool InventoryManager::HasEquippedItems(ItemCategory category) const {
    return !GetEquippedItems(category).isEmpty();
}

QString InventoryManager::SetAsideStoredValue(const QString& key, const QString& value) const {
    const QString base = Host()->DataPath(key);
    QString target = Platform::Files::SetAsideName(base, QDateTime::currentDateTime());
    // If the name is taken, "-2" is appended, then "-3" and so on, so an earlier copy is not
    // overwritten.
    for (int n = 2; QFile::exists(target); ++n)
        target =
            Platform::Files::SetAsideName(base, QDateTime::currentDateTime()) + QStringLiteral("-%1").arg(n);
    return Platform::Files::WriteAtomic(target, value.toUtf8()) ? target : QString();
}

void InventoryManager::LoadInventoryStates() {
    auto& settings = Host()->Settings();
    const QString key = QString::fromLatin1(INVENTORY_STATE_KEY);
    if (!settings.HasKey(key))
        return; // a first run: the scene's flags hold
    // The damaged value stays under its key until the next save writes an integer over it.
    if (settings.TypeOf(key) != Platform::Settings::Type::Integer) {
        // Damage, not an empty wardrobe: the value goes aside and the first-run outfit holds.
        const QString aside = SetAsideStoredValue(key, settings.GetString(key));
        qCWarning(lcApp).noquote() << QStringLiteral(
                                          "[InventoryManager] %1 不是整数，已另存为 %2，保留初始装扮")
                                          .arg(key, aside.isEmpty() ? QStringLiteral("（无法另存）") : aside);
        return;
    }
    // The cast keeps the bit pattern: with bit 31 set the stored number is negative, and -1 reads
    // as all 32 bits.
    const quint32 bits = quint32(settings.GetInt(QString::fromLatin1(INVENTORY_STATE_KEY)));
    qCInfo(lcApp).noquote() << QStringLiteral("[InventoryManager] 加载状态: %1").arg(qint32(bits));
    int count = 0;
    for (const auto& [category, list] : items)
        count += int(list->size());
    // Shifting a 32-bit value by 32 is undefined, so a full table gets its mask directly. With 5
    // items the mask is 31; a stored 37 then splits into 5 for the items and 32 for unknownBits.
    const quint32 known = count >= 32 ? ~0u : (1u << count) - 1;
    unknownBits = bits & ~known;
    if (unknownBits) // kept as they are: they may belong to items of a later version
        qCWarning(lcApp) << "[InventoryManager] InventoryStates holds bits past the items:" << Qt::hex
                         << unknownBits;
    int position = 0;
    for (const auto& [category, list] : items)
        for (InventoryItem* item : *list) {
            // Items from position 32 on have no bit and keep the scene's flags.
            if (position >= 32)
                return;
            // The first item takes bit 0, so a stored 5 means the items at positions 0 and 2 are
            // worn.
            const bool worn = bits & (1u << position++);
            if (worn != item->isEquipped) {
                item->isEquipped = worn;
                SetObjectsActive(item->itemObjects, worn);
            }
        }
}

void InventoryManager::SaveInventoryStates() {
    // Starting from the unknown bits carries them through the save. They cannot clash with the
    // items' bits, because loading masked those out.
    quint32 bits = unknownBits;
    int position = 0;
    for (const auto& [category, list] : items)
        for (const InventoryItem* item : *list) {
            if (position < 32 && item->isEquipped)
                bits |= 1u << position;
            // Counts items that are not worn too, otherwise the later ones would slide onto the
            // wrong bits.
            ++position;
        }
    auto& settings = Host()->Settings();
    settings.SetInt(QString::fromLatin1(INVENTORY_STATE_KEY), qint32(bits));
    settings.Save();
    qCInfo(lcApp).noquote() << QStringLiteral("[InventoryManager] 保存状态: %1").arg(qint32(bits));
}

void InventoryManager::ShowItemsAtStart() {
    // Heads go first so that currentHeadItemId is set before the other items are shown, as their
    // looks can depend on the worn head.
    for (InventoryItem* item : headItems) {
        if (item->isEquipped)
            currentHeadItemId = item->itemId;
        SetObjectsActive(item->itemObjects, item->isEquipped);
        SetButtonWorn(item->toggleButton, item->isEquipped);
    }
    for (auto* list : {&accessoryItems, &tieItems, &backgroundItems, &deskItemItems})
        for (InventoryItem* item : *list) {
            if (item->isEquipped)
                ShowItemWithHeadOverride(item);
            else
                SetObjectsActive(item->itemObjects, false);
            SetButtonWorn(item->toggleButton, item->isEquipped);
        }
    InitializeChatBubbles();
}

// A button shared by several items is set up once, and the set then tells SetButtonWorn which
// buttons it may touch.
void InventoryManager::CacheButton(Ui::Button* button) {
    if (!button || cachedButtons.contains(button))
        return;
    cachedButtons.insert(button);
    if (!buttonSpriteConfig.itemSelectedSprite.isEmpty())
        button->setProperty("selectedSprite", buttonSpriteConfig.itemSelectedSprite);
    button->SetNavigation(Ui::Button::Navigation::None);
}

void InventoryManager::SetButtonWorn(Ui::Button* button, bool worn) const {
    // Without a worn image the buttons never change their look.
    if (!button || !cachedButtons.contains(button) || buttonSpriteConfig.itemSelectedSprite.isEmpty())
        return;
    button->SetSelected(worn);
}
