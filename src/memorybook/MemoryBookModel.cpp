/*
 * Builds, fills and searches an in-memory tree of category folders, dated pages and entries.
 * Asking for a folder by kind or a page by date appends it when it is lacking, and a page lookup
 * also moves the folder's current page. An import files a profile's tags and then its longer
 * memory texts on today's pages, and recounts at the end. The totals are stored numbers, so code
 * that changes pages or entries directly must call UpdateStatistics. References and pointers
 * handed out point into the lists and hold only until those lists change.
 */
#include "memorybook/MemoryBookModel.h"
#include "memory/MemoryProfile.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include <algorithm>
#include <functional>

namespace DeepSeek::MemoryBook {

QString DataTypeName(MemoryBookDataType type) {
    // Indexed by the enum value, so the order here and the bound of 10 must follow the enum. All
    // is 9 and still has a name, while 10 or -1 gives "Custom".
    static const char* const NAMES[] = {"Preference",  "Emotion",  "Topic",   "Activity", "Relationship",
                                        "Personality", "Interest", "Dislike", "Custom",   "All"};
    const int i = int(type);
    return i >= 0 && i < 10 ? QLatin1String(NAMES[i]) : QStringLiteral("Custom");
}

MemoryBookDataType GetDataTypeFromTagType(int tagType) {
    // The bound stops at 7, so a 9 becomes Custom and not All.
    return tagType >= 0 && tagType <= 7 ? MemoryBookDataType(tagType) : MemoryBookDataType::Custom;
}

MemoryEntryData::MemoryEntryData(const QDateTime& now)
    : id(Platform::Crypto::NewGuid())
    , createdTime(now)
    , modifiedTime(now) {}

MemoryEntryData::MemoryEntryData(const QString& memoryContent, MemoryBookDataType type, bool systemGenerated,
                                 const QDateTime& now)
    : MemoryEntryData(now) {
    // Both texts start equal, so HasContentChanged is false until the content is edited.
    content = originalContent = memoryContent;
    dataType = type;
    isSystemGenerated = systemGenerated;
}

// Moves the baseline: with "tea" edited to "coffee" and saved, then edited to "milk", a reset
// gives "coffee", not "tea".
void MemoryEntryData::SaveModification(const QDateTime& now) {
    originalContent = content;
    modifiedTime = now;
    isModified = true;
}

// Leaves isModified alone, so an entry saved earlier still counts as modified after a reset.
void MemoryEntryData::ResetToOriginal(const QDateTime& now) {
    content = originalContent;
    modifiedTime = now;
}

MemoryPageData::MemoryPageData(int pageNum, const QString& title, const QString& date, const QDateTime& now)
    : pageNumber(pageNum)
    , pageTitle(title)
    , dateKey(date.isNull() ? GetTodayDateKey(now) : date)
    , createdTime(now)
    , modifiedTime(now) {}

CategoryFolderData::CategoryFolderData(const QString& name, MemoryBookDataType type, const QDateTime& now)
    : folderName(name)
    , dataType(type)
    , folderColor(GetColorForType(type))
    , createdTime(now)
    , modifiedTime(now) {}

QColor CategoryFolderData::GetColorForType(MemoryBookDataType type) {
    static const float RGB[][3] = {{0.2f, 0.8f, 0.4f}, {0.9f, 0.4f, 0.4f}, {0.4f, 0.6f, 0.9f},
                                   {0.9f, 0.7f, 0.2f}, {0.7f, 0.4f, 0.9f}, {0.9f, 0.5f, 0.2f},
                                   {0.3f, 0.8f, 0.8f}, {0.6f, 0.3f, 0.3f}, {0.7f, 0.7f, 0.7f}};
    const int i = int(type);
    // Row 8 serves Custom and also values outside the table, among them All.
    const float* c = i >= 0 && i < 9 ? RGB[i] : RGB[8];
    return QColor::fromRgbF(c[0], c[1], c[2], 1);
}

MemoryPageData* CategoryFolderData::GetCurrentPage() {
    // A new folder has index 0 and no pages, so the upper bound is what catches the empty case.
    if (currentPageIndex < 0 || currentPageIndex >= pages.size())
        return nullptr;
    return &pages[currentPageIndex];
}

// A hit changes just the current page, not modifiedTime. A miss appends, with the number taken
// from the count before the append: with two pages present the new one is 3. The append may move
// the pages, so references taken earlier must not be used afterwards.
MemoryPageData& CategoryFolderData::GetOrCreatePageByDate(const QString& dateKey, const QDateTime& now) {
    const int found = GetPageIndexByDate(dateKey);
    if (found >= 0) {
        currentPageIndex = found;
        return pages[found];
    }
    pages.append(
        MemoryPageData(int(pages.size()) + 1, folderName + QLatin1String(" - ") + dateKey, dateKey, now));
    currentPageIndex = int(pages.size()) - 1;
    modifiedTime = now;
    return pages.back();
}

MemoryPageData& CategoryFolderData::GetOrCreateTodayPage(const QDateTime& now) {
    return GetOrCreatePageByDate(MemoryPageData::GetTodayDateKey(now), now);
}

int CategoryFolderData::GetPageIndexByDate(const QString& dateKey) const {
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].dateKey == dateKey)
            return i;
    return -1;
}

QStringList CategoryFolderData::GetAllPageDates() const {
    QStringList dates;
    for (const MemoryPageData& p : pages)
        if (!p.dateKey.isEmpty() && !dates.contains(p.dateKey))
            dates << p.dateKey;
    // Keys are zero-padded year-month-day text, so descending text order is also newest first.
    std::sort(dates.begin(), dates.end(), std::greater<QString>());
    return dates;
}

int CategoryFolderData::GetTotalEntryCount() const {
    int n = 0;
    for (const MemoryPageData& p : pages)
        n += int(p.entries.size());
    return n;
}

MemoryBookCompleteData::MemoryBookCompleteData(const QDateTime& now)
    : createdTime(now)
    , lastSavedTime(now) {}

void MemoryBookCompleteData::InitializeDefaultCategories(const QDateTime& now) {
    static const char16_t* const NAMES[] = {u"偏好", u"情感", u"话题", u"活动",  u"关系",
                                            u"性格", u"兴趣", u"厌恶", u"自定义"};
    // Folders already held are dropped with their pages and entries.
    categories.clear();
    for (int i = 0; i < 9; ++i)
        categories.append(CategoryFolderData(QString::fromUtf16(NAMES[i]), MemoryBookDataType(i), now));
    UpdateStatistics(now);
}

// Counts from scratch instead of adjusting, so repeated calls give the same totals. It also stamps
// lastSavedTime.
void MemoryBookCompleteData::UpdateStatistics(const QDateTime& now) {
    totalEntries = totalPages = 0;
    for (const CategoryFolderData& f : categories) {
        totalEntries += f.GetTotalEntryCount();
        totalPages += int(f.pages.size());
    }
    lastSavedTime = now;
}

// The first folder of the kind wins, and newName matters just when one must be made. That append
// may move the folders, so a reference from an earlier call must not be kept across this one.
CategoryFolderData& MemoryBookCompleteData::FolderOf(MemoryBookDataType type, const QString& newName,
                                                     const QDateTime& now) {
    for (CategoryFolderData& f : categories)
        if (f.dataType == type)
            return f;
    categories.append(CategoryFolderData(newName, type, now));
    return categories.back();
}

void MemoryBookCompleteData::ImportFromMemorySystem(const UserMemoryProfile* memoryProfile,
                                                    const QDateTime& now) {
    if (!memoryProfile) {
        qCWarning(lcApp).noquote() << QStringLiteral("无法从记忆系统导入：记忆档案为空");
        return;
    }
    // Groups in the order in which each kind first occurs among the tags.
    QList<MemoryBookDataType> order;
    for (const auto& [name, tag] : memoryProfile->tags) {
        const MemoryBookDataType type = GetDataTypeFromTagType(int(tag.tagType));
        if (!order.contains(type))
            order << type;
    }
    for (const MemoryBookDataType type : order) {
        // Fetched anew in each round, because FolderOf may append a folder and move the others.
        // The inner loop appends to this page's entries alone, so the reference holds until the
        // round ends.
        MemoryPageData& page = FolderOf(type, DataTypeName(type), now).GetOrCreateTodayPage(now);
        for (const auto& [name, tag] : memoryProfile->tags) {
            if (GetDataTypeFromTagType(int(tag.tagType)) != type)
                continue;
            // The content test is a case-sensitive substring match: "tea" is skipped when an entry
            // reads "green tea", but "green tea" is still added after "tea". Just today's page is
            // searched, so a tag filed on another day is filed again.
            const bool known =
                std::any_of(page.entries.begin(), page.entries.end(), [&](const MemoryEntryData& e) {
                    return e.content.contains(tag.tagName) || e.tags.contains(tag.tagName);
                });
            if (known)
                continue;
            MemoryEntryData entry(tag.tagName, type, true, now);
            entry.sentiment = tag.sentiment;
            entry.weight = tag.weight;
            entry.tags = {tag.tagName};
            page.entries.append(entry);
        }
    }
    // Must come after the loop, which may have moved the folders. It runs even without memories,
    // so an import leaves a page for today in the Custom folder.
    MemoryPageData& custom =
        FolderOf(MemoryBookDataType::Custom, QStringLiteral("自定义"), now).GetOrCreateTodayPage(now);
    for (const MemoryVector& v : memoryProfile->memoryVectors) {
        // Counts UTF-16 units: a text of 9 is dropped, one of 10 is kept.
        if (v.content.size() < 10)
            continue;
        // Memories are compared as whole texts, so one that merely contains another is still
        // added.
        const bool known = std::any_of(custom.entries.begin(), custom.entries.end(),
                                       [&](const MemoryEntryData& e) { return e.content == v.content; });
        if (known)
            continue;
        MemoryEntryData entry(v.content, MemoryBookDataType::Custom, true, now);
        entry.sentiment = entry.weight = v.importance;
        entry.tags = v.tags;
        custom.entries.append(entry);
    }
    UpdateStatistics(now);
}

namespace {
// Walks folders, pages and entries in list order and returns pointers into them without copying.
// Use the result before the book changes.
template <class Pred>
QList<const MemoryEntryData*> Collect(const QList<CategoryFolderData>& folders, Pred pred) {
    QList<const MemoryEntryData*> out;
    for (const CategoryFolderData& f : folders)
        for (const MemoryPageData& p : f.pages)
            for (const MemoryEntryData& e : p.entries)
                if (pred(e))
                    out << &e;
    return out;
}
} // namespace

QList<const MemoryEntryData*> MemoryBookCompleteData::GetModifiedEntries() const {
    return Collect(categories, [](const MemoryEntryData& e) { return e.isModified; });
}

QList<const MemoryEntryData*> MemoryBookCompleteData::GetFavoriteEntries() const {
    return Collect(categories, [](const MemoryEntryData& e) { return e.isFavorite; });
}

QList<const MemoryEntryData*> MemoryBookCompleteData::SearchEntries(const QString& keyword) const {
    // An empty string is contained in every text, so without this return the whole book would
    // match.
    if (keyword.isEmpty())
        return {};
    const QString k = keyword.toLower();
    return Collect(categories, [&](const MemoryEntryData& e) {
        if (e.content.toLower().contains(k))
            return true;
        return std::any_of(e.tags.begin(), e.tags.end(),
                           [&](const QString& t) { return t.toLower().contains(k); });
    });
}

} // namespace DeepSeek::MemoryBook
