/*
 * Feeds the answer book player messages, shown replies and song changes, then checks the bubbles,
 * the reply switch, the history and the stored settings. Time moves only by `Step` and frame
 * ticks, so a delay can be tested just before and just after it ends. A second `Boot` in a test is
 * a restart on the same data folder, after `Kill` for an end without hooks or `Quit` for a normal
 * one. Where chance matters, `ScriptedDraws` supplies the numbers; it is handed over after `Boot`,
 * because each boot makes a new book.
 */
#include "answerbook/AnswerBookFixture.h"
#include "answerbook/ScriptedDraws.h"
#include "music/MusicPlayer.h"
#include "platform/Log.h"
#include "unlocks/KeywordUnlockManager.h"
#include <QFile>

using namespace Backpack;
using TestSupport::FakeChat;
using TestSupport::ScriptedDraws;

namespace {

class AnswerBook : public TestSupport::AnswerBookFixture {};

// The title has to equal that of the book's first song row, whose lines the knight's test expects.
const QString KNIGHT = QStringLiteral("不存在的骑士");

} // namespace

TEST_F(AnswerBook, AKeywordLineComesATenthOfASecondLaterAndSwitchesRepliesOffOnce) {
    Boot();
    Send(QStringLiteral("早安"));
    Step(0.05);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    Step(0.06);
    ASSERT_EQ(chat->bubbles.size(), 1);
    EXPECT_FALSE(chat->bubbles[0].user);
    EXPECT_EQ(chat->bubbles[0].scroll, 80);
    EXPECT_FALSE(chat->bubbles[0].quiet);
    EXPECT_FALSE(chat->aiOn);
    Step(1);
    Send(QStringLiteral("为什么")); // a second line while off does not lengthen the switch-off
    // This step ends at 2.96 s and the next at 3.16 s. The first line came by 0.11 s, so its 3 s
    // run out between the two; a switch-off restarted by the second line would last beyond 4.2 s.
    Step(1.85);
    EXPECT_EQ(chat->bubbles.size(), 2);
    EXPECT_FALSE(chat->aiOn);
    Step(0.2);
    EXPECT_TRUE(chat->aiOn); // 3 s after the first line
    EXPECT_FALSE(book->IsAiDisabled());

    Send(QStringLiteral("   ")); // not empty: recorded, and matched like any text
    Send(QString(10000, QChar(u'啊')));
    Step(0.2);
    // Neither text holds a keyword, so no line is added, yet both count among the four player
    // messages below.
    EXPECT_EQ(chat->bubbles.size(), 2);
    EXPECT_EQ(book->GetPlayerMessages().size(), 4);
}

TEST_F(AnswerBook, AnswerBookOnlyModeRemovesTheThinkingBubbleAndKeepsRepliesOff) {
    Boot({}, [this](AnswerBookManager& b) {
        // `configure` runs when the chat exists but the book has not woken, so the wake finds a
        // live bubble to remove.
        chat->liveBubble = true;
        b.setProperty("completelyDisableAi", true);
    });
    EXPECT_FALSE(chat->liveBubble);
    EXPECT_FALSE(chat->aiOn);
    Send(QStringLiteral("早安"));
    // Five seconds outlast the 3 s switch-off of a keyword line, whose end must not turn replies
    // on in this mode.
    Step(5);
    EXPECT_FALSE(chat->aiOn);
    book->ToggleCompletelyDisableAi(false);
    EXPECT_TRUE(chat->aiOn);
}

TEST_F(AnswerBook, MessagesOpenSessionsThatTheirLinesAndRepliesJoin) {
    Boot();
    const QString pairAtTheCut =
        QString(19, QChar(u'字')) + QString::fromUtf16(u"\U0001F600") + QStringLiteral("abcd");
    Send(pairAtTheCut); // 25 units, a surrogate pair over the 20th
    Send(QStringLiteral("早安"));
    Step(0.2);
    Reply(QStringLiteral("早上好，今天也加油。"));
    book->OnSongChanged(0, 2, KNIGHT);
    Step(0.2);

    const auto& sessions = book->GetAllSessions();
    ASSERT_EQ(sessions.size(), 2);
    // A cut at 20 units would leave half of the surrogate pair, so the title keeps 19 characters
    // before the dots.
    EXPECT_EQ(sessions[0].title, QString(19, QChar(u'字')) + QStringLiteral("..."));
    EXPECT_EQ(sessions[1].title, QStringLiteral("早安"));
    EXPECT_EQ(sessions[1].bubbleCount, 3); // the message, the keyword line and the reply
    const auto records = book->History().records;
    // Two messages, the keyword line, the reply and the song line. The song line belongs to no
    // session, so it neither raises `bubbleCount` nor moves `endTime`.
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[2].type, BubbleType::KeywordResponse);
    EXPECT_EQ(records[2].triggerKeyword, QStringLiteral("早上好")); // the row's first keyword
    EXPECT_EQ(records[2].sessionId, sessions[1].sessionId);
    EXPECT_EQ(records[3].type, BubbleType::AiResponse);
    EXPECT_EQ(sessions[1].endTime, records[3].timestamp);
    EXPECT_EQ(records[4].type, BubbleType::SongChat);
    EXPECT_EQ(records[4].songName, KNIGHT);
    EXPECT_TRUE(records[4].sessionId.isEmpty());
    EXPECT_EQ(records[0].messageLength, 25);
    EXPECT_EQ(book->GetBubblesByType(QStringLiteral("SongChat")).size(), 1);
    // Kinds are found by their full name; the beginning of one finds nothing.
    EXPECT_TRUE(book->GetBubblesByType(QStringLiteral("Song")).isEmpty());
}

TEST_F(AnswerBook, TheHistoryKeepsItsNewestThousandRecordsAndTwoHundredSessions) {
    // No step follows the boot, so no delayed line joins the records and the counts come from the
    // messages alone.
    Boot({}, [](AnswerBookManager& b) { b.setProperty("enableAutoSave", false); });
    for (int i = 0; i < 201; ++i)
        Send(QStringLiteral("消息%1").arg(i));
    // The 201st message opens the 201st session, which pushes out the oldest, 消息0.
    EXPECT_EQ(book->GetSessionCount(), 200);
    EXPECT_EQ(book->GetAllSessions().first().title, QStringLiteral("消息1"));
    for (int i = 201; i < 1001; ++i)
        Send(QStringLiteral("消息%1").arg(i));
    EXPECT_EQ(book->GetBubbleHistoryCount(), 1000);
    EXPECT_EQ(book->History().records.first().bubbleText, QStringLiteral("消息1"));
    EXPECT_EQ(book->History().totalBubbleCount, 1001); // trimming never lowers the count
    // Serializing sets the total to the number of records kept, so 1001 becomes 1000.
    book->SerializeBubbleHistory();
    EXPECT_EQ(book->History().totalBubbleCount, 1000);
}

TEST_F(AnswerBook, ARestartReplaysBothSidesInRecordOrderInBatchesWithOnePop) {
    Boot();
    Send(QStringLiteral("早安"));
    Reply(QStringLiteral("早上好呀")); // came while the keyword line was awaited
    Step(0.2);
    for (int i = 0; i < 30; ++i)
        Send(QStringLiteral("第%1句").arg(i));
    Kill(); // every record was saved as it came

    Boot();
    EXPECT_TRUE(RestoredFlag());
    Send(QStringLiteral("新的一句")); // before the replay: recorded, not replayed
    // Together with the next step this brackets the start of the replay at about half a second.
    Step(0.45);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    Step(0.05);
    ASSERT_EQ(chat->bubbles.size(), 20); // the first batch
    EXPECT_EQ(chat->bubbles[0].text, QStringLiteral("早安"));
    EXPECT_EQ(chat->bubbles[0].scroll, 40);
    EXPECT_EQ(chat->bubbles[1].text, QStringLiteral("早上好呀"));
    EXPECT_FALSE(chat->bubbles[1].user);
    EXPECT_EQ(chat->bubbles[1].scroll, 80);
    // The keyword line comes third because it was recorded after the reply that arrived during its
    // delay.
    EXPECT_FALSE(chat->bubbles[2].user);
    EXPECT_EQ(chat->bubbles[2].scroll, 80);
    Step(0.2);
    // 早安, the reply, the keyword line and 30 sentences make 33, so 13 follow the first 20. The
    // sentence sent after the restart adds no bubble.
    ASSERT_EQ(chat->bubbles.size(), 33);
    EXPECT_EQ(chat->bubbles.last().text, QStringLiteral("第29句"));
    for (const auto& b : chat->bubbles)
        EXPECT_TRUE(b.quiet); // the pop plays once for the whole replay, not per bubble
    EXPECT_EQ(chat->scrolledToNewest, 0);
    Step(0.3);
    EXPECT_EQ(chat->scrolledToNewest, 1); // after the bubbles' own glides
}

TEST_F(AnswerBook, TheRestoredFlagIsStoredOnlyWithSomethingToReplay) {
    Boot();
    EXPECT_FALSE(RestoredFlag()); // a first start: the chat shows its own history
    // Set by hand while the history is empty, so the next start finds a flag with nothing behind
    // it.
    Settings().SetInt(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED, 1);
    Quit();
    Boot();
    EXPECT_FALSE(RestoredFlag()); // a stale flag is deleted
    Send(QStringLiteral("你好"));
    Quit();
    Boot();
    EXPECT_TRUE(RestoredFlag());
    Kill();

    // The stored history still holds 你好 here, so it is the switch that prevents the replay, not a
    // lack of records.
    Boot({}, [](AnswerBookManager& b) { b.setProperty("enableBubbleHistory", false); });
    EXPECT_FALSE(RestoredFlag());
    Step(1);
    EXPECT_TRUE(chat->bubbles.isEmpty());
}

TEST_F(AnswerBook, AClearedChatWipesEverythingAndTheChatShowsItsOwnHistory) {
    Boot();
    Send(QStringLiteral("早安"));
    Step(0.2);
    // Only the flag is set and `Cleared` is not raised, so the wipe is left to the next start.
    Settings().SetInt(DeepSeek::ChatKeys::CHAT_WAS_CLEARED, 1);
    Quit();
    Boot();
    EXPECT_FALSE(RestoredFlag());
    EXPECT_FALSE(Settings().HasKey(DeepSeek::ChatKeys::CHAT_WAS_CLEARED));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("AnswerBookData_V3")));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("AnswerBook_KeywordConfigs")));
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_EQ(book->GetBubbleHistoryCount(), 0);
    Step(1);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    // Shows that the wipe happens once: with the flag gone, new records survive the next start.
    Send(QStringLiteral("清空以后"));
    Quit();
    Boot();
    EXPECT_TRUE(RestoredFlag()); // the following start replays again
}

// A clear in a run with the answer book wipes at once: what is said after it is kept, and
// every later start replays it, not only the first.
TEST_F(AnswerBook, AClearInThisRunWipesAtOnceAndWhatIsSaidAfterComesBackAtEveryStart) {
    Boot();
    Send(QStringLiteral("早安"));
    Step(1);
    Settings().SetInt(DeepSeek::ChatKeys::CHAT_WAS_CLEARED, 1); // as the chat window's clear does
    DeepSeek::AnswerBookChat::Cleared().Raise();
    EXPECT_EQ(book->GetBubbleHistoryCount(), 0);
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("AnswerBookData_V3")));
    // The flag must go together with the data. If it stayed, the next start would take it for a
    // clear still to be done and wipe what was said since.
    EXPECT_FALSE(Settings().HasKey(DeepSeek::ChatKeys::CHAT_WAS_CLEARED));
    Send(QStringLiteral("清空后马上说的话"));
    Reply(QStringLiteral("好的，我在听。"));
    // `Kill` runs no hooks, so only what was saved as it came can return.
    Kill();
    Boot();
    EXPECT_TRUE(RestoredFlag());
    Step(1);
    EXPECT_EQ(chat->Texts(),
              (QStringList{QStringLiteral("清空后马上说的话"), QStringLiteral("好的，我在听。")}));
    Send(QStringLiteral("第二次启动后的话"));
    Kill();
    Boot();
    Step(1);
    EXPECT_EQ(chat->Texts(),
              (QStringList{QStringLiteral("清空后马上说的话"), QStringLiteral("好的，我在听。"),
                           QStringLiteral("第二次启动后的话")}));
}

TEST_F(AnswerBook, ClearAndResetWritesNothingBackWhenItGoes) {
    Boot();
    Send(QStringLiteral("你好"));
    book->ClearAndReset();
    EXPECT_FALSE(QFile::exists(File()));
    (*engine)->Destroy(book->Owner());
    (*engine)->Quit();
    // Checked again after the book's destruction and the quit, when a late save could bring the
    // file back.
    EXPECT_FALSE(QFile::exists(File()));
    EXPECT_FALSE(Settings().HasKey(QStringLiteral("AnswerBookData_V3")));
}

TEST_F(AnswerBook, TheKnightGetsItsOwnLinesAndSwitchesRepliesOff) {
    ScriptedDraws draws{0};
    Boot();
    book->SetDraws(&draws);
    // Raised through the player's event instead of a direct call, so the book's subscription is
    // tested too.
    MusicPlayer::OnSongChangedEvent().Raise(1, 2, KNIGHT);
    Step(0.2);
    ASSERT_EQ(chat->Texts(), QStringList{book->songChatConfigs[0].chatResponses[0]}); // the first line too
    // One draw over the row's five lines and none for chance: the knight's line is certain, and
    // only its choice is random.
    EXPECT_EQ(draws.ranges, (std::vector<qint64>{5}));
    EXPECT_FALSE(chat->aiOn);
    Step(3);
    EXPECT_TRUE(chat->aiOn);
}

TEST_F(AnswerBook, GeneralLinesComeByChanceAndRestForFiveSeconds) {
    ScriptedDraws draws;
    Boot();
    book->SetDraws(&draws);
    // Longer than the five-second rest, so that only the draw decides about the next line.
    Step(6);
    draws.values = {31}; // 0.31 > 0.3: no line
    book->OnSongChanged(0, 1, QStringLiteral("晨光"));
    draws.values = {30, 2}; // 0.30 ≤ 0.3: a line
    // Called right after the refused change, which shows that a refusal starts no rest.
    book->OnSongChanged(1, 2, QStringLiteral("晨光"));
    Step(0.2);
    ASSERT_EQ(chat->bubbles.size(), 1);
    EXPECT_TRUE(chat->aiOn); // general lines leave the replies on
    // Both draws would allow a line, so only the rest can hold back the next call. It comes 4.7 s
    // after the last line was granted, and the one after it 5.3 s.
    draws.values = {0, 0};
    Step(4.5);
    book->OnSongChanged(2, 3, QStringLiteral("晨光")); // inside the cool-down
    Step(0.6);
    book->OnSongChanged(3, 0, QStringLiteral("晨光"));
    Step(0.2);
    EXPECT_EQ(chat->bubbles.size(), 2);
    const auto records = book->History().records;
    ASSERT_EQ(records.size(), 2);
    // The record's kind comes from the trigger, though the text is also a line of the knight.
    EXPECT_EQ(records[0].type, BubbleType::GeneralChat);
    EXPECT_TRUE(records[0].songName.isEmpty());
}

TEST_F(AnswerBook, SongRowsWithoutEnoughLinesSayNothingAndNoGeneralLineFollows) {
    ScriptedDraws draws{0};
    Boot({}, [&](AnswerBookManager& b) {
        b.songChatConfigs = {
            SongChatConfig{QStringLiteral("A"), {QStringLiteral("a1"), QStringLiteral("a2")}, false, false},
            SongChatConfig{QStringLiteral("B"), {QStringLiteral("b1")}, true, false},
            SongChatConfig{QStringLiteral("C"), {}, true, true}};
    });
    book->SetDraws(&draws);
    Step(6);
    book->OnSongChanged(0, 1, QStringLiteral("A"));
    book->OnSongChanged(1, 2, QStringLiteral("B"));
    book->OnSongChanged(2, 3, QStringLiteral("C"));
    Step(0.2);
    EXPECT_EQ(chat->Texts(), QStringList{QStringLiteral("a2")}); // never a row's first line
    // A single draw in all: B and C neither choose a line nor fall through to the chance draw of
    // the general lines.
    EXPECT_EQ(draws.ranges, (std::vector<qint64>{1}));           // Next(1, 2)
}

TEST_F(AnswerBook, TheMusicPlayersStartUpLoadsGetNoLine) {
    // The book is awake, but no frame has run, which is the state in which start-up loads arrive.
    Boot({}, {}, false);
    book->OnSongChanged(2, 2, KNIGHT); // raised by a start, before the first frame
    engine->Ticks(1);
    Step(0.5);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    EXPECT_TRUE(chat->aiOn);
    // The same title now gets its line, so the earlier silence came from the timing and not from
    // the song.
    book->OnSongChanged(2, 3, KNIGHT);
    Step(0.2);
    EXPECT_EQ(chat->bubbles.size(), 1);
}

TEST_F(AnswerBook, OneIdleLineComesAfterHalfAnHourOfSilenceOncePerDay) {
    Boot(QDateTime(QDate(2026, 2, 14), QTime(10, 0)));
    EXPECT_EQ(Settings().GetString(QStringLiteral("ProactiveLastDate")), QStringLiteral("2026-02-14"));
    EXPECT_EQ(book->RemainingDialogsToday().size(), 15);
    // Five seconds short of the 1800 s of silence; the next step ends at 1815 s.
    Step(1795);
    EXPECT_TRUE(chat->bubbles.isEmpty());
    Step(20);
    ASSERT_EQ(chat->bubbles.size(), 1);
    EXPECT_EQ(chat->bubbles[0].scroll, 100);
    EXPECT_TRUE(chat->aiOn);
    EXPECT_EQ(book->History().records.last().type, BubbleType::ProactiveDialog);
    Step(3600);
    EXPECT_EQ(chat->bubbles.size(), 1);
    Kill();

    // The day's line must stay used up across a restart, though 4000 s of silence would be enough
    // for another.
    Boot(QDateTime(QDate(2026, 2, 14), QTime(15, 0))); // a second start on the same day
    Step(4000);
    // The replay may show the earlier line again, so the record count below is what proves that no
    // new one came.
    EXPECT_TRUE(chat->bubbles.size() <= 1); // only the replayed history
    EXPECT_EQ(book->GetBubblesByType(BubbleType::ProactiveDialog).size(), 1);
}

TEST_F(AnswerBook, AMessageRestartsTheIdleClock) {
    Boot(QDateTime(QDate(2026, 2, 15), QTime(10, 0)));
    Step(1000);
    Send(QStringLiteral("在吗"));
    // The clock stands at 2795 s, well past 1800, but only 1795 s after the message; the next step
    // makes that 1815 s.
    Step(1795);
    EXPECT_TRUE(book->GetBubblesByType(BubbleType::ProactiveDialog).isEmpty());
    Step(20);
    EXPECT_EQ(book->GetBubblesByType(BubbleType::ProactiveDialog).size(), 1);
}

TEST_F(AnswerBook, TheExportHoldsTheSettingsAndTheHistory) {
    Boot();
    // With an empty history the export writes no file.
    book->ExportBubbleHistoryToFile();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("bubble_history_export.json"))));
    Send(QStringLiteral("你好"));
    book->ExportBubbleHistoryToFile();
    QFile file(Path(QStringLiteral("bubble_history_export.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\"magicNumber\": \"ANSWER_BOOK_V3\""));
    // The text is stored as plain UTF-8, not as escape sequences.
    EXPECT_TRUE(text.contains("你好"));
    EXPECT_TRUE(text.contains("\"proactiveDialogConfigsJson\""));
}

namespace {
// Kept outside the test because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList logged;
void Keep(QtMsgType, const QMessageLogContext&, const QString& text) {
    logged << text;
}
} // namespace

TEST_F(AnswerBook, AnUnlockLineOnlyLooksForTheKeywordUnlocksAndLogs) {
    Platform::Log::SetVerbose(true);
    logged.clear();
    const auto previous = qInstallMessageHandler(Keep);
    Boot();
    // No `KeywordUnlockManager` is in the scene yet, so this message gives the failure line; the
    // same text after the manager joins gives the attempt line.
    Send(QStringLiteral("好开心"));
    Step(0.2);
    (*engine)->Adopt(new Backpack::KeywordUnlockManager(new Host::SceneObject(scene.get())));
    Send(QStringLiteral("好开心"));
    Step(0.2);
    // The handler and the verbose switch are global, so both are put back before the expectations.
    qInstallMessageHandler(previous);
    Platform::Log::SetVerbose(false);
    // `contains` on the list compares whole entries, so prefix, spacing and item name must match
    // exactly.
    EXPECT_TRUE(logged.contains(
        QStringLiteral("[AnswerBookManager] 未找到 KeywordUnlockManager，物品 颜表情头 解锁失败")));
    EXPECT_TRUE(logged.contains(QStringLiteral("[AnswerBookManager] 尝试解锁物品: 颜表情头")));
}
