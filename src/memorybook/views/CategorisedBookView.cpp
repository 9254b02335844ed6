/*
 * Holds the categorised book in memory, fills it from the memory engine's profile and shows
 * today's page of one folder. Start, Import and a valid ShowFolder end in Rebuild, which clears
 * the old views, makes new ones for the current folder, refreshes the statistics and emits
 * bookChanged, the signal the folder properties notify with.
 */
#include "memorybook/views/CategorisedBookView.h"
#include "host/Engine.h"
#include "memory/MemorySystem.h"
#include "memorybook/views/MemoryBookItem.h"
#include "memorybook/views/MemoryBookPageItem.h"

using namespace DeepSeek::MemoryBook;

CategorisedBookView::CategorisedBookView(QObject* parent)
    : Host::Component(parent) {}

void CategorisedBookView::Start() {
    book = MemoryBookCompleteData(Host()->Clock().Now());
    book.InitializeDefaultCategories(Host()->Clock().Now());
    Import();
}

void CategorisedBookView::Import() {
    // The engine lives on this thread: its profile is read here, between its own updates.
    const DeepSeek::MemorySystem* engine = DeepSeek::MemorySystem::Instance();
    // Without an engine the import gets a null profile, and the view is rebuilt all the same.
    book.ImportFromMemorySystem(engine ? engine->userProfile() : nullptr, Host()->Clock().Now());
    Rebuild();
}

void CategorisedBookView::ShowFolder(int index) {
    // An index out of range leaves the folder on show as it is.
    if (index < 0 || index >= book.categories.size())
        return;
    currentFolder = index;
    Rebuild();
}

void CategorisedBookView::Search(const QString& keyword) {
    if (searchResultText)
        searchResultText->SetText(QStringLiteral("找到 %1 条").arg(book.SearchEntries(keyword).size()));
}

QVariantList CategorisedBookView::Folders() const {
    QVariantList out;
    for (const CategoryFolderData& f : book.categories)
        out << QVariantMap{{QStringLiteral("name"), f.folderName},
                           {QStringLiteral("color"), f.folderColor},
                           {QStringLiteral("entries"), f.GetTotalEntryCount()}};
    return out;
}

void CategorisedBookView::Rebuild() {
    MemoryBookItem::ClearItems(entryContainer);
    MemoryBookPageItem::ClearAllPages(pageContainer);
    // In a book without folders even index 0 is out of range; the containers then stay empty.
    if (currentFolder < book.categories.size()) {
        // These must be references: the views receive the addresses of the book's own page and
        // entries, and edits to copies would never reach the book.
        CategoryFolderData& folder = book.categories[currentFolder];
        MemoryPageData& page = folder.GetOrCreateTodayPage(Host()->Clock().Now());
        MemoryBookPageItem::Create(pageContainer, pageTemplate, &page);
        for (MemoryEntryData& e : page.entries)
            MemoryBookItem::Create(entryContainer, entryTemplate, &e, &page);
    }
    book.UpdateStatistics(Host()->Clock().Now());
    if (statsText)
        statsText->SetText(QStringLiteral("共 %1 条记忆，%2 页").arg(book.totalEntries).arg(book.totalPages));
    Q_EMIT bookChanged();
}
