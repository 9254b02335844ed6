#pragma once
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace DeepSeek {
class UserMemoryProfile;
}

/// The categorised memory book: folders by kind of memory, one page per date in each, and
/// entries that remember their text as last saved. Held in memory only; nothing stores it.
/// Times come from the caller's clock (`now`), so that a stepped clock drives it.
namespace DeepSeek::MemoryBook {

/// The values 0 to 8 equal those of the memory engine's tag kinds.
enum class MemoryBookDataType {
    Preference,
    Emotion,
    Topic,
    Activity,
    Relationship,
    Personality,
    Interest,
    Dislike,
    Custom,
    All
};

/// The member name ("Preference"), as the book writes a type wherever it becomes text.
QString DataTypeName(MemoryBookDataType type);
/// Kinds 0 to 7 keep their value; everything else is `Custom`.
MemoryBookDataType GetDataTypeFromTagType(int tagType);

struct MemoryEntryData {
    QString id;
    QString content;
    QString originalContent; ///< the content as last saved
    MemoryBookDataType dataType = MemoryBookDataType::Custom;
    QStringList tags;
    float sentiment = 0;
    float weight = 0.5f;
    int orderIndex = 0;
    QDateTime createdTime, modifiedTime;
    bool isFavorite = false, isModified = false, isSystemGenerated = false;

    explicit MemoryEntryData(const QDateTime& now = QDateTime::currentDateTime());
    MemoryEntryData(const QString& memoryContent, MemoryBookDataType type, bool systemGenerated,
                    const QDateTime& now = QDateTime::currentDateTime());

    bool HasContentChanged() const { return content != originalContent; }
    void SaveModification(const QDateTime& now);
    void ResetToOriginal(const QDateTime& now);
};

struct MemoryPageData {
    int pageNumber = 1;
    QString pageTitle = QStringLiteral("未命名页面");
    QString dateKey;
    QList<MemoryEntryData> entries;
    QDateTime createdTime, modifiedTime;

    /// An empty `date` means today.
    MemoryPageData(int pageNum, const QString& title, const QString& date, const QDateTime& now);
    static QString GetTodayDateKey(const QDateTime& now) {
        return now.toString(QStringLiteral("yyyy-MM-dd"));
    }
};

struct CategoryFolderData {
    QString folderName = QStringLiteral("新文件夹");
    MemoryBookDataType dataType = MemoryBookDataType::Custom;
    QList<MemoryPageData> pages;
    int currentPageIndex = 0;
    QColor folderColor = QColor::fromRgbF(1, 1, 1, 1);
    QDateTime createdTime, modifiedTime;

    CategoryFolderData(const QString& name, MemoryBookDataType type, const QDateTime& now);

    static QColor GetColorForType(MemoryBookDataType type);
    /// The current page, or nothing without pages.
    MemoryPageData* GetCurrentPage();
    /// The first page of that date becomes current, or a new one titled "<folder> - <date>".
    MemoryPageData& GetOrCreatePageByDate(const QString& dateKey, const QDateTime& now);
    MemoryPageData& GetOrCreateTodayPage(const QDateTime& now);
    int GetPageIndexByDate(const QString& dateKey) const;
    /// The distinct non-empty date keys, descending as text.
    QStringList GetAllPageDates() const;
    int GetTotalEntryCount() const;
};

struct MemoryBookCompleteData {
    QString version = QStringLiteral("1.0");
    QString bookName = QStringLiteral("我的记忆簿");
    QList<CategoryFolderData> categories;
    QDateTime createdTime, lastSavedTime;
    int totalEntries = 0, totalPages = 0;

    explicit MemoryBookCompleteData(const QDateTime& now = QDateTime::currentDateTime());

    /// Nine folders, one per kind from 偏好 to 自定义, then the statistics.
    void InitializeDefaultCategories(const QDateTime& now);
    void UpdateStatistics(const QDateTime& now);
    /// Files the profile's tags by kind and its memories of at least 10 units into today's
    /// pages, skipping what a page already holds. Only reads the profile.
    void ImportFromMemorySystem(const UserMemoryProfile* memoryProfile, const QDateTime& now);
    QList<const MemoryEntryData*> GetModifiedEntries() const;
    QList<const MemoryEntryData*> GetFavoriteEntries() const;
    /// Entries whose content or a tag holds `keyword`, ignoring case; none for an empty one.
    QList<const MemoryEntryData*> SearchEntries(const QString& keyword) const;

private:
    CategoryFolderData& FolderOf(MemoryBookDataType type, const QString& newName, const QDateTime& now);
};

} // namespace DeepSeek::MemoryBook
