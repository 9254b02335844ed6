#pragma once
#include "memorybook/MemoryBookModel.h"
#include "memorybook/views/MemoryBookEditView.h"

/// The edit view of one entry of the categorised book. `Delete` removes the entry from the
/// page the view was made from (system-made entries stay) and destroys the view only when
/// something was removed. With a page the view finds its entry there by id, so removing or
/// adding other entries of that page never gives it another's; the page must outlive the view.
class MemoryBookItem : public MemoryBookEditView {
    Q_OBJECT
    QML_ELEMENT

public:
    using EntryData = DeepSeek::MemoryBook::MemoryEntryData;
    using PageData = DeepSeek::MemoryBook::MemoryPageData;

    explicit MemoryBookItem(QObject* parent = nullptr);

    void Initialize(EntryData* entry, PageData* page);
    /// The entry shown, or none once it has left its page.
    EntryData* GetEntryData() const;
    QQuickItem* View() const { return Item(); }
    /// True when the entry was removed (and the view goes).
    Q_INVOKABLE bool Delete();

    /// A copy of `itemTemplate` under `parent`, named "MemoryEntry", showing `entry`.
    static MemoryBookItem* Create(QQuickItem* parent, QQmlComponent* itemTemplate, EntryData* entry,
                                  PageData* page);
    static void ClearItems(QQuickItem* parent);
    static bool IsAnyItemEditing() { return bool(currentEditingItem); }
    static MemoryBookItem* GetCurrentEditingItem() { return currentEditingItem; }
    static void SaveAllContents();
    static QList<QQuickItem*> AllItems();

    void OnDestroy() override;

protected:
    QString Shown() const override;
    void Store(const QString& text) override;
    void Emptied() override { Delete(); }
    void BecameCurrent(bool current) override;

private:
    EntryData* entryData = nullptr; // without a page: the entry itself
    QString entryId;                // with a page: the entry's id on it
    PageData* page = nullptr;
    static inline QPointer<MemoryBookItem> currentEditingItem;
    static inline QList<QPointer<QQuickItem>> allItems;
};
