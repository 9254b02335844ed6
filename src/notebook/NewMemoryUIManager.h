#pragma once
#include "host/Component.h"
#include "notebook/NotebookRecords.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QPointer>

class QQmlComponent;

namespace Host {
class SceneObject;
}

namespace NewMemorySystem {

class NewMemoryBook;

/// The second memory book as pages, newest date first: each page has a read-only reply
/// area (summaries, insights, important entries) and a field with the user's notes of that
/// date, which replace the date's notes in the book when the page is left or saved. It
/// refuses to open while the book summarises, watching the book's `IsSummarizing`, so it
/// opens again after every attempt, stored, failed or skipped. A rebuild first saves the
/// current page and waits for a save under way; the page's date is kept with the page. A
/// save replaces the notes the page showed, only when its text was changed, so a note added
/// since the page was built (a rebuild comes after every change) is never taken into it.
class NewMemoryUIManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* memoryPanel MEMBER memoryPanel NOTIFY changed)
    Q_PROPERTY(QQmlComponent* pageTemplate MEMBER pageTemplate NOTIFY changed)
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* prevPageButton MEMBER prevPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* nextPageButton MEMBER nextPageButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* saveButton MEMBER saveButton NOTIFY changed)
    Q_PROPERTY(Ui::Label* pageNumberText MEMBER pageNumberText NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* tooltipPanel MEMBER tooltipPanel NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY changed)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY changed)
    Q_PROPERTY(double tooltipShowDuration MEMBER tooltipShowDuration NOTIFY changed)
    Q_PROPERTY(double tooltipRiseDistance MEMBER tooltipRiseDistance NOTIFY changed)
    Q_PROPERTY(bool enableDebugLog MEMBER enableDebugLog NOTIFY changed)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY openChanged)

public:
    static const QString NO_SUMMARY_YET;

    explicit NewMemoryUIManager(QObject* parent = nullptr);

    Q_INVOKABLE void OpenPanel();
    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void ShowPage(int index);
    Q_INVOKABLE void RefreshPages();
    Q_INVOKABLE void SaveCurrentPage();
    Q_INVOKABLE void ShowTooltip(const QString& message);
    Q_INVOKABLE void HideTooltip();

    bool IsOpen() const;
    bool IsGenerating() const { return isGenerating; }
    int CurrentPageIndex() const { return currentPageIndex; }
    QList<QQuickItem*> PageViews() const;
    QStringList PageDates() const;
    NewMemoryBook* Book() const { return memoryBook; }

    void Start() override;
    void OnDestroy() override;

    QPointer<Host::SceneObject> memoryPanel;
    QPointer<QQmlComponent> pageTemplate;
    QPointer<Ui::Button> openButton, closeButton, prevPageButton, nextPageButton, saveButton;
    QPointer<Ui::Label> pageNumberText;
    QPointer<Host::SceneObject> tooltipPanel;
    QPointer<Ui::Label> tooltipText;
    double tooltipFadeDuration = 0.5;
    double tooltipShowDuration = 3;
    double tooltipRiseDistance = 50;
    bool enableDebugLog = true;

Q_SIGNALS:
    void changed();
    void openChanged();
    /// The text a save has put into the book.
    void playerInputSaved(const QString& text);

private:
    void Subscribe();
    void UpdateOpenButton();
    void UpdateNavigation();
    void MakePage(const QString& date, const QList<MemoryEntry>& entries);
    void Log(const QString& line) const;

    QPointer<NewMemoryBook> memoryBook;
    /// What a page was built from: its date, and the notes it showed.
    struct PageInfo {
        QString date;
        QStringList noteIds;
        QString shownText;
    };
    QList<QPointer<QQuickItem>> pagePanels;
    QList<PageInfo> pages;
    int currentPageIndex = 0;
    bool isGenerating = false;
    bool saving = false, refreshing = false, rebuildAsked = false;
};

} // namespace NewMemorySystem
