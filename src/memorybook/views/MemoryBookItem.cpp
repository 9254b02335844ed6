/*
 * Shows and edits one entry and keeps a shared list of the views made. An item with a page
 * remembers the page and the entry's id and searches the page each time, so Store and Delete work
 * on the page's own list. Create adds a view to the list; Delete, ClearItems and OnDestroy take it
 * out. The page has to outlive the items that point to it.
 */
#include "memorybook/views/MemoryBookItem.h"
#include "host/Engine.h"
#include "platform/Log.h"

MemoryBookItem::MemoryBookItem(QObject* parent)
    : MemoryBookEditView(parent) {}

void MemoryBookItem::Initialize(EntryData* entry, PageData* fromPage) {
    page = fromPage;
    entryId = entry ? entry->id : QString();
    entryData = page ? nullptr : entry; // the page's list moves its entries as it changes
    ShowModel();
}

// The pointer is good only until the page's list changes, so fetch it anew rather than keep it.
// Without a page it is the one given to Initialize.
MemoryBookItem::EntryData* MemoryBookItem::GetEntryData() const {
    if (!page)
        return entryData;
    for (EntryData& e : page->entries)
        if (e.id == entryId)
            return &e;
    return nullptr;
}

QString MemoryBookItem::Shown() const {
    const EntryData* entry = GetEntryData();
    return entry ? entry->content : QString();
}

void MemoryBookItem::Store(const QString& text) {
    EntryData* entry = GetEntryData();
    if (!entry)
        return;
    entry->content = text;
    entry->isModified = true;
}

void MemoryBookItem::BecameCurrent(bool current) {
    // An item clears the mark only if it is its own; when another item has become current in the
    // meantime, that one stays.
    if (current)
        currentEditingItem = this;
    else if (currentEditingItem == this)
        currentEditingItem = nullptr;
}

bool MemoryBookItem::Delete() {
    const EntryData* entry = GetEntryData();
    if (!entry || !page || entry->isSystemGenerated)
        return false;
    const QString id = entryId;
    const qsizetype before = page->entries.size();
    // Removes each entry with this id, so duplicates go together.
    page->entries.removeIf([&id](const EntryData& e) { return e.id == id; });
    if (page->entries.size() == before)
        return false;
    entryId.clear();
    if (Item()) {
        allItems.removeAll(Item());
        Host()->Destroy(Item());
    }
    return true;
}

void MemoryBookItem::OnDestroy() {
    MemoryBookEditView::OnDestroy();
    allItems.removeAll(Item());
    // Also drops list places whose view is already gone and now read as null.
    allItems.removeAll(nullptr);
}

MemoryBookItem* MemoryBookItem::Create(QQuickItem* parent, QQmlComponent* itemTemplate, EntryData* entry,
                                       PageData* page) {
    if (!itemTemplate) {
        qCWarning(lcApp).noquote() << QStringLiteral("MemoryBookItem: 预制体为 null");
        return nullptr;
    }
    QQuickItem* view = Host::Engine::Current()->Instantiate(itemTemplate, parent);
    if (!view)
        return nullptr;
    view->setObjectName(QStringLiteral("MemoryEntry"));
    auto* item = view->findChild<MemoryBookItem*>(QString(), Qt::FindDirectChildrenOnly);
    // A template without a MemoryBookItem as direct child still gives a listed view, but the
    // caller gets null.
    if (item)
        item->Initialize(entry, page);
    allItems.append(view);
    return item;
}

void MemoryBookItem::ClearItems(QQuickItem* parent) {
    if (!parent)
        return;
    const QList<QQuickItem*> children = parent->childItems();
    // childItems returns its own list, so destroying children doesn't disturb the loop. It takes
    // all children of the parent, not just those from Create.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        allItems.removeAll(*it);
        Host::Engine::Current()->Destroy(*it);
    }
}

// Stores the field's text for items that aren't being edited too, since SaveContent doesn't check
// the edit mode.
void MemoryBookItem::SaveAllContents() {
    for (const auto& view : allItems)
        if (view)
            if (auto* item = view->findChild<MemoryBookItem*>(QString(), Qt::FindDirectChildrenOnly))
                item->SaveContent();
}

QList<QQuickItem*> MemoryBookItem::AllItems() {
    QList<QQuickItem*> out;
    for (const auto& v : allItems)
        if (v)
            out << v.data();
    return out;
}
