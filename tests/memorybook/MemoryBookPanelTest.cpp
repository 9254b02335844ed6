/*
 * Drives the book panel through its calls and buttons in a loaded scene, and checks entries, page
 * views, notices and the stored text. The panel's book is a flat list of entries; opening the
 * panel groups them into one page per date key, and a save carries the typed text back into the
 * entries. Step moves the engine's clock, which lets fades and notices run to a chosen moment.
 */
#include "memorybook/MemoryBookFixture.h"
#include "memorybook/MemoryBookText.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include <QtQml/qqmlextensionplugin.h>

// These pull the statically linked QML plugins into the test program; without them an import of
// their modules would fail.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_MemoryBookPlugin)

namespace {

using Panel = BookFixture;

QString PageNumber(MemoryBookPanel* panel) {
    return panel->pageNumberText->text();
}

TEST_F(Panel, AnEmptyBookOpensOnTodaysPageAndCreatingSwapsTheButtons) {
    EXPECT_TRUE(panel->createPageButton->IsActiveSelf());
    EXPECT_FALSE(panel->openButton->IsActiveSelf());
    panel->CreateNewPage();
    EXPECT_TRUE(panel->IsPanelVisible());
    EXPECT_FALSE(panel->createPageButton->IsActiveSelf());
    EXPECT_TRUE(panel->openButton->IsActiveSelf());
    ASSERT_EQ(panel->Pages().size(), 1);
    EXPECT_EQ(panel->Pages()[0].pageTitle, QStringLiteral("2026-02-14"));
    // The label shows the current page, counted from 1, and the number of pages.
    EXPECT_EQ(PageNumber(panel), QStringLiteral("1/1"));
    EXPECT_EQ(panel->tooltipText->text(), QStringLiteral("已创建今日记忆页面"));
}

TEST_F(Panel, ThreeDatesOpenOnTheLastWithOnlyItsViewShown) {
    panel->AddEntryToDate(QStringLiteral("一"), QStringLiteral("Custom"), QStringLiteral("2026-02-12"));
    panel->AddEntryToDate(QStringLiteral("二"), QStringLiteral("Custom"), QStringLiteral("2026-02-13"));
    panel->AddEntryToDate(QStringLiteral("三"), QStringLiteral("Custom"), QStringLiteral("2026-02-14"));
    panel->OpenPanel();
    EXPECT_EQ(PageNumber(panel), QStringLiteral("3/3"));
    // The panel opened on the last of three pages, so there is a page to go back to and none
    // ahead.
    EXPECT_TRUE(panel->prevPageButton->Interactable());
    EXPECT_FALSE(panel->nextPageButton->Interactable());
    EXPECT_EQ(Shown(), (QList<bool>{false, false, true}));
    panel->ForceRefreshUI(); // a rebuild shows exactly the current view again
    EXPECT_EQ(Shown(), (QList<bool>{false, false, true}));
    engine->Step(0.4); // the fade-in ends: the buttons can be used
    panel->prevPageButton->Click();
    EXPECT_EQ(PageNumber(panel), QStringLiteral("2/3"));
    // The views are in page order, so going back from the third page to the second moves the one
    // shown view a place to the left.
    EXPECT_EQ(Shown(), (QList<bool>{false, true, false}));
}

// The field was built from 甲 and 乙, so on a save its text replaces the content of 甲 and 乙 is
// dropped. The summary and 丙 were not in the field and keep their places in the list.
TEST_F(Panel, AnEditMergesTheShownEntriesIntoTheFirstAndKeepsTheRest) {
    const QString day = QStringLiteral("2026-02-14");
    panel->AddEntryToDate(QStringLiteral("甲"), QStringLiteral("Custom"), day);
    panel->AddEntryToDate(QStringLiteral("乙"), QStringLiteral("Custom"), day);
    panel->AddAISummaryToDate(QStringLiteral("总结"), day);
    panel->OpenPanel();
    EXPECT_EQ(FieldText(0), QStringLiteral("甲\n\n乙")); // the summary is not in the field
    // The field does not show this entry, and a save must not take its absence from the text for a
    // deletion.
    panel->AddEntryToDate(QStringLiteral("丙"), QStringLiteral("Custom"), day); // after the page was built
    Type(0, QStringLiteral("甲和乙"));
    engine->Step(0.4);
    panel->saveButton->Click();
    EXPECT_EQ(Contents(),
              (QStringList{QStringLiteral("甲和乙"), QStringLiteral("总结"), QStringLiteral("丙")}));
    // Closing saves too. After the merge only the first entry stands behind the field, so its text
    // is written back onto itself.
    panel->ClosePanel(); // a second save of the same text changes nothing
    EXPECT_EQ(Contents(),
              (QStringList{QStringLiteral("甲和乙"), QStringLiteral("总结"), QStringLiteral("丙")}));
    // The merged list must have reached the settings as well, not just the book in memory.
    EXPECT_EQ(MemoryBookText::Read(Stored()).book.entries.size(), 3);
}

TEST_F(Panel, ADateKeyThatIsNoDateIsAPageOfThatTitle) {
    // The second argument serves as the date key as it stands, so Preference becomes a page title
    // and a null string gives a page with an empty title.
    panel->AddEntry(QStringLiteral("随手记"), QStringLiteral("Preference"));
    panel->AddEntry(QStringLiteral("另一条"), QString());
    panel->OpenPanel();
    ASSERT_EQ(panel->Pages().size(), 2);
    EXPECT_EQ(panel->Pages()[0].pageTitle, QStringLiteral("Preference"));
    EXPECT_EQ(panel->Pages()[1].pageTitle, QString());
    EXPECT_EQ(FieldText(0), QStringLiteral("随手记"));
}

TEST_F(Panel, TypingOnAPageOfOnlyASummaryAddsAnEntryForItsDate) {
    panel->AddAISummaryToDate(QStringLiteral("总结"), QStringLiteral("2026-02-10"));
    panel->OpenPanel();
    Type(0, QStringLiteral("补一句"));
    // The summary is not shown in the field, so there is no entry to merge the text into. The save
    // appends one with the page's date, 2026-02-10, and not today's.
    panel->SaveCurrentPage();
    ASSERT_EQ(panel->Book().entries.size(), 2);
    EXPECT_EQ(panel->Book().entries[1].date, QStringLiteral("2026-02-10"));
    EXPECT_EQ(panel->Book().entries[1].content, QStringLiteral("补一句"));
}

TEST_F(Panel, ARebuildWhileOpenKeepsWhatIsTyped) {
    panel->AddEntryToDate(QStringLiteral("旧"), QStringLiteral("Custom"), QStringLiteral("2026-02-14"));
    panel->OpenPanel();
    Type(0, QStringLiteral("正在写的字"));
    panel->AddEntryToDate(QStringLiteral("新关键词"), QStringLiteral("Custom"), QStringLiteral("2026-02-14"));
    panel->ForceRefreshUI(); // as the recorder does after a message
    // The typed text has to reach the entries before the field is filled again, or the rebuild
    // would bring 旧 back. The entry added meanwhile follows after a blank line.
    EXPECT_EQ(FieldText(0), QStringLiteral("正在写的字\n\n新关键词"));
    EXPECT_EQ(Contents(), (QStringList{QStringLiteral("正在写的字"), QStringLiteral("新关键词")}));
}

TEST_F(Panel, OpeningAndClosingWithoutEditingChangesNoEntry) {
    panel->AddEntryToDate(QStringLiteral("甲"), QStringLiteral("Custom"), QStringLiteral("2026-02-14"));
    const auto before = panel->Book().entries;
    panel->OpenPanel();
    engine->Step(0.5);
    // The close saves, but text that equals what the page was built from must leave the entry and
    // its timestamp alone.
    panel->ClosePanel();
    engine->Step(0.5);
    EXPECT_FALSE(panel->IsPanelVisible());
    ASSERT_EQ(panel->Book().entries.size(), 1);
    EXPECT_EQ(panel->Book().entries[0].timestamp, before[0].timestamp);
}

TEST_F(Panel, ACloseWithinTheFadeInEndsHidden) {
    panel->CreateNewPage();
    engine->Step(0.1);
    // The fade-in is still running here. The close has to win over it, or the end of the fade
    // would leave the panel showing.
    panel->ClosePanel();
    engine->Step(0.4);
    EXPECT_FALSE(panel->IsPanelVisible());
    EXPECT_FALSE(panel->memoryPanel->IsActiveSelf());
}

// The answer is true just on the turn that completes a window: false at 19, true at 20, false at
// 21 and true again at 40. A caller therefore has to ask after each increment, or it misses the
// window.
TEST_F(Panel, TheTurnWindowTriggersEveryTwentyTurnsAndRestartsAfterAReset) {
    auto count = [&](int n) {
        for (int i = 0; i < n; ++i)
            panel->IncrementConversationTurn();
    };
    count(19);
    EXPECT_FALSE(panel->ShouldAutoSummarize());
    count(1);
    EXPECT_TRUE(panel->ShouldAutoSummarize());
    EXPECT_EQ(panel->tooltipText->text(), QStringLiteral("记忆总结中，请稍后打开面板查看"));
    count(1);
    EXPECT_FALSE(panel->ShouldAutoSummarize());
    count(19);
    EXPECT_TRUE(panel->ShouldAutoSummarize()); // the 40th
    panel->ResetConversationTurnCount();
    count(19);
    EXPECT_FALSE(panel->ShouldAutoSummarize());
    count(1);
    EXPECT_TRUE(panel->ShouldAutoSummarize()); // 20 after the reset, not 60
}

TEST_F(Panel, NoticesHoldThreeSecondsFadeHalfASecondAndRestart) {
    panel->ShowTooltip(QStringLiteral("一"));
    engine->Step(2);
    panel->ShowTooltip(QStringLiteral("二"));
    // The second notice restarts the hold. At 3.2 s after it the 3 s hold is over and the
    // half-second fade is running, so the notice is still active; counted from the first notice,
    // 5.2 s have passed and it would be gone.
    engine->Step(3.2);
    EXPECT_TRUE(panel->tooltipPanel->IsActiveSelf());
    engine->Step(0.4);
    EXPECT_FALSE(panel->tooltipPanel->IsActiveSelf()); // 3.5 s after the second
    EXPECT_EQ(panel->tooltipText->text(), QStringLiteral("二"));
}

TEST_F(Panel, TheCurrentPageBecomesAFolderOfCustomEntries) {
    EXPECT_FALSE(panel->GetCurrentCategory().has_value());
    for (const char* c : {"a", "b", "c"})
        panel->AddEntryToDate(QString::fromLatin1(c), QStringLiteral("Custom"), QStringLiteral("2026-02-10"));
    panel->OpenPanel();
    const auto folder = panel->GetCurrentCategory();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->folderName, QStringLiteral("2026-02-10"));
    ASSERT_EQ(folder->pages.size(), 1);
    // The folder is named after the shown page, 2026-02-10, but the page inside it carries today's
    // date from the engine's clock, 2026-02-14.
    EXPECT_EQ(folder->pages[0].dateKey, QStringLiteral("2026-02-14"));
    EXPECT_EQ(folder->pages[0].entries.size(), 3);
}

TEST_F(Panel, TheBookAndItsTagsSurviveARestart) {
    panel->AddEntryToDate(QStringLiteral("猫"), QStringLiteral("Preference"), QStringLiteral("2026-02-14"));
    Boot();
    // Boot has set the panel pointer to the new scene's panel, so this reads what was loaded from
    // disk.
    ASSERT_EQ(panel->Book().entries.size(), 1);
    EXPECT_EQ(panel->Book().entries[0].tags, QStringList{QStringLiteral("Preference")});
}

TEST_F(Panel, AnEarlyOpenLoadsTheBookBeforeAnythingIsStored) {
    panel->AddEntryToDate(QStringLiteral("保留"), QStringLiteral("Custom"), QStringLiteral("2026-02-13"));
    // Repeats the steps of Boot without its frame, because the panel has to be reached before it
    // has started.
    engine.reset();
    engine = std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)),
                                                       dataDir.path(), true);
    (*engine)->SetRoots(window.contentItem(), nullptr);
    (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/memorybook/"));
    ASSERT_TRUE((*engine)->Scenes().LoadScene(QStringLiteral("BookScene")));
    panel = MemoryBookPanel::Instance();
    // Opening has to load the book itself here. A save of a book not yet loaded would replace the
    // stored entries with an empty list.
    panel->OpenPanel(); // before the panel's start
    engine->Ticks(2);
    EXPECT_TRUE(Contents().contains(QStringLiteral("保留")));
    EXPECT_TRUE(Stored().contains(QStringLiteral("保留")));
}

TEST_F(Panel, AStoredTextThatCannotBeReadWholeIsSetAsideAndItsEntriesLoad) {
    MemoryBookPanelRecords::MemoryBookData book;
    for (const char* c : {"第一条", "第二条"}) {
        MemoryBookPanelRecords::MemoryEntryData e;
        e.id = QString::fromUtf8(c);
        e.content = QString::fromUtf8(c);
        e.date = QStringLiteral("2026-02-13");
        book.entries << e;
    }
    const QString full = MemoryBookText::Write(book);
    // The cut falls at the first mention of 第二条, inside the second entry, so the first entry is
    // complete and the second is not.
    const QString cut = full.left(full.indexOf(QStringLiteral("第二条")));
    Settings().SetString(MemoryBookPanel::MEMORY_BOOK_SAVE_KEY, cut);
    Settings().Flush();
    Boot();
    EXPECT_EQ(Contents(), QStringList{QStringLiteral("第一条")});
    // This save writes the book of readable entries over the main key, so the cut text must have
    // been kept under another key by then.
    panel->AddEntryToDate(QStringLiteral("新"), QStringLiteral("Custom"), QStringLiteral("2026-02-14"));
    QString aside;
    // The end of the key differs from run to run as far as this test knows, so it searches by the
    // prefix.
    for (const QString& key : Settings().AllKeys())
        if (key.startsWith(MemoryBookPanel::MEMORY_BOOK_SAVE_KEY + QStringLiteral(".unreadable-")))
            aside = key;
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(Settings().GetString(aside), cut);
    EXPECT_TRUE(Stored().contains(QStringLiteral("新")));
}

} // namespace
