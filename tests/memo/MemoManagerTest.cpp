/*
 * Drives the memo panel as a user would and checks the rows on screen, the JSON record in the
 * settings and the lines sent to the chat. The fixture loads the memo scene, puts a recording chat
 * in place of the real one, and offers helpers for presses, typing and reading the store. Changes
 * reach the store after a short delay, so tests step the engine before reading it, unless they
 * check a pause or a quit, which save at once. The table covers how a row is committed or deleted;
 * the tests after it cover saving, damaged records and the chat lines with their cool-down.
 */
#include "memo/MemoManager.h"
#include "UiFixture.h"
#include "chat/MemoChat.h"
#include "memo/MemoDialogManager.h"
#include "memo/MemoTaskItem.h"
#include "platform/Settings.h"
#include "support/RowName.h"
#include "ui/TextField.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>

namespace {

using Memo::MemoManager;
using Memo::MemoStore;

/// The chat window as the memo lines see it: the bubbles they were given.
class FakeChat : public Host::Component, public DeepSeek::MemoChat {
public:
    void AddMessageBubbleWithScrollDistance(const QString& message, bool isUser, float distance) override {
        // Gives "text@80" for a line of the app and "text@80user" for one of the user, so a test
        // for the ending "@80" also proves that the line is not the user's.
        lines << QStringLiteral("%1@%2%3").arg(message).arg(distance).arg(isUser ? "user" : "");
    }
    QStringList lines;
};

class MemoList : public UiTest::Fixture {
public:
    using UiTest::Fixture::Ticks;
    // The table's lambdas are not members of this class and reach only what is public, hence this
    // wrapper and the public section.
    void Step(double seconds) { engine.Step(seconds); }
    void SetUp() override {
        LoadFile(QStringLiteral(MEMO_SCENE));
        manager = Find<MemoManager>("manager");
        lines = Find<Memo::MemoDialogManager>("lines");
        // Set before the first tick, so that no line can be triggered without a chat to take it.
        lines->chatWindow = &chat;
        Ticks(1);
    }
    /// The stored rows as "text" or "text✓", top to bottom.
    QStringList Stored() {
        // Reads the saved record and not the rows, so a change that still waits for its save does
        // not show. A record that does not parse gives an empty list.
        QStringList out;
        const auto doc = QJsonDocument::fromJson(engine->Settings().GetString(MemoStore::KEY).toUtf8());
        for (const auto& t : doc[QStringLiteral("tasks")].toArray())
            out << t[QStringLiteral("content")].toString() +
                       (t[QStringLiteral("isCompleted")].toBool() ? "✓" : "");
        return out;
    }
    // Searches afresh at each call, so a test that asks again after a deletion does not hold a
    // destroyed row.
    QList<MemoTaskItem*> Rows() { return engine->FindObjectsOfType<MemoTaskItem>(true); }
    // An index past the end gives null.
    MemoTaskItem* Row(int i) { return Rows().value(i); }
    // Replaces the whole text directly, without key events, so the row need not have the focus.
    void Type(MemoTaskItem* row, const QString& text) {
        Ui::TextField::OnItem(row->inputField)->SetText(text);
    }
    /// A press and release on `item`, and the frame that follows.
    void Press(QQuickItem* item) {
        Click(item);
        Ticks(1);
    }
    // A press away from the row being edited, which commits it or, if it is empty, removes it.
    void PressOutside() { Press(Find<QQuickItem>("outside")); }
    /// Return typed into the focused field, and the frame that follows.
    void PressReturn() {
        // A real key event sent to the window, so it reaches whichever field has the focus.
        QTest::keyClick(window.get(), Qt::Key_Return);
        Ticks(1);
    }
    /// 新建 pressed and released between two ticks, as a quick tap or a fast click gives it.
    void TapCreate() { Press(Find<QQuickItem>("createButton")); }
    // The wait lets the panel finish opening, so that the rows of the stored record can be used
    // afterwards.
    void Open() {
        manager->OpenPanel();
        engine.Step(0.4);
    }
    // Starts a row without pressing the button and leaves it in edit mode. A null text leaves the
    // field untouched, while "" is empty but not null and is set like any other text.
    void Create(const QString& text) {
        manager->CreateTask();
        Ticks(1);
        if (!text.isNull())
            Type(manager->EditingRow(), text);
    }
    MemoManager* manager = nullptr;
    Memo::MemoDialogManager* lines = nullptr;
    FakeChat chat;
};

// One editing story on an open panel that starts with no rows. `stored` and `rows` are compared
// separately, because a row could leave the record and stay on screen, or the reverse.
struct Edit {
    const char* name;
    std::function<void(MemoList&)> steps;
    QStringList stored;
    int rows;
};
VELMORA_ROW_PRINTS_ITS_NAME(Edit)

class MemoRows : public MemoList, public ::testing::WithParamInterface<Edit> {};

TEST_P(MemoRows, CommitAndDeleteRules) {
    Open();
    // A failed ASSERT inside the steps ends only that lambda; the checks below still run.
    GetParam().steps(*this);
    // Longer than the autosave's delay, so the last change of the steps is in the store.
    engine.Step(0.6);
    EXPECT_EQ(Stored(), GetParam().stored);
    EXPECT_EQ(int(Rows().size()), GetParam().rows);
    // Whatever the steps did, no row may be left in edit mode.
    EXPECT_EQ(manager->EditingRow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, MemoRows,
                         ::testing::Values(Edit{"NewRowWithTextPressedOutsideIsCommitted",
                                                [](MemoList& t) { t.Create("买牛奶"), t.PressOutside(); },
                                                {"买牛奶"},
                                                1},
                                           Edit{"NewRowLeftEmptyPressedOutsideIsRemoved",
                                                [](MemoList& t) { t.Create(""), t.PressOutside(); },
                                                {},
                                                0},
                                           Edit{"CloseWhileCreatingCommits",
                                                [](MemoList& t) {
                                                    // The comma finishes the left call before the right
                                                    // one starts, so the text is in the field when the
                                                    // panel closes.
                                                    t.Create("写周报"), t.manager->ClosePanel();
                                                },
                                                {"写周报"},
                                                1},
                                           Edit{"CloseWhileCreatingEmptyDeletes",
                                                [](MemoList& t) { t.Create(""), t.manager->ClosePanel(); },
                                                {},
                                                0},
                                           Edit{"CreateAgainCommitsTheFirst",
                                                [](MemoList& t) {
                                                    t.Create("一");
                                                    // Nothing is pressed in between: starting the second
                                                    // row is what commits the first.
                                                    t.Create("二");
                                                    t.PressOutside();
                                                },
                                                {"一", "二"},
                                                2},
                                           Edit{"CreateAgainDropsAnEmptyFirst",
                                                [](MemoList& t) {
                                                    t.Create("");
                                                    // The empty first row must be gone by the end,
                                                    // leaving one row and not two.
                                                    t.Create("二");
                                                    t.PressOutside();
                                                },
                                                {"二"},
                                                1},
                                           Edit{"QuickTapOnCreateMakesARowThatStaysInEditMode",
                                                [](MemoList& t) {
                                                    t.TapCreate();
                                                    // The extra ticks show that the tap which made the
                                                    // row does not also end its editing, as a press
                                                    // elsewhere would.
                                                    t.Ticks(2);
                                                    ASSERT_NE(t.manager->EditingRow(), nullptr);
                                                    EXPECT_TRUE(t.manager->EditingRow()->IsEditing());
                                                    t.Type(t.manager->EditingRow(), QStringLiteral("九"));
                                                    t.TapCreate(); // commits it and starts the next
                                                    t.Ticks(2);
                                                    ASSERT_NE(t.manager->EditingRow(), nullptr);
                                                    // The second row was never typed into, so this press
                                                    // removes it and only the first remains.
                                                    t.PressOutside();
                                                },
                                                {"九"},
                                                1},
                                           Edit{"ReturnCommitsANewRowAndTakesAnEmptyOneAway",
                                                [](MemoList& t) {
                                                    t.Create("十一");
                                                    // Ends the editing without any press of the mouse,
                                                    // so the row must leave edit mode by the key alone.
                                                    t.PressReturn();
                                                    ASSERT_EQ(t.Rows().size(), 1);
                                                    EXPECT_FALSE(t.Row(0)->IsEditing());
                                                    t.Create("");
                                                    t.PressReturn();
                                                },
                                                {"十一"},
                                                1},
                                           Edit{"PressOnTheRowsOwnFieldKeepsEditing",
                                                [](MemoList& t) {
                                                    t.Create("三");
                                                    // The counterpart of a press outside: inside the
                                                    // row's own field it must not commit.
                                                    t.Press(t.Row(0)->inputField);
                                                    EXPECT_TRUE(t.Row(0)->IsEditing());
                                                    t.PressOutside();
                                                },
                                                {"三"},
                                                1},
                                           Edit{"TickWhileCreatingCommitsAndTicks",
                                                [](MemoList& t) {
                                                    t.Create("四");
                                                    // One press has two effects here: the unfinished row
                                                    // is committed and then ticked.
                                                    t.Press(t.Row(0)->checkButton);
                                                },
                                                {"四✓"},
                                                1},
                                           Edit{"TextTypedIntoACommittedRowIsSaved",
                                                [](MemoList& t) {
                                                    t.Create("五"), t.PressOutside();
                                                    // Lets the first save pass, so the text typed next
                                                    // needs a save of its own. No press outside follows
                                                    // it.
                                                    t.Step(1);
                                                    t.Type(t.Row(0), QStringLiteral("五点下班"));
                                                },
                                                {"五点下班"},
                                                1},
                                           Edit{"ErasedRowIsDeletedOnDeselect",
                                                [](MemoList& t) {
                                                    t.Create("六"), t.PressOutside();
                                                    t.Step(1);
                                                    // A committed row has to be opened again, so that
                                                    // the press outside finds it in edit mode and
                                                    // deletes it for being empty.
                                                    t.Row(0)->EnterEditMode();
                                                    t.Type(t.Row(0), QString());
                                                    t.PressOutside();
                                                },
                                                {},
                                                0},
                                           Edit{"TickedRowIsDeletedWithItsButton",
                                                [](MemoList& t) {
                                                    t.Create("七"), t.PressOutside();
                                                    t.Press(t.Row(0)->checkButton);
                                                    // The delete button appears only for a ticked row,
                                                    // and is given a moment to do so before it is
                                                    // pressed.
                                                    t.Step(0.1);
                                                    ASSERT_TRUE(t.Row(0)->deleteButton->IsActiveSelf());
                                                    t.Press(t.Row(0)->deleteButton);
                                                },
                                                {},
                                                0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MemoList, ThreeChangesGiveOneSaveAndTheCountFollowsTheSaves) {
    // Written before the panel first opens, since opening is what loads the record.
    engine->Settings().SetString(
        MemoStore::KEY, QStringLiteral(R"({"version":1,"tasks":[{"content":"旧","isCompleted":true}]})"));
    EXPECT_EQ(manager->GetCompletedTaskCount(), 0); // not opened yet in this run
    Open();
    EXPECT_EQ(manager->GetCompletedTaskCount(), 1);
    Create("新");
    PressOutside();
    // The loaded row is at 0 and the new one at 1. These presses tick the new row and untick the
    // old one, so the count is 1 both before and after the save.
    Press(Row(1)->checkButton);
    Press(Row(0)->checkButton);
    EXPECT_EQ(manager->GetCompletedTaskCount(), 1); // a tick counts from its save
    int saves = 0;
    QString last = engine->Settings().GetString(MemoStore::KEY);
    // Looks at the record after each tick and counts how often its text changes. Three separate
    // saves would show as three changes; a save that wrote the same text again would not be seen.
    for (int i = 0; i < 60; ++i) {
        Ticks(1);
        if (engine->Settings().GetString(MemoStore::KEY) != last)
            ++saves, last = engine->Settings().GetString(MemoStore::KEY);
    }
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(Stored(), QStringList({"旧", "新✓"}));
    EXPECT_EQ(manager->GetCompletedTaskCount(), 1);
}

TEST_F(MemoList, PendingChangeIsSavedAtQuitAndNothingSavesBeforeTheFirstLoad) {
    // With nothing loaded yet, a save would put an empty list over the user's record, so neither
    // pause nor quit may write one.
    manager->OnApplicationPause(true);
    manager->OnApplicationQuit();
    EXPECT_FALSE(engine->Settings().HasKey(MemoStore::KEY));
    Open();
    Create("八");
    PressOutside();
    Press(Row(0)->checkButton);
    engine->Quit(); // within the autosave's delay
    EXPECT_EQ(Stored(), QStringList({"八✓"}));
}

TEST_F(MemoList, ARowStillBeingWrittenIsKeptAtPauseAndQuit) {
    Open();
    // The row stays in edit mode, so the text is so far only in its field.
    Create("十二");
    manager->OnApplicationPause(true); // no press elsewhere first
    EXPECT_EQ(Stored(), QStringList({"十二"}));
    Create("");
    manager->OnApplicationPause(true); // an empty one stays open for the user
    ASSERT_NE(manager->EditingRow(), nullptr);
    // The row that survived the pause is still usable, and quitting commits it behind the earlier
    // one.
    Type(manager->EditingRow(), QStringLiteral("十三"));
    engine->Quit();
    EXPECT_EQ(Stored(), QStringList({"十二", "十三"}));
}

TEST_F(MemoList, LongRowWithMarkupIsStoredAsTypedAndComesBack) {
    // Tags, a character outside the basic plane, which takes two QChars, and 10000 more
    // characters: cutting, escaping or reading as markup would each break the comparison.
    const QString text = QStringLiteral("<b>不是粗体</b>😀") + QString(10000, QChar(u'长'));
    Open();
    Create(text);
    PressOutside();
    engine.Step(0.6);
    EXPECT_EQ(Stored(), QStringList({text}));
    manager->ClosePanel();
    engine.Step(0.5);
    Open(); // rebuilt from the store
    ASSERT_EQ(Rows().size(), 1);
    EXPECT_EQ(Ui::TextField::OnItem(Row(0)->inputField)->Text(), text);
}

TEST_F(MemoList, UnreadableRecordIsSetAsideBeforeTheNextSave) {
    // Cut off in the middle of a string, so it does not parse.
    const QString damaged = QStringLiteral(R"({"version":1,"tasks":[{"content":"半)");
    engine->Settings().SetString(MemoStore::KEY, damaged);
    Open();
    Create("新的");
    PressOutside();
    engine.Step(0.6);
    const QStringList aside = engine->Settings().AllKeys().filter(QStringLiteral("_MemoData.unreadable-"));
    // One copy with the damaged text unchanged, while the main key below holds only the new list.
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(engine->Settings().GetString(aside[0]), damaged);
    EXPECT_EQ(Stored(), QStringList({"新的"}));
}

TEST_F(MemoList, StrikeLineTakesTheManagersWidths) {
    Open();
    Create("一");
    PressOutside();
    Press(Row(0)->checkButton);
    EXPECT_EQ(Row(0)->strikeLineImage->width(), 100);
    EXPECT_TRUE(Row(0)->strikeLineImage->isVisible());
    Type(Row(0), QString(20, QChar(u'字')));
    // The text changed after the tick, so completing the row again makes the line fit it: 100 wide
    // for one character, 800 for twenty.
    Row(0)->SetCompleted(true);
    EXPECT_EQ(Row(0)->strikeLineImage->width(), 800);
    // A completed row's text is faded to about a fifth of full opacity.
    EXPECT_NEAR(Ui::TextField::OnItem(Row(0)->inputField)->textColor.alphaF(), 0.21, 0.01);
}

TEST_F(MemoList, CommittingANewRowShowsOneRewriteLineWithItsCoolDown) {
    engine.Step(3); // no line in the app's first seconds
    Open();
    engine.Step(0.6); // the poll has found the rows by now
    Create("一");
    // The poll must find the new row before it is committed, or nobody hears the commit and no
    // line is shown.
    engine.Step(0.6);
    PressOutside();
    engine.Step(0.2);
    ASSERT_EQ(chat.lines.size(), 1);
    // The part before the first "@" is the text, which must be one of the configured lines.
    EXPECT_TRUE(lines->rewriteTaskDialogs.contains(chat.lines[0].section(u'@', 0, 0)));
    EXPECT_TRUE(chat.lines[0].endsWith(QStringLiteral("@80")));
    Create("二");
    engine.Step(0.6);
    // Only about a second has passed since the first line, so this commit gives none.
    PressOutside(); // within 3 s of the last line of its kind
    engine.Step(0.2);
    EXPECT_EQ(chat.lines.size(), 1);
    lines->TriggerOpenPanelDialog(); // another kind has its own cool-down
    engine.Step(0.2);
    EXPECT_EQ(chat.lines.size(), 2);
    // The second kind is now cooling down as well, so the count stays at 2.
    lines->TriggerOpenPanelDialog();
    engine.Step(0.2);
    EXPECT_EQ(chat.lines.size(), 2);
}

TEST_F(MemoList, FirstSecondsShowNoLineAndEmptyLinesAreNotAdded) {
    lines->TriggerOpenPanelDialog();
    engine.Step(0.2);
    EXPECT_TRUE(chat.lines.isEmpty());
    lines->AddRewriteTaskDialog(QString());
    // The scene's own three lines remain, and the empty one is refused.
    EXPECT_EQ(lines->rewriteTaskDialogs.size(), 3);
}

TEST_F(MemoList, RowMadeWhereADestroyedOneStoodIsStillSubscribed) {
    engine.Step(3);
    Open();
    // Addresses are kept as numbers, so they can be compared after the rows are gone. A
    // subscription remembered by address alone would take a new row at an old address for one it
    // already knows.
    QSet<quintptr> addresses;
    bool reused = false;
    constexpr int tries = 12;
    // Ends at the first reused address or after twelve tries. Either way the last row is still in
    // edit mode when the loop is left.
    for (int i = 0; i < tries && !reused; ++i) {
        Create(QString());
        engine.Step(0.6); // the poll subscribes it
        auto* row = manager->EditingRow();
        reused = addresses.contains(quintptr(row));
        addresses.insert(quintptr(row));
        // The last row stays, so that there is one to type into even where no address is
        // ever reused (the address sanitizer never reuses one).
        if (!reused && i < tries - 1) {
            PressOutside(); // empty: destroyed
            engine.Step(0.1);
        }
    }
    // The first text typed in this test. The rows before it were removed empty and gave no line,
    // so exactly one is expected.
    Type(manager->EditingRow(), QStringLiteral("同一个地址"));
    PressOutside();
    engine.Step(0.2);
    EXPECT_EQ(chat.lines.size(), 1); // whether or not an address came back, the new row has its line
}

TEST(MemoLinePicks, SameSeedPicksTheSameLine) {
    QStringList picks;
    for (int run = 0; run < 2; ++run) {
        TestSupport::TestEngine engine;
        auto* scene = new Host::SceneObject;
        auto* lines = new Memo::MemoDialogManager(scene);
        FakeChat chat;
        lines->chatWindow = &chat;
        engine->Adopt(scene);
        // Passes the app's first seconds, in which no line is shown.
        engine.Step(3.1);
        for (int i = 0; i < 4; ++i) {
            lines->TriggerRewriteTaskDialog();
            // Longer than the three-second cool-down, so each of the four triggers shows its line.
            engine.Step(3.2);
        }
        picks << chat.lines.join(u'|');
        // The scene goes first, because its lines component points at the chat, which ends with
        // this pass of the loop.
        engine->Destroy(scene);
    }
    EXPECT_EQ(picks[0], picks[1]);
    // Four lines have three separators between them. Without this check, two runs that showed
    // nothing would also count as equal.
    EXPECT_EQ(picks[0].count(u'|'), 3);
}

} // namespace
