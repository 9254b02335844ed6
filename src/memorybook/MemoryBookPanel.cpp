// The store side of the flat memory book: entries, loading and storing, the turn window.
#include "memorybook/MemoryBookPanel.h"
#include "host/Engine.h"
#include "memorybook/MemoryBookStore.h"
#include "platform/Crypto.h"
#include "platform/Log.h"

using namespace DeepSeek::MemoryBook;

MemoryBookPanel::MemoryBookPanel(QObject* parent)
    : Host::Component(parent) {}

MemoryBookPanel::~MemoryBookPanel() = default;

// Gives null without a running engine as well as without a registered panel, so callers must
// check.
MemoryBookPanel* MemoryBookPanel::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    return engine ? engine->Instance<MemoryBookPanel>() : nullptr;
}

void MemoryBookPanel::Awake() {
    Host()->SetInstance<MemoryBookPanel>(this); // the last panel to wake wins
    if (enableDebugLog) {
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] Instance 已设置");
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] Instance hash: %1").arg(quintptr(this));
    }
}

void MemoryBookPanel::OnDestroy() {
    // Clears the registration only if it is still this panel's, so an older panel that goes late
    // does not unregister a newer one.
    if (Host() && Host()->Instance<MemoryBookPanel>() == this)
        Host()->SetInstance<MemoryBookPanel>(nullptr);
}

// Uses the host's clock rather than the system's, so entry stamps follow a stepped clock.
QString MemoryBookPanel::Now() const {
    return Host()->Clock().Now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Builds the entry but does not file it; appending and storing are left to the caller.
MemoryBookPanel::MemoryEntryData MemoryBookPanel::NewEntry(const QString& content,
                                                           const QString& date) const {
    MemoryEntryData e;
    e.id = Platform::Crypto::NewGuid().toLower();
    e.content = content;
    e.date = date;
    e.timestamp = Now();
    return e;
}

void MemoryBookPanel::EnsureLoaded() {
    if (!loaded)
        LoadData();
}

// Reads the store again on each call and replaces bookData; EnsureLoaded is the variant that reads
// once.
void MemoryBookPanel::LoadData() {
    if (!store)
        store = std::make_unique<MemoryBookStore>(Host()->Settings());
    try {
        bookData = store->Load(Host()->Clock().Now());
    } catch (const std::exception& e) {
        qCCritical(lcStore).noquote()
            << QStringLiteral("[MemoryBookPanel] 加载失败: ") + QString::fromUtf8(e.what());
        bookData = MemoryBookData();
    }
    loaded = true;
}

void MemoryBookPanel::SaveData() {
    EnsureLoaded();
    try {
        // Set before Save so that the stamp is part of what is written.
        bookData.lastSavedTime = Now();
        qCInfo(lcStore).noquote()
            << QStringLiteral("[MemoryBookPanel] SaveData: 共有 %1 个条目").arg(bookData.entries.size());
        // Blank entries are stored but not logged, so the logged numbers can have gaps.
        for (qsizetype i = 0; i < bookData.entries.size(); ++i)
            if (const MemoryEntryData& e = bookData.entries[i]; !e.content.isEmpty())
                qCInfo(lcStore).noquote()
                    << QStringLiteral("[MemoryBookPanel] 保存条目 %1: 日期=%2, 内容长度=%3")
                           .arg(i)
                           .arg(e.date)
                           .arg(e.content.size());
        const qsizetype length = store->Save(bookData);
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 数据已保存");
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] JSON长度: %1").arg(length);
        qCInfo(lcStore).noquote() << QStringLiteral("[MemoryBookPanel] 保存键: ") + MEMORY_BOOK_SAVE_KEY;
        qCInfo(lcStore).noquote()
            << QStringLiteral("[MemoryBookPanel] 验证读取: %1 字符").arg(store->StoredLength());
    } catch (const std::exception& e) {
        qCCritical(lcStore).noquote()
            << QStringLiteral("[MemoryBookPanel] 保存失败: ") + QString::fromUtf8(e.what());
    }
}

// Changes the book in memory and leaves storing to a later save. The second argument becomes the
// date key as it stands, so entries with equal strings share a page.
void MemoryBookPanel::AddEntry(const QString& content, const QString& dataTypeOrDateKey) {
    EnsureLoaded();
    bookData.entries.append(NewEntry(content, dataTypeOrDateKey));
}

void MemoryBookPanel::AddEntryToDate(const QString& content, const QString& dataType,
                                     const QString& dateKey) {
    EnsureLoaded();
    MemoryEntryData e = NewEntry(content, dateKey);
    // The type is kept as a tag; the date key alone decides the page.
    e.tags = {dataType};
    bookData.entries.append(e);
    SaveData();
}

void MemoryBookPanel::AddAISummaryToDate(const QString& summary, const QString& dateKey) {
    EnsureLoaded();
    MemoryEntryData e = NewEntry(summary, dateKey);
    // The summary flag keeps the text out of the page's editable field and out of the merge in
    // SaveCurrentPage.
    e.isAISummary = e.isImportant = true;
    e.tags = {QStringLiteral("AI总结")};
    bookData.entries.append(e);
    SaveData();
}

void MemoryBookPanel::SaveAllChanges() {
    SaveCurrentPage();
    // Needed although SaveCurrentPage stores too: that one returns early on a book not yet loaded,
    // whereas this loads it first.
    SaveData();
}

void MemoryBookPanel::LoadBookData() {
    LoadData();
    RefreshPages();
}

void MemoryBookPanel::ForceRefreshUI() {
    RefreshPages();
}

void MemoryBookPanel::ImportFromMemorySystem() {
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] ImportFromMemorySystem 被调用");
}

// Pages are built from entries, so a new day needs a blank one to get a page. Text typed there
// later replaces the blank content.
void MemoryBookPanel::CreateTodayPage() {
    EnsureLoaded();
    const QString today = Host()->Clock().Now().toString(QStringLiteral("yyyy-MM-dd"));
    for (const MemoryEntryData& e : bookData.entries)
        if (e.date == today)
            return;
    bookData.entries.append(NewEntry(QString(), today));
    SaveData();
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << QStringLiteral("[MemoryBookPanel] 创建今天页面: ") + today;
}

void MemoryBookPanel::IncrementConversationTurn() {
    ++conversationTurnCount;
    // Decided before TriggerAutoSummarize moves the mark, so ShouldAutoSummarize stays true until
    // the next turn. From 0, turn 20 gives 20 - 0 and sets it; turn 21 gives 21 - 20 and clears
    // it.
    summarizeNow = conversationTurnCount - lastSummaryTurnCount >= SUMMARY_WINDOW;
    if (summarizeNow)
        TriggerAutoSummarize();
}

void MemoryBookPanel::TriggerAutoSummarize() {
    ShowTooltip(QStringLiteral("记忆总结中，请稍后打开面板查看"));
    UpdateOpenButtonState();
    // Starts the next window at this turn, whether or not a summary gets written.
    lastSummaryTurnCount = conversationTurnCount;
}

void MemoryBookPanel::UpdateOpenButtonState() {
    if (openButton)
        openButton->SetInteractable(!isGenerating);
}

// Builds a separate folder from the page's snapshot, so changes to it do not reach the book. The
// page title becomes the folder name, and the entries go on a page for today with new ids and
// without their tags.
std::optional<CategoryFolderData> MemoryBookPanel::GetCurrentCategory() const {
    if (currentPageIndex < 0 || currentPageIndex >= pageDataList.size())
        return std::nullopt;
    const QDateTime now = Host()->Clock().Now();
    const MemoryPageData& page = pageDataList[currentPageIndex];
    CategoryFolderData folder(page.pageTitle, MemoryBookDataType::Custom, now);
    // Written out in full because the plain name means the panel's own record type inside this
    // class.
    DeepSeek::MemoryBook::MemoryPageData* today = nullptr;
    for (const MemoryEntryData& copy : page.entries) {
        if (!today)
            today = &folder.GetOrCreateTodayPage(now);
        today->entries.append(DeepSeek::MemoryBook::MemoryEntryData(copy.content, MemoryBookDataType::Custom,
                                                                    copy.isAISummary, now));
    }
    return folder;
}
