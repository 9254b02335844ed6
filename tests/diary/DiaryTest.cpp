/*
 * Runs the diary inside a chat window's scene, from the press on the lock to the page in the
 * settings store. The lock asks the chat for yesterday's text, the fake chat holds that request
 * open until the test answers, and the diary then stores the page and shows the book button
 * instead. Boot builds the app, the scene and the chat in that order, and whatever the store
 * should hold at the start must be put there before it. Settings and secrets outlive the scene, so
 * a second Boot acts as a restart.
 */
#include "diary/Diary.h"
#include "chat/ChatKeys.h"
#include "chat/DeveloperPanel.h"
#include "chat/DiaryChat.h"
#include "chat/SettingsForm.h"
#include "diary/DiaryRules.h"
#include "platform/MemorySecrets.h"
#include "platform/Settings.h"
#include "service/ServiceKeys.h"
#include "support/TestEngine.h"
#include "ui/SceneLabels.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>
#include <gtest/gtest.h>

// Static plugins must be named here, or the linker may drop them and the scene's imports would not
// resolve.
Q_IMPORT_QML_PLUGIN(Velmora_HostPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_UiPlugin)
Q_IMPORT_QML_PLUGIN(Velmora_DiaryPlugin)

namespace {

/// The chat window as the diary sees it: it keeps each request open until the test answers.
class FakeChat : public Host::Component, public DeepSeek::DiaryChat {
public:
    Host::Task<QString> GenerateDiaryContent(const QDateTime& date, const QString& previous) override {
        // A request is noted as the ISO date, a bar and the first 20 characters of the earlier
        // text, which is enough to see which pages were sent.
        requests << date.date().toString(Qt::ISODate) + QLatin1Char('|') + previous.left(20);
        pending = std::make_shared<Host::Promise<QString>>(this);
        return pending->GetTask();
    }
    void Answer(const QString& text) {
        // Moved out before it is resolved, so a request made while the answer is being handled
        // gets its own promise and isn't overwritten. There must be an open request, as the
        // pointer is used unchecked.
        auto p = std::move(pending);
        // An empty text stands for a chat that ended without giving a page.
        if (text.isEmpty())
            p->ResolveEmpty();
        else
            p->Resolve(text);
    }
    QStringList requests;
    std::shared_ptr<Host::Promise<QString>> pending;
};

// The diary builds one view per page from the template at the end, and the tests reach into a view
// by the object names given there. The lock's own label is the text the diary swaps while it is
// locked.
const QByteArray SCENE = R"(
import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Diary
Item {
    width: 1080; height: 1920
    SceneObject {
        objectName: "chat"
        Button { id: lock; objectName: "lock"; width: 140; height: 140; Label { text: "写日记" } }
        Button { id: book; objectName: "book"; x: 200; width: 140; height: 140 }
        SceneObject {
            id: panel
            objectName: "panel"
            Button { id: close; objectName: "close"; width: 100; height: 100 }
            Button { id: prev; objectName: "prev"; x: 100; width: 100; height: 100 }
            Button { id: next; objectName: "next"; x: 200; width: 100; height: 100 }
            Button { id: save; objectName: "save"; x: 300; width: 100; height: 100 }
            Label { id: number; objectName: "number"; y: 200 }
        }
        Diary {
            objectName: "diary"
            diaryPanel: panel
            diaryLockButton: lock
            diaryButton: book
            closeButton: close
            prevPageButton: prev
            nextPageButton: next
            saveAllButton: save
            pageNumberText: number
            textPanelTemplate: Component {
                SceneObject {
                    width: 600; height: 600
                    Label { objectName: "DateText" }
                    Label { objectName: "WeekdayText"; y: 60 }
                    TextEdit { objectName: "DiaryInput"; y: 120; width: 600; height: 200 }
                    TextEdit { objectName: "UserComment"; y: 340; width: 600; height: 200 }
                }
            }
        }
    }
}
)";

/// The diary on a chat window's object, in an app started on a stepped clock; what the
/// store holds before the start is set with `Stored`.
class DiaryBook : public ::testing::Test {
protected:
    void TearDown() override {
        // The engine destroys the scene, so the pointer gives up ownership first; otherwise the
        // items would be deleted twice.
        if (root)
            (*engine)->Destroy(root.release());
    }
    TestSupport::TestEngine& App(const QDateTime& now = QDateTime(QDate(2026, 3, 1), QTime(9, 0))) {
        // The engine is made on the first call and a later time is ignored. A test that calls
        // Stored before Boot therefore keeps the clock of that first call, nine in the morning of
        // 1 March 2026 by default.
        if (!engine)
            engine = std::make_unique<TestSupport::TestEngine>(now);
        return *engine;
    }
    void Stored(const QString& text) { App()->Settings().SetString(DiaryStore::KEY, text); }
    /// Starts the app at `now`, with a key when `withKey`.
    void Boot(const QDateTime& now = QDateTime(QDate(2026, 3, 1), QTime(9, 0)), bool withKey = true) {
        App(now)->SetService<Platform::Secrets>(secrets);
        if (withKey)
            secrets->Put(DeepSeek::ServiceKeys::API_KEY, QStringLiteral("sk-test"));
        QQmlComponent component((*engine)->Qml());
        component.setData(SCENE, QUrl());
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        // On failure this leaves Boot alone, with the chat and diary pointers unset; the message
        // names the QML error.
        ASSERT_TRUE(root) << component.errorString().toStdString();
        (*engine)->Adopt(root.get());
        // Belongs to the chat object through its QObject parent and goes away with the scene. It
        // is in place before the tick below, the diary's first.
        chat = new FakeChat;
        chat->setParent(Find<Host::SceneObject>("chat"));
        (*engine)->Adopt(chat);
        diary = Find<Diary>("diary");
        Ticks(1);
    }
    template <class T> T* Find(const char* name) { return root->findChild<T*>(QString::fromLatin1(name)); }
    void Ticks(int n) { engine->Ticks(n); }
    Ui::Button* Lock() { return Find<Ui::Button>("lock"); }
    Ui::Button* Book() { return Find<Ui::Button>("book"); }
    QString LockLabel() { return Ui::FirstLabelBelow(Lock())->text(); }
    void Press(Ui::Button* b) { b->Click(); }
    void WritePage(const QString& text) {
        Press(Lock());
        chat->Answer(text);
        Ticks(2);
    }
    // Counts what was really written to the store, not what the diary holds in memory. A missing
    // or unreadable text counts as 0.
    int StoredPages() {
        const auto doc = QJsonDocument::fromJson((*engine)->Settings().GetString(DiaryStore::KEY).toUtf8());
        return int(doc[QStringLiteral("pages")].toArray().size());
    }
    std::unique_ptr<TestSupport::TestEngine> engine;
    std::unique_ptr<QQuickItem> root;
    std::shared_ptr<Platform::MemorySecrets> secrets = std::make_shared<Platform::MemorySecrets>();
    FakeChat* chat = nullptr;
    Diary* diary = nullptr;
};

TEST_F(DiaryBook, YesterdaysPageIsWrittenStoredAndTheBookReplacesTheLock) {
    Boot();
    ASSERT_TRUE(Lock()->IsActiveSelf());
    ASSERT_FALSE(Book()->IsActiveSelf());
    WritePage(QStringLiteral("今天把<b>便签</b>撕了。"));
    EXPECT_EQ(chat->requests, QStringList({"2026-02-28|"})); // no earlier page: no overlap note
    ASSERT_EQ(diary->Pages().size(), 1);
    EXPECT_EQ(diary->Pages()[0].date, QStringLiteral("2026年2月28日"));
    EXPECT_EQ(diary->Pages()[0].weekday, QStringLiteral("星期六"));
    EXPECT_EQ(diary->Pages()[0].content, QStringLiteral("今天把<b>便签</b>撕了。")); // kept as written
    EXPECT_EQ(StoredPages(), 1);
    EXPECT_FALSE(Lock()->IsActiveSelf());
    EXPECT_TRUE(Book()->IsActiveSelf());
}

TEST_F(DiaryBook, AMegabyteReplyIsKeptWholeAndSurvivesARestart) {
    Boot();
    // 1,048,576 characters of three bytes each in UTF-8, so the stored text is over 3 MB.
    const QString huge = QString(1 << 20, QChar(u'字'));
    WritePage(huge);
    EXPECT_EQ(StoredPages(), 1);
    root.reset(); // the same store, a new start
    Boot();
    ASSERT_EQ(diary->Pages().size(), 1);
    EXPECT_EQ(diary->Pages()[0].content.size(), huge.size());
    EXPECT_TRUE(Book()->IsActiveSelf());
}

TEST_F(DiaryBook, TwoQuickPressesSendOneRequestAndAnEmptyReplyAddsNothing) {
    Boot();
    Press(Lock());
    // The first request is still open, so this press must not send a second one.
    Press(Lock());
    EXPECT_EQ(chat->requests.size(), 1);
    diary->OpenDiary(); // not while a page is written
    EXPECT_FALSE(Find<Host::SceneObject>("panel")->IsActiveSelf());
    chat->Answer(QString());
    Ticks(2);
    EXPECT_TRUE(diary->Pages().isEmpty());
    // After an empty answer the lock can be pressed again, and nothing is written to the store,
    // not even an empty list.
    EXPECT_TRUE(Lock()->Interactable());
    EXPECT_FALSE((*engine)->Settings().HasKey(DiaryStore::KEY));
}

TEST_F(DiaryBook, LockOpensAfterAKeyIsSavedWithoutARestart) {
    Boot(QDateTime(QDate(2026, 3, 1), QTime(9, 0)), false);
    EXPECT_FALSE(Lock()->Interactable());
    EXPECT_EQ(LockLabel(), QString::fromUtf8(Diary::LOCKED_LABEL));
    secrets->Put(DeepSeek::ServiceKeys::API_KEY, QStringLiteral("sk-new"));
    // No tick follows, so the diary has to look at the key again while the event is being raised.
    Host::StaticEvent<DeepSeek::SettingsForm::SettingsSaved>().Raise();
    EXPECT_TRUE(Lock()->Interactable());
    EXPECT_EQ(LockLabel(), QStringLiteral("写日记"));
    (*engine)->Settings().SetString(DeepSeek::ChatKeys::PERSONA, DiaryRules::PERSONA_TEMPLATE);
    (*engine)->Pause(true);
    (*engine)->Pause(false); // a resume looks again
    EXPECT_FALSE(Lock()->Interactable());
}

TEST_F(DiaryBook, LockComesBackAfterMidnightWithoutARestart) {
    Boot(QDateTime(QDate(2026, 3, 1), QTime(23, 58)));
    WritePage(QStringLiteral("一页")); // the page of 28 February
    ASSERT_TRUE(Book()->IsActiveSelf());
    // 23:58 plus 61 s is 23:59:01. The 120 s further down lead to 00:01:01 on 2 March, when
    // yesterday is 1 March and the page of 28 February no longer counts.
    engine->Step(61); // 23:59: still the same day
    EXPECT_TRUE(Book()->IsActiveSelf());
    engine->Step(120); // past midnight, at the next minute's check: 1 March lacks its page
    EXPECT_TRUE(Lock()->IsActiveSelf());
    EXPECT_FALSE(Book()->IsActiveSelf());
}

TEST_F(DiaryBook, FivePagesSendTheLastThreeWithTheNote) {
    QJsonArray pages;
    for (int i = 1; i <= 5; ++i)
        pages.append(QJsonObject{{"date", QStringLiteral("2026年2月%1日").arg(i)},
                                 {"weekday", ""},
                                 {"content", QStringLiteral("第%1页").arg(i)},
                                 {"userComment", ""},
                                 {"isSaved", false}});
    Stored(QString::fromUtf8(QJsonDocument(QJsonObject{{"pages", pages}}).toJson()));
    Boot();
    EXPECT_EQ(diary->PageViews().size(), 5);
    Press(Lock());
    // The three pages with the empty lines between them take 13 characters, so the 20 that are
    // kept reach seven into the note and show that it follows.
    EXPECT_EQ(chat->requests, QStringList({"2026-02-28|第3页\n\n第4页\n\n第5页\n\n请注意：新"}));
}

TEST_F(DiaryBook, DeveloperClearLastsThroughAPause) {
    Boot();
    WritePage(QStringLiteral("一页"));
    (*engine)->Settings().DeleteKey(DiaryStore::KEY);
    // The developer panel deletes the key and then raises this event. The diary must also forget
    // its pages in memory, or saving them at the pause would bring the deleted text back.
    Host::StaticEvent<DeepSeek::DeveloperPanel::DiaryPagesCleared>().Raise();
    (*engine)->Pause(true);
    EXPECT_FALSE((*engine)->Settings().HasKey(DiaryStore::KEY));
    EXPECT_TRUE(diary->PageViews().isEmpty());
    EXPECT_TRUE(Lock()->IsActiveSelf());
}

TEST_F(DiaryBook, UnreadableDiaryIsSetAsideBeforeTheNextSave) {
    const QString cut = QStringLiteral(R"({"pages":[{"date":"2026年2月1日","content":"半)");
    Stored(cut);
    Boot();
    EXPECT_TRUE(diary->Pages().isEmpty());
    EXPECT_EQ((*engine)->Settings().GetString(DiaryStore::KEY), cut); // untouched until a save
    WritePage(QStringLiteral("新的一页"));
    // The unreadable text is moved to a key of its own when the new page is saved, so the user's
    // old words aren't overwritten. Until then the store is left as it was.
    const QStringList aside =
        (*engine)->Settings().AllKeys().filter(QStringLiteral("_DiaryPages.unreadable-"));
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ((*engine)->Settings().GetString(aside[0]), cut);
    EXPECT_EQ(StoredPages(), 1);
}

TEST_F(DiaryBook, EditsAreSavedAndARestoredTextChangesNothing) {
    Boot();
    WritePage(QStringLiteral("原文"));
    QQuickItem* view = diary->PageViews().last();
    auto* input = view->findChild<QQuickItem*>(QStringLiteral("DiaryInput"));
    input->setProperty("text", QStringLiteral("改过"));
    EXPECT_TRUE(Find<Ui::Button>("save")->Interactable());
    // Back to the stored text, so there is no edit left to save and the page must not be marked as
    // saved.
    input->setProperty("text", QStringLiteral("原文"));
    diary->SaveEdits(); // logs that nothing changed
    EXPECT_FALSE(diary->Pages()[0].isSaved);
    view->findChild<QQuickItem*>(QStringLiteral("UserComment"))->setProperty("text", QStringLiteral("好"));
    diary->SaveEdits();
    EXPECT_TRUE(diary->Pages()[0].isSaved);
    EXPECT_EQ(diary->Pages()[0].userComment, QStringLiteral("好"));
    EXPECT_FALSE(Find<Ui::Button>("save")->Interactable());
}

TEST_F(DiaryBook, DestroyedDiaryTakesAwayOnlyItsOwnListeners) {
    Boot();
    Ui::Button* buttons[] = {Lock(), Book(), Find<Ui::Button>("close")};
    int others = 0;
    for (Ui::Button* b : buttons)
        b->AddListener(root.get(), [&others] { ++others; });
    (*engine)->Destroy(diary);
    Ticks(1);
    Find<Host::SceneObject>("panel")->SetActive(true);
    for (Ui::Button* b : buttons) {
        // The diary may have left a button hidden or disabled. Both are turned on so that each
        // press reaches the remaining listener, three times in all.
        b->SetActive(true);
        b->SetInteractable(true);
        EXPECT_EQ(b->ListenerCount(), 1);
        Press(b);
    }
    EXPECT_EQ(others, 3);
    EXPECT_TRUE(chat->requests.isEmpty()); // the lock no longer asks for a page
}

} // namespace
