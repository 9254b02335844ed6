/*
 * Shows a book page as one text and writes the edited text back into its entries. Create
 * instantiates a view, binds its component to the page and lists the view in allPages, which
 * SaveAllContents walks; ClearAllPages and OnDestroy take views off it again. The page pointer is
 * raw, so the page must outlive the view.
 */
#include "memorybook/views/MemoryBookPageItem.h"
#include "host/Engine.h"
#include "platform/Log.h"

using DeepSeek::MemoryBook::MemoryBookDataType;
using DeepSeek::MemoryBook::MemoryEntryData;

MemoryBookPageItem::MemoryBookPageItem(QObject* parent)
    : MemoryBookEditView(parent) {}

void MemoryBookPageItem::Initialize(PageData* page) {
    pageData = page;
    ShowModel();
}

QString MemoryBookPageItem::GetPageContent() const {
    if (!pageData)
        return {};
    QStringList lines;
    for (const MemoryEntryData& e : pageData->entries)
        if (!e.content.isEmpty())
            lines << e.content;
    return lines.join(u'\n');
}

void MemoryBookPageItem::Store(const QString& text) {
    if (!pageData)
        return;
    const QDateTime now = Host()->Clock().Now();
    // With three entries and a text of "a", an empty line and "b", the pieces are a and b: the
    // third entry is removed, and the first two get the new text, keep their other fields and are
    // marked modified even if their text is the same.
    const QStringList pieces = text.split(u'\n', Qt::SkipEmptyParts);
    while (pageData->entries.size() < pieces.size())
        pageData->entries.append(MemoryEntryData(QString(), MemoryBookDataType::Custom, false, now));
    while (pageData->entries.size() > pieces.size())
        pageData->entries.removeLast();
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        pageData->entries[i].content = pieces[i];
        pageData->entries[i].isModified = true;
    }
    pageData->modifiedTime = now;
}

void MemoryBookPageItem::SyncContent() {
    SaveContent();
    ShowModel();
}

// Clears the pointer only while it names this page, so a page told late that it is no longer
// current can't wipe out the one that took over.
void MemoryBookPageItem::BecameCurrent(bool current) {
    if (current)
        currentEditingPage = this;
    else if (currentEditingPage == this)
        currentEditingPage = nullptr;
}

void MemoryBookPageItem::OnDestroy() {
    MemoryBookEditView::OnDestroy();
    allPages.removeAll(Item());
    allPages.removeAll(nullptr);
}

MemoryBookPageItem* MemoryBookPageItem::Create(QQuickItem* parent, QQmlComponent* pageTemplate,
                                               PageData* page) {
    if (!pageTemplate) {
        qCWarning(lcApp).noquote() << QStringLiteral("MemoryBookPageItem: 预制体为 null");
        return nullptr;
    }
    QQuickItem* view = Host::Engine::Current()->Instantiate(pageTemplate, parent);
    if (!view)
        return nullptr;
    view->setObjectName(QStringLiteral("MemoryPage"));
    auto* item = view->findChild<MemoryBookPageItem*>(QString(), Qt::FindDirectChildrenOnly);
    if (item)
        item->Initialize(page);
    allPages.append(view);
    return item;
}

void MemoryBookPageItem::ClearAllPages(QQuickItem* parent) {
    if (!parent)
        return;
    const QList<QQuickItem*> children = parent->childItems();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        // Off the list first, so that SaveAllContents no longer writes back a view being
        // destroyed.
        allPages.removeAll(*it);
        Host::Engine::Current()->Destroy(*it);
    }
}

void MemoryBookPageItem::SaveAllContents() {
    for (const auto& view : allPages)
        if (view)
            if (auto* item = view->findChild<MemoryBookPageItem*>(QString(), Qt::FindDirectChildrenOnly))
                item->SaveContent();
}
