// The second memory book's store: adders, queries, statistics, loading and saving.
#include "notebook/NewMemoryBook.h"
#include "host/Engine.h"
#include "notebook/NotebookStore.h"
#include "platform/Log.h"
#include "service/ServiceKeys.h"

namespace NewMemorySystem {

NewMemoryBook::NewMemoryBook(QObject* parent)
    : Host::Component(parent) {}

NewMemoryBook::~NewMemoryBook() = default;

QDateTime NewMemoryBook::Now() const {
    return Host()->Clock().Now();
}

void NewMemoryBook::Log(const QString& line) const {
    if (enableDebugLog)
        qCInfo(lcApp).noquote() << line;
}

// Leaves the book empty and unloaded; the record is read in Start, and until then SaveData does
// nothing. The store is made here because LoadData, SaveData and ClearAllData use it without a
// check.
void NewMemoryBook::Awake() {
    store = std::make_unique<NotebookStore>(Host()->Settings(), DeepSeek::ServiceKeys::PRODUCT_NAME +
                                                                    QStringLiteral("_NewMemoryBook_Data"));
    memoryCollection = MemoryCollection();
    memoryCollection.lastUpdated = Timestamp(Now());
    stats = MemoryStats();
    if (summarizationPromptTemplate.isEmpty())
        summarizationPromptTemplate = DEFAULT_PROMPT;
}

void NewMemoryBook::Start() {
    LoadData();
    CheckAutoSummarization();
    // Set before the signal, so that its receivers already see the book as initialized.
    initialized = true;
    Q_EMIT initializationComplete();
    Log(QStringLiteral("[NewMemoryBook] 初始化完成，共%1条记忆").arg(EntryCount()));
}

void NewMemoryBook::LoadData() {
    try {
        const NotebookStore::Loaded loadedRecord = store->Load(Now());
        // Taken for each outcome, so the store decides what an absent or damaged record turns
        // into. The cases differ in the counter: it is worked out from the entries for Read and
        // Damaged and is 0 for the others.
        memoryCollection = loadedRecord.collection;
        switch (loadedRecord.found) {
        case NotebookStore::Found::Missing:
            Log(QStringLiteral("[NewMemoryBook] 未找到保存的数据，将创建新的记忆簿"));
            entriesSinceLastSummary = 0;
            break;
        case NotebookStore::Found::Empty:
        case NotebookStore::Found::Unreadable:
            entriesSinceLastSummary = 0;
            break;
        case NotebookStore::Found::Read:
        case NotebookStore::Found::Damaged:
            entriesSinceLastSummary = CalculateEntriesSinceLastSummary();
            Log(QStringLiteral("[NewMemoryBook] 数据加载成功，共%1条记忆").arg(EntryCount()));
            break;
        }
    } catch (const std::exception& e) {
        qCCritical(lcStore).noquote()
            << QStringLiteral("[NewMemoryBook] 加载数据失败: ") + QString::fromUtf8(e.what());
        memoryCollection = MemoryCollection();
        entriesSinceLastSummary = 0;
    }
    loaded = true;
    UpdateStats();
}

void NewMemoryBook::SaveData() {
    if (!loaded)
        return; // nothing writes over a record this run has not read
    try {
        store->Save(memoryCollection);
        Log(QStringLiteral("[NewMemoryBook] 数据已保存，共%1条记忆").arg(EntryCount()));
    } catch (const std::exception& e) {
        // The failure stops here: callers carry on with the change held in memory, and a later
        // save tries again with the whole collection.
        qCCritical(lcStore).noquote()
            << QStringLiteral("[NewMemoryBook] 保存数据失败: ") + QString::fromUtf8(e.what());
    }
}

void NewMemoryBook::CheckAutoSave() {
    if (!enableAutoSave || !loaded)
        return;
    const double now = Host()->Clock().Time();
    if (now - lastAutoSaveTime >= autoSaveInterval) {
        SaveData();
        lastAutoSaveTime = now;
    }
}

// Doesn't look at enableAutoSave, which governs the timed, pause and quit saves. Moving
// lastAutoSaveTime puts the next timed save a full interval after this one.
void NewMemoryBook::SaveChange() {
    // Every change is stored at once, so that an abrupt end loses no note; the 30-second
    // cadence then has nothing new to write.
    SaveData();
    lastAutoSaveTime = Host()->Clock().Time();
}

void NewMemoryBook::Update() {
    CheckAutoSave();
}

void NewMemoryBook::OnApplicationPause(bool paused) {
    if (paused && enableAutoSave)
        SaveData();
}

void NewMemoryBook::OnApplicationQuit() {
    if (enableAutoSave)
        SaveData();
}

void NewMemoryBook::OnDestroy() {
    SaveData(); // a scene change ends the book: what was added since the last save stays
    disconnect(this, nullptr, nullptr, nullptr);
}

void NewMemoryBook::UpdateStats() {
    stats.Update(memoryCollection, Now().date());
    Q_EMIT statsUpdated();
}

void NewMemoryBook::AddEntry(const MemoryEntry& entry) {
    // Collection, counter and statistics are brought up to date before the signals, so a slot that
    // reads the book finds the new entry in all of them. The save comes after, and so includes
    // what a directly connected slot changed.
    memoryCollection.Add(entry, Now());
    ++entriesSinceLastSummary;
    UpdateStats();
    Q_EMIT memoryAdded(entry);
    Q_EMIT collectionChanged();
    SaveChange();
    Log(QStringLiteral("[NewMemoryBook] 添加记忆: %1 (%2)").arg(entry.title, MemoryTypeName(entry.type)));
}

namespace {
MemoryEntry Typed(MemoryType type, const QString& content, const QDateTime& now, const QStringList& tags) {
    MemoryEntry e = MemoryEntry::Make(type, content, now);
    for (const QString& t : tags)
        e.AddTag(t);
    return e;
}
} // namespace

void NewMemoryBook::AddPlayerInput(const QString& content, const QString& title, const QStringList& tags,
                                   const QString& date) {
    if (content.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 不能添加空内容");
        return;
    }
    MemoryEntry e = Typed(MemoryType::PlayerInput, content, Now(), tags);
    e.title = title.isEmpty() ? QStringLiteral("玩家记录") : title;
    // Replaces just the date field and is stored as given; an empty argument keeps the entry's own
    // date.
    if (!date.isEmpty())
        e.date = date;
    AddEntry(e);
    // Comes after AddEntry so that the new record is in the count. Of the adders here, this one
    // alone triggers the check.
    CheckAutoSummarization();
}

void NewMemoryBook::AddDailySummary(const QString& content, const QString& title) {
    if (content.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 不能添加空总结");
        return;
    }
    MemoryEntry e = Typed(MemoryType::DailySummary, content, Now(), {});
    e.title = title;
    e.summary = content;
    e.AddTag(QStringLiteral("每日总结"));
    AddEntry(e);
}

void NewMemoryBook::AddImportantEvent(const QString& content, const QString& title, const QStringList& tags) {
    if (content.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 不能添加空事件");
        return;
    }
    MemoryEntry e = Typed(MemoryType::ImportantEvent, content, Now(), tags);
    e.title = title;
    e.isImportant = true;
    e.AddTag(QStringLiteral("重要事件"));
    AddEntry(e);
}

void NewMemoryBook::AddEmotionalRecord(const QString& content, int moodScore, const QStringList& tags) {
    if (content.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 不能添加空情感记录");
        return;
    }
    MemoryEntry e = Typed(MemoryType::EmotionalRecord, content, Now(), tags);
    e.title = QStringLiteral("情感记录");
    // A score out of range becomes 5 rather than the nearest bound: 0 and 12 both give 5, and 10
    // stays 10. The tag below uses the corrected score.
    e.moodScore = moodScore >= 1 && moodScore <= 10 ? moodScore : 5;
    e.AddTag(QStringLiteral("心情:%1").arg(e.moodScore));
    AddEntry(e);
}

void NewMemoryBook::AddCustomNote(const QString& content, const QString& title, const QStringList& tags) {
    if (content.isEmpty()) {
        qCWarning(lcApp).noquote() << QStringLiteral("[NewMemoryBook] 不能添加空笔记");
        return;
    }
    MemoryEntry e = Typed(MemoryType::CustomNote, content, Now(), tags);
    e.title = title.isEmpty() ? QStringLiteral("自定义笔记") : title;
    AddEntry(e);
}

bool NewMemoryBook::RemoveEntry(const QString& id) {
    const MemoryEntry* found = GetEntry(id);
    if (!found)
        return false;
    // Copied first: found points into the collection, and Remove would leave it dangling before
    // the signal and the log need the entry.
    const MemoryEntry removed = *found;
    memoryCollection.Remove(id, Now());
    UpdateStats();
    Q_EMIT memoryRemoved(removed);
    Q_EMIT collectionChanged();
    SaveChange();
    Log(QStringLiteral("[NewMemoryBook] 移除记忆: ") + removed.title);
    return true;
}

bool NewMemoryBook::UpdateEntry(const QString& id, const std::function<void(MemoryEntry&)>& updateAction) {
    for (MemoryEntry& e : memoryCollection.entries) {
        if (e.id != id)
            continue;
        // Changes the stored entry in place. Without an action the entry is still recounted,
        // announced and saved, and the result is true.
        if (updateAction)
            updateAction(e);
        e.UpdateWordCount();
        // From here on only the copy is used, since a slot may add or remove entries and so
        // invalidate e. For the same reason the function returns from inside the loop instead of
        // going on with the iteration.
        const MemoryEntry updated = e;
        Q_EMIT memoryUpdated(updated);
        Q_EMIT collectionChanged();
        SaveChange();
        Log(QStringLiteral("[NewMemoryBook] 更新记忆: ") + updated.title);
        return true;
    }
    return false;
}

// The pointer leads into the collection itself and holds until entries are added, removed,
// reloaded or cleared, so use it at once or copy the entry, as RemoveEntry does.
const MemoryEntry* NewMemoryBook::GetEntry(const QString& id) const {
    for (const MemoryEntry& e : memoryCollection.entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

void NewMemoryBook::ClearAllData() {
    memoryCollection = MemoryCollection();
    memoryCollection.lastUpdated = Timestamp(Now());
    entriesSinceLastSummary = 0;
    lastSummaryId.clear();
    UpdateStats();
    Q_EMIT collectionChanged();
    // Deletes the record instead of saving an empty one, after the signals, so that a save made by
    // a directly connected slot is deleted too. A later timed or final save writes a record again,
    // then of the collection as it stands.
    store->Delete();
    Log(QStringLiteral("[NewMemoryBook] 所有数据已清空"));
}

} // namespace NewMemorySystem
