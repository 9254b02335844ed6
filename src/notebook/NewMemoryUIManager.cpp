/*
 * Shows the memory book as one page per date and writes edited notes back to it. RefreshPages
 * groups the book's entries by date, and MakePage builds for each date a view and a matching
 * record of the notes it displayed. ShowPage, ClosePanel and RefreshPages first call
 * SaveCurrentPage, which compares the field with that record. Saving changes the book, whose
 * signals ask for a rebuild, so the saving, refreshing and rebuildAsked flags keep the two from
 * running inside each other.
 */
#include "notebook/NewMemoryUIManager.h"
#include "host/Engine.h"
#include "memorybook/BookPages.h"
#include "notebook/NewMemoryBook.h"
#include "platform/Log.h"
#include "platform/OrderedMap.h"
#include "ui/TooltipPlayer.h"

namespace NewMemorySystem {

// The 20 is fixed text that matches the default summaryThreshold; a book set to another threshold
// does not change it.
const QString NewMemoryUIManager::NO_SUMMARY_YET =
    QStringLiteral("今天还没有生成AI记忆总结。对话达到20句后，AI会自动为你生成记忆总结。");

namespace {

const QString BREAK = QStringLiteral("\n\n");

QQuickItem* Child(QQuickItem* view, const char* name) {
    return BookPages::Part(view, name);
}

QQuickItem* Field(QQuickItem* view) {
    return BookPages::TextPart(view, "UserInput");
}

using BookPages::SetShown;

} // namespace

NewMemoryUIManager::NewMemoryUIManager(QObject* parent)
    : Host::Component(parent) {}

void NewMemoryUIManager::Log(const QString& line) const {
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << line;
}

bool NewMemoryUIManager::IsOpen() const {
    return memoryPanel && memoryPanel->IsActiveSelf();
}

QStringList NewMemoryUIManager::PageDates() const {
    QStringList out;
    for (const PageInfo& p : pages)
        out << p.date;
    return out;
}

// Keeps one item per page, so an entry is null if its view has been destroyed elsewhere.
QList<QQuickItem*> NewMemoryUIManager::PageViews() const {
    QList<QQuickItem*> out;
    for (const auto& v : pagePanels)
        out << v.data();
    return out;
}

void NewMemoryUIManager::Start() {
    memoryBook = GetComponent<NewMemoryBook>();
    if (!memoryBook)
        memoryBook = Host()->FindObjectOfType<NewMemoryBook>();
    if (openButton)
        openButton->AddListener(this, [this] { OpenPanel(); });
    if (closeButton)
        closeButton->AddListener(this, [this] { ClosePanel(); });
    // The page buttons do no range check of their own: ShowPage refuses an index below 0 or past
    // the last page.
    if (prevPageButton)
        prevPageButton->AddListener(this, [this] { ShowPage(currentPageIndex - 1); });
    if (nextPageButton)
        nextPageButton->AddListener(this, [this] { ShowPage(currentPageIndex + 1); });
    if (saveButton)
        saveButton->AddListener(this, [this] { SaveCurrentPage(); });
    Subscribe();
    if (memoryPanel)
        memoryPanel->SetActive(false);
    Q_EMIT openChanged();
    // Covers a summary that began before Start subscribed, whose start signal was missed.
    UpdateOpenButton();
}

void NewMemoryUIManager::Subscribe() {
    if (!memoryBook)
        return;
    NewMemoryBook* book = memoryBook;
    connect(book, &NewMemoryBook::summaryStarted, this, [this] {
        isGenerating = true;
        UpdateOpenButton();
        ShowTooltip(QStringLiteral("记忆总结中，请稍后打开面板查看"));
        Log(QStringLiteral("[NewMemoryUIManager] AI开始生成记忆总结 - 按钮已禁用"));
    });
    connect(book, &NewMemoryBook::summaryCompleted, this, [this] {
        isGenerating = false;
        if (openButton)
            openButton->SetInteractable(true);
        RefreshPages();
        Log(QStringLiteral("[NewMemoryUIManager] AI完成记忆总结生成 - 按钮已启用"));
    });
    connect(book, &NewMemoryBook::summaryFailed, this, [this](const QString& message) {
        isGenerating = false;
        if (openButton)
            openButton->SetInteractable(true);
        if (enableDebugLog)
            qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryUIManager] AI生成失败: ") + message;
    });
    // The end of every attempt, the two skips included.
    connect(book, &NewMemoryBook::summarizingChanged, this, [this] {
        // The same signal also marks the beginning of an attempt; IsSummarizing is true then and
        // nothing happens here.
        if (memoryBook && !memoryBook->IsSummarizing()) {
            isGenerating = false;
            UpdateOpenButton();
        }
    });
    for (auto signal :
         {&NewMemoryBook::memoryAdded, &NewMemoryBook::summaryGenerated, &NewMemoryBook::memoryRemoved})
        connect(book, signal, this, [this] { RefreshPages(); });
    connect(book, &NewMemoryBook::initializationComplete, this, [this] { RefreshPages(); });
    // The method is named by a string, so renaming RefreshPages means changing it here too.
    connect(book, &NewMemoryBook::collectionChanged, this, [this] { Invoke("RefreshPages", 0.1); });
}

void NewMemoryUIManager::OnDestroy() {
    if (memoryBook)
        disconnect(memoryBook, nullptr, this, nullptr);
}

// Asks the book rather than isGenerating, so the button follows the real state; without a book it
// stays usable.
void NewMemoryUIManager::UpdateOpenButton() {
    if (openButton)
        openButton->SetInteractable(!(memoryBook && memoryBook->IsSummarizing()));
}

void NewMemoryUIManager::OpenPanel() {
    if (!memoryPanel || isGenerating)
        return;
    if (memoryBook && memoryBook->IsSummarizing()) {
        Log(QStringLiteral("[NewMemoryUIManager] 正在生成记忆，请稍后再试"));
        return;
    }
    memoryPanel->SetActive(true);
    Q_EMIT openChanged();
    RefreshPages();
    // RefreshPages can return early, for example without a template; the last of the pages already
    // there is then shown.
    if (!pagePanels.isEmpty())
        ShowPage(int(pagePanels.size()) - 1);
    Log(QStringLiteral("[NewMemoryUIManager] 打开记忆簿，共%1页").arg(pagePanels.size()));
}

void NewMemoryUIManager::ClosePanel() {
    if (!memoryPanel)
        return;
    // Must come before hiding, so that text typed on the open page reaches the book.
    SaveCurrentPage();
    memoryPanel->SetActive(false);
    Q_EMIT openChanged();
}

void NewMemoryUIManager::RefreshPages() {
    if (!memoryBook || !pageTemplate)
        return;
    if (saving || refreshing) {
        rebuildAsked = true; // the save under way rebuilds when it ends
        return;
    }
    // Set before the save, because the save's own book signals call this method again; those calls
    // then only leave a request.
    refreshing = true;
    SaveCurrentPage(); // what is typed on the current page goes into the book first
    // Requests made during that save are dropped, since the pages below are built from the book as
    // the save left it.
    rebuildAsked = false;
    for (const auto& v : pagePanels)
        if (v) {
            SetShown(v, false);
            Host()->Destroy(v);
        }
    // Both lists share their indexes and must be emptied and filled together.
    pagePanels.clear();
    pages.clear();
    Platform::OrderedMap<QString, QList<MemoryEntry>> byDate;
    for (const MemoryEntry& e : memoryBook->GetRecentEntries(memoryBook->EntryCount()))
        byDate[e.date].append(e);
    for (const auto& [date, entries] : byDate)
        MakePage(date, entries);
    refreshing = false;
    if (pagePanels.isEmpty())
        UpdateNavigation();
    else
        ShowPage(int(pagePanels.size()) - 1); // the oldest date, as every rebuild does
    Log(QStringLiteral("[NewMemoryUIManager] 刷新完成，共%1页").arg(pagePanels.size()));
}

void NewMemoryUIManager::MakePage(const QString& date, const QList<MemoryEntry>& entries) {
    QQuickItem* view = memoryPanel ? Host()->Instantiate(pageTemplate, memoryPanel) : nullptr;
    // Without a view neither list grows, which keeps them aligned; that date just has no page.
    if (!view)
        return;
    SetShown(view, false);
    if (auto* title = qobject_cast<Ui::Label*>(Child(view, "PageTitle")))
        title->SetText(date);
    // A date with nothing but player notes gets the placeholder, even if one of them is important.
    // If other types are present, an important note appears in both the reply area and the field.
    const bool onlyNotes = std::all_of(entries.begin(), entries.end(), [](const MemoryEntry& e) {
        return e.type == MemoryType::PlayerInput;
    });
    QStringList replies, notes, noteIds;
    for (const MemoryEntry& e : entries) {
        if (e.type == MemoryType::DailySummary || e.type == MemoryType::AIInsights || e.isImportant)
            replies << e.content;
        if (e.type == MemoryType::PlayerInput) {
            notes << e.content;
            noteIds << e.id;
        }
    }
    const QString reply = onlyNotes ? NO_SUMMARY_YET : replies.join(BREAK);
    // Empty when a date has entries of other types but none that belong in the reply area; the
    // template's own content then stays.
    if (!reply.isEmpty()) {
        if (auto* label = qobject_cast<Ui::Label*>(Child(view, "AIText")))
            label->SetText(reply); // plain text: what the service wrote is never markup
        else if (QQuickItem* content = Child(view, "AIContent"))
            content->setProperty("text", reply);
    }
    if (QQuickItem* field = Field(view)) {
        field->setProperty("text", notes.join(BREAK));
        field->setProperty("interactable", true);
    }
    pagePanels.append(view);
    pages.append({date, noteIds, notes.join(BREAK)});
}

void NewMemoryUIManager::ShowPage(int index) {
    // Runs even when the index turns out to be invalid, so pressing "previous" on the first page
    // still saves. The save may end in a rebuild, so the index is checked afterwards, against the
    // pages as they then are.
    SaveCurrentPage();
    if (index < 0 || index >= pagePanels.size())
        return;
    if (currentPageIndex >= 0 && currentPageIndex < pagePanels.size())
        SetShown(pagePanels[currentPageIndex], false);
    currentPageIndex = index;
    SetShown(pagePanels[index], true);
    UpdateNavigation();
}

void NewMemoryUIManager::UpdateNavigation() {
    BookPages::ShowNavigation(pageNumberText, prevPageButton, nextPageButton, currentPageIndex,
                              int(pagePanels.size()));
}

void NewMemoryUIManager::SaveCurrentPage() {
    if (!memoryBook || saving || currentPageIndex < 0 || currentPageIndex >= pagePanels.size() ||
        currentPageIndex >= pages.size())
        return;
    QQuickItem* field = Field(pagePanels[currentPageIndex]);
    const PageInfo page = pages[currentPageIndex];
    if (!field || page.date.isEmpty())
        return;
    const QString text = field->property("text").toString();
    if (text == page.shownText)
        return; // not edited since the page was built
    // While this is set, the signals from the removals and the addition below only request a
    // rebuild; otherwise the page would be destroyed halfway through its own save.
    saving = true;
    // The page's notes are replaced as a whole: notes "A" and "B", shown with a blank line between
    // them and then edited, come back as one entry under the page's date. A cleared field removes
    // them and adds nothing.
    for (const QString& id : page.noteIds)
        memoryBook->RemoveEntry(id);
    if (!text.isEmpty()) {
        memoryBook->AddPlayerInput(text, {}, {}, page.date);
        Q_EMIT playerInputSaved(text);
    }
    // Without this the rebuild below, which saves first, would take the same text for a new edit
    // and store it again.
    pages[currentPageIndex].shownText = text; // what the book now holds for this page
    saving = false;
    if (page.noteIds.isEmpty())
        Log(QStringLiteral("[NewMemoryUIManager] 已保存新内容到 ") + page.date);
    else
        Log(QStringLiteral("[NewMemoryUIManager] 已更新 ") + page.date + QStringLiteral(" 的内容"));
    // During a refresh the request is left alone, because the RefreshPages call that started this
    // save goes on to rebuild anyway.
    if (rebuildAsked && !refreshing) {
        rebuildAsked = false;
        RefreshPages();
    }
}

void NewMemoryUIManager::ShowTooltip(const QString& message) {
    auto* player = tooltipPanel ? tooltipPanel->GetComponent<Ui::TooltipPlayer>() : nullptr;
    if (!player)
        return;
    if (tooltipText)
        player->label = tooltipText;
    // The fade and rise settings are split between entry and exit: with the defaults of 0.5 and
    // 50, fading in takes 0.2 and out 0.3, and the text rises 50 and then 15.
    Ui::TooltipPlayer::Motion motion;
    motion.fade = tooltipFadeDuration * 0.4;
    motion.riseIn = tooltipRiseDistance;
    motion.riseOut = tooltipRiseDistance * 0.3;
    motion.ease = Ui::Ease::OutSine;
    motion.fadeOut = tooltipFadeDuration * 0.6;
    motion.easeOut = Ui::Ease::Linear;
    motion.scaledTime = true;
    motion.replaces = true;
    player->Show(message, tooltipShowDuration, motion);
}

void NewMemoryUIManager::HideTooltip() {
    if (auto* player = tooltipPanel ? tooltipPanel->GetComponent<Ui::TooltipPlayer>() : nullptr)
        player->Clear();
}

} // namespace NewMemorySystem
