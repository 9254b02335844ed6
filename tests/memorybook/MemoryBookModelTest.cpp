/*
 * Checks the categorised book model by itself, without an engine or a scene: folder colours, pages
 * looked up by date, the import from a user memory profile and the search. Calls that need a time
 * get the fixed NOW, so today's page is the one for 2026-02-14. Profile builds the input of the
 * import test.
 */
#include "memorybook/MemoryBookModel.h"
#include "memory/MemoryProfile.h"
#include <gtest/gtest.h>

using namespace DeepSeek::MemoryBook;

namespace {

const QDateTime NOW(QDate(2026, 2, 14), QTime(9, 0));

TEST(CategorisedBook, FoldersTakeTheColourOfTheirType) {
    EXPECT_EQ(CategoryFolderData(QStringLiteral("兴趣"), MemoryBookDataType::Interest, NOW).folderColor,
              QColor::fromRgbF(0.3f, 0.8f, 0.8f, 1));
    EXPECT_EQ(CategoryFolderData::GetColorForType(MemoryBookDataType::All),
              QColor::fromRgbF(0.7f, 0.7f, 0.7f, 1));
}

TEST(CategorisedBook, ADateIsLookedUpOnceAndANewDateAppendsATitledPage) {
    CategoryFolderData folder(QStringLiteral("偏好"), MemoryBookDataType::Preference, NOW);
    MemoryPageData& first = folder.GetOrCreatePageByDate(QStringLiteral("2026-02-14"), NOW);
    first.entries.append(MemoryEntryData(QStringLiteral("猫"), MemoryBookDataType::Preference, false, NOW));
    // The entry added through the returned reference is found again, so the second call gave the
    // same page and not a new one.
    EXPECT_EQ(folder.GetOrCreatePageByDate(QStringLiteral("2026-02-14"), NOW).entries.size(), 1);
    // Adding a page can move the others in memory, so the reference to the first page is not used
    // after this.
    const MemoryPageData& second = folder.GetOrCreatePageByDate(QStringLiteral("2026-02-15"), NOW);
    EXPECT_EQ(second.pageTitle, QStringLiteral("偏好 - 2026-02-15"));
    EXPECT_EQ(second.pageNumber, 2);
    // Page numbers count from 1 and the index from 0; the page just added has become the current
    // one.
    EXPECT_EQ(folder.currentPageIndex, 1);
    // Dates come newest first, though the pages were created oldest first.
    EXPECT_EQ(folder.GetAllPageDates(),
              (QStringList{QStringLiteral("2026-02-15"), QStringLiteral("2026-02-14")}));
    // A plain lookup answers -1 for a date without a page, where GetOrCreatePageByDate would add
    // one.
    EXPECT_EQ(folder.GetPageIndexByDate(QStringLiteral("2026-03-01")), -1);
}

// The two memories lie on either side of the length limit: the one of 9 characters is not filed,
// the one of 10 is, and it keeps its tag.
DeepSeek::UserMemoryProfile Profile() {
    DeepSeek::UserMemoryProfile profile;
    profile.tags.insert(QStringLiteral("喜欢猫"),
                        DeepSeek::MemoryTag(QStringLiteral("喜欢猫"), DeepSeek::MemoryTagType::Preference));
    profile.tags.insert(QStringLiteral("猫"),
                        DeepSeek::MemoryTag(QStringLiteral("猫"), DeepSeek::MemoryTagType::Preference));
    profile.tags.insert(QStringLiteral("天气"),
                        DeepSeek::MemoryTag(QStringLiteral("天气"), DeepSeek::MemoryTagType::Custom));
    profile.tags.insert(QStringLiteral("星星"),
                        DeepSeek::MemoryTag(QStringLiteral("星星"), DeepSeek::MemoryTagType(12)));
    profile.memoryVectors << DeepSeek::MemoryVector(QString(9, QChar(0x4E5D)), {})
                          << DeepSeek::MemoryVector(QString(10, QChar(0x5341)), {}, {QStringLiteral("十")});
    return profile;
}

TEST(CategorisedBook, ImportFilesTagsByTypeAndLongMemoriesOnce) {
    MemoryBookCompleteData book(NOW);
    // The tests address the default categories by position: 0 takes preferences, 2 topics and 8
    // custom entries.
    book.InitializeDefaultCategories(NOW);
    const DeepSeek::UserMemoryProfile profile = Profile();
    book.ImportFromMemorySystem(&profile, NOW);
    book.ImportFromMemorySystem(&profile, NOW); // the same day again adds nothing
    ASSERT_EQ(book.categories.size(), 9);
    const QList<MemoryEntryData>& preferences = book.categories[0].pages.at(0).entries;
    ASSERT_EQ(preferences.size(), 1); // 猫 is contained in 喜欢猫
    EXPECT_EQ(preferences[0].content, QStringLiteral("喜欢猫"));
    EXPECT_TRUE(preferences[0].isSystemGenerated);
    EXPECT_FLOAT_EQ(preferences[0].weight, 0.1f);
    const QList<MemoryEntryData>& custom = book.categories[8].pages.at(0).entries;
    ASSERT_EQ(custom.size(), 3); // 天气, the kind 12 as Custom, and the 10-character memory
    EXPECT_EQ(custom[1].content, QStringLiteral("星星"));
    EXPECT_EQ(custom[2].content.size(), 10);
    EXPECT_EQ(custom[2].tags, QStringList{QStringLiteral("十")});
    // One preference and three custom entries, on one page in each of two folders; the other seven
    // folders add no page to the total.
    EXPECT_EQ(book.totalEntries, 4);
    EXPECT_EQ(book.totalPages, 2);
    book.ImportFromMemorySystem(nullptr, NOW); // warns and changes nothing
    EXPECT_EQ(book.totalEntries, 4);
}

TEST(CategorisedBook, SearchIgnoresCaseAndLooksIntoTags) {
    MemoryBookCompleteData book(NOW);
    book.InitializeDefaultCategories(NOW);
    MemoryPageData& page = book.categories[2].GetOrCreateTodayPage(NOW);
    page.entries.append(MemoryEntryData(QStringLiteral("learn abc"), MemoryBookDataType::Topic, false, NOW));
    MemoryEntryData tagged(QStringLiteral("其它"), MemoryBookDataType::Topic, false, NOW);
    tagged.tags = {QStringLiteral("ABCD")};
    page.entries.append(tagged);
    // The first entry matches by its content in the other case, the second only through its tag,
    // as its content lacks the term.
    EXPECT_EQ(book.SearchEntries(QStringLiteral("ABC")).size(), 2);
    // An empty term finds nothing, although an empty string is contained in every text.
    EXPECT_TRUE(book.SearchEntries(QString()).isEmpty());
}

} // namespace
