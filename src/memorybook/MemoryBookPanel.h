#pragma once
#include "host/Component.h"
#include "memorybook/MemoryBookModel.h"
#include "memorybook/MemoryBookPanelRecords.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QPointer>
#include <memory>
#include <optional>

class QQmlComponent;
class MemoryBookStore;

namespace Host {
class SceneObject;
}

/// The flat memory book: its store (entries with a date key, stored whole as the book's own
/// text under "MemoryBookPanel_Data") and its panel, one page per date with one editable
/// field each. The recorder files keywords and summaries here; the user leafs, edits and
/// saves. The book is loaded before anything stores it in a run, so an early open or entry
/// never writes an empty book over the stored one. Page views are built hidden and exactly
/// the current one is shown; a rebuild while the panel is open first saves the current page,
/// so nothing typed is dropped. Notices play on the tooltip card's own player, which sits
/// outside `memoryPanel` and so fades while the book is closed.
class MemoryBookPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableDebugLog MEMBER enableDebugLog NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* memoryPanel MEMBER memoryPanel NOTIFY changed)
    Q_PROPERTY(QQuickItem* pageContainer MEMBER pageContainer NOTIFY changed)
    Q_PROPERTY(QQmlComponent* pageTemplate MEMBER pageTemplate NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* createPageButton MEMBER createPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* saveButton MEMBER saveButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* prevPageButton MEMBER prevPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* nextPageButton MEMBER nextPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* pageNumberText MEMBER pageNumberText NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* tooltipPanel MEMBER tooltipPanel NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY changed)
    Q_PROPERTY(double tooltipDuration MEMBER tooltipDuration NOTIFY changed)
    Q_PROPERTY(bool enableFadeAnimation MEMBER enableFadeAnimation NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(bool isPanelVisible READ IsPanelVisible NOTIFY visibilityChanged)

public:
    using MemoryEntryData = MemoryBookPanelRecords::MemoryEntryData;
    using MemoryDataEntry = MemoryBookPanelRecords::MemoryEntryData;
    using MemoryBookData = MemoryBookPanelRecords::MemoryBookData;
    using MemoryPageData = MemoryBookPanelRecords::MemoryPageData;
    static inline const QString MEMORY_BOOK_SAVE_KEY = QStringLiteral("MemoryBookPanel_Data");
    static constexpr int SUMMARY_WINDOW = 20;

    explicit MemoryBookPanel(QObject* parent = nullptr);
    ~MemoryBookPanel() override;

    /// The last panel to wake, or nothing.
    static MemoryBookPanel* Instance();

    // Store (entries, turn window, the current page as a category folder).
    Q_INVOKABLE void AddEntry(const QString& content, const QString& dataTypeOrDateKey);
    void AddEntryToDate(const QString& content, const QString& dataType, const QString& dateKey);
    void AddAISummaryToDate(const QString& summary, const QString& dateKey);
    Q_INVOKABLE void SaveAllChanges();
    Q_INVOKABLE void LoadBookData();
    Q_INVOKABLE void ForceRefreshUI();
    Q_INVOKABLE void ImportFromMemorySystem();
    void IncrementConversationTurn();
    bool ShouldAutoSummarize() const { return summarizeNow; }
    void MarkSummaryCompleted() { lastSummaryTurnCount = conversationTurnCount; }
    /// Both counters to 0: after a day change the next summary comes a whole window later.
    void ResetConversationTurnCount() { conversationTurnCount = lastSummaryTurnCount = 0; }
    int GetTurnCount() const { return conversationTurnCount; }
    /// A new folder holding the current page's entries, or nothing without a current page.
    std::optional<DeepSeek::MemoryBook::CategoryFolderData> GetCurrentCategory() const;
    const MemoryBookData& Book() const { return bookData; }
    bool IsLoaded() const { return loaded; }

    // Pages and controls.
    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void CreateNewPage();
    Q_INVOKABLE void RefreshPages();
    Q_INVOKABLE void SaveCurrentPage();
    Q_INVOKABLE void ShowPanel() { OpenPanel(); }
    Q_INVOKABLE void HidePanel() { ClosePanel(); }
    Q_INVOKABLE void TogglePanel();
    Q_INVOKABLE void RefreshPanel() { RefreshPages(); }
    bool IsVisible() const { return isPanelVisible; }
    bool IsPanelOpen() const { return isPanelVisible; }
    bool IsPanelVisible() const { return isPanelVisible; }
    int CurrentPageIndex() const { return currentPageIndex; }
    const QList<MemoryPageData>& Pages() const { return pageDataList; }
    /// The page views, in page order.
    QList<QQuickItem*> PageViews() const;
    void ShowTooltip(const QString& message);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    bool enableDebugLog = true;
    QPointer<Host::SceneObject> memoryPanel;
    QPointer<QQuickItem> pageContainer;
    QPointer<QQmlComponent> pageTemplate;
    QPointer<Ui::Button> openButton, createPageButton, closeButton, saveButton, prevPageButton,
        nextPageButton;
    QPointer<Ui::Label> pageNumberText;
    QPointer<Host::SceneObject> tooltipPanel;
    QPointer<Ui::Label> tooltipText;
    double tooltipDuration = 3;
    bool enableFadeAnimation = true;
    double fadeDuration = 0.3;
    bool isGenerating = false;

Q_SIGNALS:
    void changed();
    void visibilityChanged();

private:
    void EnsureLoaded();
    void LoadData();
    void SaveData();
    void CreateTodayPage();
    void TriggerAutoSummarize();
    void UpdateOpenButtonState();
    void InitializeButtons();
    void CreatePage(const QString& date, const QList<MemoryEntryData>& entries);
    void ShowPage(int index);
    void UpdateNavigation();
    void SetVisible(bool visible);
    void OnSaveButtonClicked();
    void OnPrevPageClicked();
    void OnNextPageClicked();
    MemoryEntryData NewEntry(const QString& content, const QString& date) const;
    QString Now() const;
    Host::Sequence FadeIn();
    Host::Sequence FadeOut();

    std::unique_ptr<MemoryBookStore> store;
    MemoryBookData bookData;
    bool loaded = false;
    int conversationTurnCount = 0, lastSummaryTurnCount = 0;
    bool summarizeNow = false;
    QList<QPointer<QQuickItem>> pagePanels;
    QList<MemoryPageData> pageDataList;
    int currentPageIndex = 0;
    bool isPanelVisible = false;
    Host::SequenceHandle fade = 0;
};
