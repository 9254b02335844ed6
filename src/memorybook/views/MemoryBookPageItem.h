#pragma once
#include "memorybook/MemoryBookModel.h"
#include "memorybook/views/MemoryBookEditView.h"

/// The edit view of one page of the categorised book: its entries one a line. Saving splits
/// the text at line feeds (empty pieces dropped) and gives the pieces to the entries by
/// position, adding or removing entries at the end; an emptied text empties the page.
class MemoryBookPageItem : public MemoryBookEditView {
    Q_OBJECT
    QML_ELEMENT

public:
    using PageData = DeepSeek::MemoryBook::MemoryPageData;

    explicit MemoryBookPageItem(QObject* parent = nullptr);

    void Initialize(PageData* page);
    PageData* GetPageData() const { return pageData; }
    /// The page's non-empty entry contents, one a line.
    QString GetPageContent() const;
    Q_INVOKABLE void SyncContent();

    static MemoryBookPageItem* Create(QQuickItem* parent, QQmlComponent* pageTemplate, PageData* page);
    static void ClearAllPages(QQuickItem* parent);
    static bool IsAnyPageEditing() { return bool(currentEditingPage); }
    static MemoryBookPageItem* GetCurrentEditingPage() { return currentEditingPage; }
    static void SaveAllContents();

    void OnDestroy() override;

protected:
    QString Shown() const override { return GetPageContent(); }
    void Store(const QString& text) override;
    void BecameCurrent(bool current) override;

private:
    PageData* pageData = nullptr;
    static inline QPointer<MemoryBookPageItem> currentEditingPage;
    static inline QList<QPointer<QQuickItem>> allPages;
};
