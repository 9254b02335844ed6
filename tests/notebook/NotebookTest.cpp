/*
 * Drives the notebook in a loaded scene: a NewMemoryBook stores the entries and a
 * NewMemoryUIManager shows them as one page per date. Adding entries counts up to a summary
 * request, which FakeWriter holds open until the test answers it. Time passes when a test moves
 * the engine, by seconds with Step or by frames with Ticks. Tests of loading put a record into the
 * settings while the engine is stopped and boot again on the same data directory.
 */
#include "chat/DiaryChat.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "notebook/NewMemoryBook.h"
#include "notebook/NewMemoryUIManager.h"
#include "support/TestEngine.h"
#include "ui/Label.h"
#include <QDir>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// A statically linked QML plugin is dropped by the linker unless something refers to it. The macro
// does that, and it has to stand outside any namespace.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_NotebookPlugin)

using namespace NewMemorySystem;

namespace {

/// The chat window's diary request, answered by the test.
struct FakeWriter : DeepSeek::DiaryChat {
    int requests = 0;
    QString lastPrevious;
    // Null until the first request, and replaced by each later one. The task handed out stays open
    // until the test resolves this promise, which keeps the book in its summarising state for as
    // long as a test needs.
    std::shared_ptr<Host::Promise<QString>> pending;
    Host::Task<QString> GenerateDiaryContent(const QDateTime&, const QString& previousContent) override {
        ++requests;
        lastPrevious = previousContent;
        pending = std::make_shared<Host::Promise<QString>>();
        return pending->GetTask();
    }
};

const QString KEY = QStringLiteral("Velmora_NewMemoryBook_Data");

class Notebook : public ::testing::Test {
protected:
    void SetUp() override { Boot(); }
    void Boot(const QDateTime& start = QDateTime(QDate(2026, 2, 14), QTime(9, 0))) {
        // The old engine goes before the new one is built, so the two never share the data
        // directory, and the old book's last save is done when the next one loads.
        engine.reset();
        engine = std::make_unique<TestSupport::TestEngine>(start, dataDir.path(), true);
        (*engine)->SetRoots(window.contentItem(), nullptr);
        (*engine)->Scenes().SetScenePrefix(QStringLiteral("qrc:/tests/notebook/"));
        ASSERT_TRUE((*engine)->Scenes().LoadScene(QStringLiteral("NotebookScene")));
        book = (*engine)->FindObjectOfType<NewMemoryBook>();
        view = (*engine)->FindObjectOfType<NewMemoryUIManager>();
        ASSERT_TRUE(book && view);
        book->SetDiaryChat(&writer);
        engine->Ticks(1);
    }
    void Notes(int n) {
        for (int i = 0; i < n; ++i) {
            // The numbering runs on from call to call: Notes(19) and then Notes(1) ends with 第20条.
            book->AddPlayerInput(QStringLiteral("第%1条").arg(++noted));
            engine->Step(1); // a second apart, so that every note has its own time
        }
    }
    QQuickItem* Field(int page) {
        // value() gives null for a page that is not there and the cast passes it on, so the answer
        // is null and not a failure.
        auto* v = qobject_cast<Host::SceneObject*>(view->PageViews().value(page));
        return v ? v->FindChild(QStringLiteral("UserInput")) : nullptr;
    }
    QString Label(int page, const char* name) {
        auto* v = qobject_cast<Host::SceneObject*>(view->PageViews().value(page));
        return qobject_cast<Ui::Label*>(v->FindChild(QLatin1String(name)))->text();
    }
    QString PageNumber() { return view->pageNumberText->text(); }
    /// Stores the record with the app stopped, then starts it again.
    void StoreAndBoot(const QByteArray& record) {
        // Stopping comes first because a book saves when it is destroyed; done later, that save
        // would overwrite the record planted here.
        engine.reset();
        {
            Platform::Settings settings(QDir(dataDir.path()).filePath(QStringLiteral("settings.db")));
            settings.SetUtf8(KEY, record);
            settings.Flush();
        }
        Boot();
    }
    Platform::Settings& Settings() { return (*engine)->Settings(); }

    // Kept above the engine: members are destroyed in reverse order, so the engine and its book go
    // while the directory, window and writer still exist for the last save.
    QTemporaryDir dataDir;
    QQuickWindow window;
    FakeWriter writer;
    std::unique_ptr<TestSupport::TestEngine> engine;
    NewMemoryBook* book = nullptr;
    NewMemoryUIManager* view = nullptr;
    int noted = 0;
};

TEST_F(Notebook, AnEmptyBookShowsNoPage) {
    EXPECT_EQ(book->EntryCount(), 0);
    EXPECT_TRUE(book->GetRecentEntries(5).isEmpty());
    view->OpenPanel();
    EXPECT_TRUE(view->PageViews().isEmpty());
    EXPECT_EQ(PageNumber(), QStringLiteral("0/0"));
    EXPECT_FALSE(view->prevPageButton->Interactable());
    EXPECT_FALSE(view->nextPageButton->Interactable());
}

TEST_F(Notebook, TheTwentiethNoteAsksOnceAndNotesAddedMeanwhileAskNoMore) {
    Notes(19);
    EXPECT_EQ(writer.requests, 0);
    Notes(1);
    EXPECT_EQ(writer.requests, 1);
    EXPECT_TRUE(book->IsSummarizing());
    EXPECT_FALSE(view->openButton->Interactable());
    view->OpenPanel();
    EXPECT_FALSE(view->IsOpen()); // refused while summarising
    Notes(3);
    EXPECT_EQ(writer.requests, 1); // one request, one summary
    // Notes 21 to 23 came in while the request was open; the checks below show that the summary
    // does not refer to them.
    writer.pending->Resolve(QStringLiteral("今天过得很充实。"));
    engine->Ticks(2);
    EXPECT_FALSE(book->IsSummarizing());
    const QList<MemoryEntry> summaries = book->GetEntriesByType(MemoryType::DailySummary);
    ASSERT_EQ(summaries.size(), 1);
    EXPECT_EQ(summaries[0].title, QStringLiteral("自动记忆总结"));
    EXPECT_EQ(summaries[0].tags, (QStringList{QStringLiteral("自动总结"), QStringLiteral("AI生成")}));
    EXPECT_EQ(summaries[0].relatedEntries.split(u',').size(), 20); // taken before the request, newest first
    EXPECT_EQ(book->GetEntry(summaries[0].relatedEntries.split(u',').last())->content,
              QStringLiteral("第1条"));
    // The link goes both ways: the oldest note has the summary's id added at the end of its own
    // related entries.
    EXPECT_TRUE(book->GetRecentEntries(100).last().relatedEntries.endsWith(summaries[0].id));
    // Stored with the summary: its own id and the twenty notes that name it.
    EXPECT_EQ(Settings().GetString(KEY).count(summaries[0].id), 21);
    // Zero although three notes came in during the request: they do not count towards the next
    // summary.
    EXPECT_EQ(book->EntriesSinceLastSummary(), 0);
    EXPECT_TRUE(view->openButton->Interactable());
    view->OpenPanel();
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(Label(0, "AIText"), QStringLiteral("今天过得很充实。"));
}

TEST_F(Notebook, ASummaryHoldingMarkupIsShownAsPlainText) {
    Notes(20);
    // Drawn as rich text, this would turn bold and try to load the image; the reader has to see
    // the characters themselves.
    const QString reply = QStringLiteral("<b>粗</b><img src=\"file:///x.png\">");
    writer.pending->Resolve(reply);
    engine->Ticks(2);
    view->OpenPanel();
    auto* page = qobject_cast<Host::SceneObject*>(view->PageViews().value(0));
    auto* label = qobject_cast<Ui::Label*>(page->FindChild(QStringLiteral("AIText")));
    EXPECT_EQ(label->text(), reply);
    EXPECT_FALSE(label->IsRich());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(Notebook, TheViewOpensAgainAfterTheTwentyFourHourSkip) {
    // A summary added by hand counts as an entry too, so 1 + 18 = 19 and one more note reaches the
    // threshold of 20.
    book->AddDailySummary(QStringLiteral("早上的总结"));
    Notes(18);
    EXPECT_EQ(book->EntriesSinceLastSummary(), 19);
    Notes(1); // the 20th entry: an attempt, skipped within 24 hours of the summary
    EXPECT_EQ(writer.requests, 0);
    EXPECT_FALSE(book->IsSummarizing());
    // This skip starts the count again at 0, so the next attempt is a full threshold away.
    EXPECT_EQ(book->EntriesSinceLastSummary(), 0);
    EXPECT_TRUE(view->openButton->Interactable());
    view->OpenPanel();
    EXPECT_TRUE(view->IsOpen());
}

TEST_F(Notebook, TheViewOpensAgainAfterTheTooFewSkip) {
    Notes(20);
    // The failed request is not repeated by itself: the number of requests is still 1 after the
    // two frames.
    writer.pending->ResolveEmpty(); // a failed request
    engine->Ticks(2);
    ASSERT_EQ(writer.requests, 1);
    for (const MemoryEntry& e : book->GetRecentEntries(100))
        if (book->EntriesSinceLastSummary() > 4)
            book->RemoveEntry(e.id);
    book->summaryThreshold = 4;
    Notes(1); // four waiting entries or fewer: skipped, the counter kept
    EXPECT_EQ(writer.requests, 1);
    EXPECT_FALSE(book->IsSummarizing());
    view->OpenPanel();
    EXPECT_TRUE(view->IsOpen());
}

TEST_F(Notebook, PagesComeNewestDateFirstAndARebuildLandsOnTheLast) {
    // The date key given here differs from the time of entry. Pages are ordered by that time,
    // which agrees with the dates in this test because the oldest date is entered first.
    book->AddPlayerInput(QStringLiteral("十二日"), {}, {}, DateKey(QDate(2026, 2, 12)));
    engine->Step(1);
    book->AddPlayerInput(QStringLiteral("十三日"), {}, {}, DateKey(QDate(2026, 2, 13)));
    engine->Step(1);
    book->AddPlayerInput(QStringLiteral("十四日"));
    view->OpenPanel();
    EXPECT_EQ(view->PageDates(),
              (QStringList{QStringLiteral("2026年2月14日"), QStringLiteral("2026年2月13日"),
                           QStringLiteral("2026年2月12日")}));
    EXPECT_EQ(PageNumber(), QStringLiteral("3/3"));
    EXPECT_FALSE(view->nextPageButton->Interactable());
    EXPECT_EQ(Label(2, "AIText"), NewMemoryUIManager::NO_SUMMARY_YET);
    view->ShowPage(0);
    EXPECT_EQ(PageNumber(), QStringLiteral("1/3"));
}

TEST_F(Notebook, AnEditReplacesTheDatesNotesAndKeepsItsDate) {
    book->AddPlayerInput(QStringLiteral("旧的"), {}, {}, DateKey(QDate(2026, 2, 12)));
    engine->Step(1);
    book->AddPlayerInput(QStringLiteral("今天"));
    view->OpenPanel(); // on the last page: the oldest date
    const int before = book->EntryCount();
    view->SaveCurrentPage(); // unchanged: nothing happens
    EXPECT_EQ(book->EntryCount(), before);
    // The pages are the 14th and then the 12th, so index 1 is the page of the 12th. Saving
    // replaces the notes of that date with one new note, stored after today's, hence notes[1]
    // below.
    Field(1)->setProperty("text", QStringLiteral("改过的 <b>字</b>"));
    view->SaveCurrentPage();
    const QList<MemoryEntry> notes = book->GetEntriesByType(MemoryType::PlayerInput);
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[1].content, QStringLiteral("改过的 <b>字</b>"));
    EXPECT_EQ(notes[1].date, QStringLiteral("2026年2月12日"));
    EXPECT_EQ(view->PageDates().front(), QStringLiteral("2026年2月12日")); // now the newest entry
    ASSERT_EQ(view->CurrentPageIndex(), 1); // a rebuild lands on the last page: today's
    Field(1)->setProperty("text", QString());
    view->SaveCurrentPage(); // emptied: the notes go, the date's page with them
    EXPECT_EQ(book->GetEntriesByType(MemoryType::PlayerInput).size(), 1);
    EXPECT_EQ(view->PageDates(), QStringList{QStringLiteral("2026年2月12日")});
}

TEST_F(Notebook, NotesTypedWhileASummaryCompletesSurvive) {
    Notes(20);
    view->OpenPanel(); // refused while summarising
    writer.pending->Resolve(QStringLiteral("总结"));
    engine->Ticks(1);
    view->OpenPanel();
    // Nothing in the test saves this text, so finding it among the book's entries at the end shows
    // that the view passed it on.
    Field(view->CurrentPageIndex())->setProperty("text", QStringLiteral("刚写的"));
    Notes(20); // the next attempt's completion rebuilds the pages
    writer.pending->Resolve(QStringLiteral("又一条总结"));
    engine->Ticks(2);
    bool kept = false;
    for (const MemoryEntry& e : book->GetEntriesByType(MemoryType::PlayerInput))
        kept = kept || e.content == QStringLiteral("刚写的");
    EXPECT_TRUE(kept);
}

TEST_F(Notebook, ABadTimestampEmptiesNothingAndCountsAsNotLater) {
    MemoryCollection c;
    const QDateTime t(QDate(2026, 2, 10), QTime(8, 0));
    for (int i = 0; i < 3; ++i)
        c.Add(MemoryEntry::Make(MemoryType::PlayerInput, QStringLiteral("前%1").arg(i), t), t);
    // After loading, the count is worked out from the times: the three earlier notes are left out,
    // the one 60 seconds after the summary counts, and the one with the unreadable time does not.
    // That makes 1 out of 6 entries.
    MemoryEntry summary = MemoryEntry::Make(MemoryType::DailySummary, QStringLiteral("总结"), t.addSecs(60));
    c.Add(summary, t);
    c.Add(MemoryEntry::Make(MemoryType::PlayerInput, QStringLiteral("后"), t.addSecs(120)), t);
    MemoryEntry bad = MemoryEntry::Make(MemoryType::PlayerInput, QStringLiteral("坏时间"), t.addSecs(180));
    bad.timestamp = QStringLiteral("昨天");
    c.Add(bad, t);
    StoreAndBoot(c.ToJson());
    EXPECT_EQ(book->EntryCount(), 6);
    EXPECT_EQ(book->EntriesSinceLastSummary(), 1);
}

TEST_F(Notebook, AnUnreadableRecordIsSetAsideAndSurvivesTheNextSave) {
    // Cut off in the middle of an entry. The book starts empty and its next save writes under the
    // same key, so without a copy under another key the old text would be lost.
    StoreAndBoot("{\"entries\": [ {\"id\": ");
    EXPECT_EQ(book->EntryCount(), 0);
    book->AddPlayerInput(QStringLiteral("新的"));
    book->SaveData();
    QString aside;
    for (const QString& key : Settings().AllKeys())
        if (key.startsWith(KEY + QStringLiteral(".unreadable-")))
            aside = key;
    ASSERT_FALSE(aside.isEmpty());
    EXPECT_EQ(Settings().GetString(aside), QStringLiteral("{\"entries\": [ {\"id\": "));
}

TEST_F(Notebook, AMemberOfTheWrongKindKeepsTheRestAndSetsTheRecordAside) {
    MemoryCollection c;
    const QDateTime t(QDate(2026, 2, 10), QTime(8, 0));
    for (int i = 0; i < 2; ++i)
        c.Add(MemoryEntry::Make(MemoryType::PlayerInput, QStringLiteral("第%1条").arg(i), t), t);
    QByteArray json = c.ToJson();
    // Relies on the exact spelling of ToJson and on the default mood of 5, and changes both
    // entries. If either differed, nothing would be replaced and the record would load normally,
    // so the last check would fail.
    json.replace("\"moodScore\": 5", "\"moodScore\": \"五\"");
    StoreAndBoot(json);
    EXPECT_EQ(book->EntryCount(), 2);
    bool aside = false;
    for (const QString& key : Settings().AllKeys())
        aside = aside || key.startsWith(KEY + QStringLiteral(".unreadable-"));
    EXPECT_TRUE(aside);
}

TEST_F(Notebook, TheBookSavesEveryThirtySecondsAndWhenItIsDestroyed) {
    book->AddPlayerInput(QStringLiteral("第一条"));
    engine->Step(31);
    EXPECT_TRUE(Settings().GetString(KEY).contains(QStringLiteral("第一条")));
    book->AddPlayerInput(QStringLiteral("第二条"));
    (*engine)->Destroy(book->Owner()); // a scene change
    // The book is gone by the end of this frame, so its pointer must not be used from here on. The
    // second note came after the timed save, which leaves the save on destruction to store it.
    engine->Ticks(1);
    EXPECT_TRUE(Settings().GetString(KEY).contains(QStringLiteral("第二条")));
}

TEST_F(Notebook, EmotionalRecordsKeepTheirMoodWithinOneToTen) {
    // 11 is out of range and becomes 5, not the nearest bound 10, and the tag carries the
    // corrected value.
    book->AddEmotionalRecord(QStringLiteral("一般"), 11);
    book->AddEmotionalRecord(QStringLiteral("好"), 7, {QStringLiteral("心情:7")});
    const QList<MemoryEntry> records = book->GetEntriesByType(MemoryType::EmotionalRecord);
    EXPECT_EQ(records[0].moodScore, 5);
    EXPECT_EQ(records[0].tags, QStringList{QStringLiteral("心情:5")});
    EXPECT_EQ(records[1].tags, QStringList{QStringLiteral("心情:7")}); // the fixed tag stands once
    EXPECT_EQ(book->EntriesSinceLastSummary(), 2);
    book->RemoveEntry(records[0].id);
    EXPECT_EQ(book->EntriesSinceLastSummary(), 2); // a removal does not count down
}

} // namespace
