/*
 * Checks that chat records reach the disk in order and outlast restarts, damaged files and failing
 * disks. Every test works in its own temporary folder, and a restart builds a new engine on that
 * folder, so what is read back afterwards comes from the files alone. Saves go through a queue or
 * straight to the writer, and land first in a journal that the next start folds into the snapshot.
 * Writes finish in the background, so tests wait for them before they look at the files. Faults
 * are injected through a plan that lasts as long as its block.
 */
#include "chat/ChatDataManager.h"
#include "platform/FaultPlan.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

// Holds the folder, the engine and the current store. The folder is declared before the engine, so
// it is destroyed after it and is still there for whatever the engine writes while shutting down.
class HistoryStore : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    // The old engine is destroyed before the new one is built; otherwise two of them would work on
    // the same files for a moment. The store is fetched again because the old pointer belongs to
    // the previous run.
    void Restart() {
        engine.reset();
        engine =
            std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir.path());
        store = ChatDataManager::Instance();
    }
    QString FilePath() const { return dir.filePath(QStringLiteral("Velmora/chat_history.json")); }
    /// What the snapshot and its journal hold, once the writes handed over have landed.
    QByteArray File() const {
        store->WaitForWrites();
        return Platform::Files::Read(FilePath()).value_or(QByteArray()) +
               Platform::Files::Read(FilePath() + QStringLiteral(".journal")).value_or(QByteArray());
    }
    QStringList Texts() const {
        QStringList out;
        for (const auto& r : store->GetChatHistory())
            out << r.message;
        return out;
    }

    // Leaves four records in the snapshot and none in the journal. Odd numbers are from the AI,
    // even ones from the user. An ASSERT in a helper leaves the helper only, so the calling test
    // goes on after a failure here.
    void StoreFour() {
        for (int i = 1; i <= 4; ++i)
            store->SaveMessageImmediately(QStringLiteral("旧%1").arg(i), i % 2 == 0);
        ASSERT_TRUE(store->WaitForWrites());
        Restart(); // the journal is folded into the snapshot at start
        ASSERT_TRUE(store->WaitForWrites());
    }
    // Copies of files that couldn't be understood, kept beside the originals' place under a name
    // with a suffix.
    QStringList Asides() const {
        return QDir(dir.filePath(QStringLiteral("Velmora")))
            .entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
    }
    // Taking the notices also empties them, so a second call returns just what was reported since
    // the first.
    QStringList Told() { return (*engine)->SaveStatus()->TakeNotices(); }

    QTemporaryDir dir;
    std::unique_ptr<TestSupport::TestEngine> engine;
    ChatDataManager* store = nullptr;
};

TEST_F(HistoryStore, QueuedRecordsAreWrittenInBatches) {
    for (int i = 0; i < 4; ++i)
        store->SaveMessage(QStringLiteral("第%1条").arg(i), true);
    // Four records stay in the queue. File() waits for writes first, so an empty result means
    // nothing was handed over, not that a write is late.
    EXPECT_TRUE(File().isEmpty());
    store->SaveMessage(QStringLiteral("第4条"), true); // the fifth writes at once
    EXPECT_EQ(Texts().size(), 5);
    EXPECT_TRUE(File().contains("第4条"));
    store->SaveMessage(QStringLiteral("第5条"), true);
    // A lone record is far from a full batch, so it is the time passed that gets it written.
    engine->Step(0.6);
    EXPECT_EQ(store->QueuedCount(), 0);
    EXPECT_TRUE(File().contains("第5条"));
}

TEST_F(HistoryStore, FileKeepsScreenOrderAndSurvivesARestart) {
    store->SaveMessage(QStringLiteral("你好"), true);
    // The line before is still queued when this one is saved at once. The queued one has to go
    // first, or the file would show the answer above the question.
    store->SaveMessageImmediately(QStringLiteral("你好呀"), false);
    const QByteArray bytes = File();
    // The UTF-8 byte order mark. File() puts the snapshot before the journal, so this looks at the
    // snapshot's first bytes.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\"version\": 2"));
    EXPECT_FALSE(bytes.contains("timestamp"));
    Restart();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("你好"), QStringLiteral("你好呀")}));
    // The role isn't passed in; it follows from the flag that says the message isn't the user's.
    EXPECT_EQ(store->GetChatHistory().at(1).role, QStringLiteral("assistant"));
}

TEST_F(HistoryStore, ReadsFilesWithoutMarkOrSource) {
    // The file is written by hand, so its folder has to exist first. The running store hasn't seen
    // it; the restart below loads it.
    QDir().mkpath(dir.filePath(QStringLiteral("Velmora")));
    Platform::Files::WriteAtomic(
        FilePath(),
        R"({"version":2,"messages":[{"message":"旧","isUser":true,"role":"user","bubbleType":0}]})");
    Restart();
    ASSERT_EQ(Texts(), QStringList({QStringLiteral("旧")}));
    EXPECT_TRUE(store->GetChatHistory().at(0).sourceSystem.isEmpty());
}

TEST_F(HistoryStore, UnreadableHistoryIsSetAsideBeforeAnythingIsWritten) {
    // Two kinds of damage: text that isn't valid JSON, and valid JSON without the list of
    // messages. The second must not pass for an empty history.
    for (const QByteArray& bad : {QByteArray("{\"messages\": [tru"), QByteArray("{\"version\":2}")}) {
        // Removes what the previous round left, so that exactly one file set aside can be expected
        // each time.
        QDir(dir.filePath(QStringLiteral("Velmora"))).removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("Velmora")));
        Platform::Files::WriteAtomic(FilePath(), bad);
        Restart();
        EXPECT_TRUE(Texts().isEmpty());
        store->SaveMessageImmediately(QStringLiteral("新的"), false);
        ASSERT_TRUE(File().contains("新的"));
        const QStringList aside =
            QDir(dir.filePath(QStringLiteral("Velmora")))
                .entryList({QStringLiteral("chat_history.json.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << bad.constData();
        // The copy holds the same bytes as the damaged file, so nothing of it is lost when a new
        // history is started.
        EXPECT_EQ(Platform::Files::Read(dir.filePath(QStringLiteral("Velmora/")) + aside[0]), bad);
    }
}

const QString STORE = QStringLiteral("聊天记录");
using Platform::FileOp;
using Problem = Platform::SaveStatus::Problem;

// A file that can't be read may still be whole. The store therefore starts empty but refuses to
// write, clear or restore for that run, since any of these would replace records it never saw.
TEST_F(HistoryStore, AReadErrorAtStartNeverBecomesAShorterHistory) {
    StoreFour();
    const QByteArray before = *Platform::Files::Read(FilePath());
    {
        Platform::FaultPlan plan;
        // The fault is limited to reads of the history file. It ends with the block, so the
        // restart further down reads normally.
        plan.Fail(FileOp::Read, 1, EIO, 2, QStringLiteral("chat_history.json"));
        TestSupport::LogCapture log;
        Restart();
        EXPECT_TRUE(log.Has(QStringLiteral("加载聊天历史时发生错误: ")));
        EXPECT_TRUE(Texts().isEmpty());
        store->SaveMessage(QStringLiteral("你好"), true);
        store->SaveMessageImmediately(QStringLiteral("新回复"), false);
        store->SaveMessage(QStringLiteral("还在吗"), true);
        // Gives the record still in the queue time to be tried as well, so both ways of saving
        // meet the refusal.
        engine->Step(0.6);
        EXPECT_FALSE(store->WaitForWrites());
        // One notice for the whole run, although several saves were refused.
        EXPECT_EQ(Told(), QStringList{Platform::SaveStatus::FailingLine(STORE, Problem::ReadError)});
        store->ClearHistory(); // leaves the files it never read
        EXPECT_FALSE(store->RestoreFromBackup());
        // One log line for each refused action: the immediate save, the queued save, the clear and
        // the restore, all giving the same reason.
        for (const char* line : {"立即保存消息时发生错误: ", "保存消息队列时发生错误: ",
                                 "清除历史记录时发生错误: ", "从备份恢复聊天数据时发生错误: "})
            EXPECT_TRUE(log.Has(QString::fromUtf8(line) + ChatHistoryFile::UNTOUCHABLE)) << line;
    }
    EXPECT_EQ(*Platform::Files::Read(FilePath()), before);
    // A read error says nothing about the content, so the file isn't set aside as damaged.
    EXPECT_TRUE(Asides().isEmpty());
    Restart();
    EXPECT_EQ(Texts().size(), 4);
}

TEST_F(HistoryStore, ABackupAfterAReadErrorLeavesTheLastGoodBackupAlone) {
    StoreFour();
    ASSERT_TRUE(store->BackupData());
    const QString backup = dir.filePath(QStringLiteral("Velmora/chat_history_backup.json"));
    const QByteArray good = *Platform::Files::Read(backup);
    {
        Platform::FaultPlan plan;
        plan.Fail(FileOp::Read, 1, EIO, 2, QStringLiteral("chat_history.json"));
        Restart();
        // The history in memory is empty after the failed read. Backing it up would replace four
        // good records with none, so the call has to fail.
        EXPECT_FALSE(store->BackupData());
    }
    EXPECT_EQ(*Platform::Files::Read(backup), good);
}

TEST_F(HistoryStore, AFailedWriteIsKeptAndLandsWhenThereIsSpaceAgain) {
    // Each row breaks saving at another point: the write itself, a line that is cut before the
    // disk is full, the sync, or the rename after a write that failed. The outcome expected is the
    // same for all.
    struct Row {
        const char* name;
        std::function<void(Platform::FaultPlan&)> fault;
    } rows[] = {
        {"a full disk", [](auto& p) { p.Fail(FileOp::Write, 1, ENOSPC, 0); }},
        {"a journal line cut short", [](auto& p) { p.CutShort(1, 5).Fail(FileOp::Write, 2, ENOSPC, 0); }},
        {"a sync that fails", [](auto& p) { p.Fail(FileOp::Sync, 1, EIO, 0); }},
        {"a rename that fails",
         [](auto& p) { p.Fail(FileOp::Write, 1, ENOSPC, 1).Fail(FileOp::Rename, 1, EIO, 0); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QDir(dir.filePath(QStringLiteral("Velmora"))).removeRecursively();
        // Makes the store forget the records of the previous row; removing the folder alone would
        // leave them in memory.
        Restart();
        StoreFour();
        const QByteArray before = *Platform::Files::Read(FilePath());
        // Drops notices left from the setup, so the checks below see only those caused by the
        // fault.
        Told();
        {
            Platform::FaultPlan plan;
            row.fault(plan);
            TestSupport::LogCapture log;
            store->SaveMessage(QStringLiteral("满了吗"), true);
            store->SaveMessageImmediately(QStringLiteral("存不下的回复"), false);
            EXPECT_FALSE(store->WaitForWrites());
            EXPECT_TRUE(log.Has(QStringLiteral("保存聊天历史到文件时发生错误: ")));
            // The snapshot keeps its old bytes throughout; a failed save must not damage what was
            // already stored.
            EXPECT_EQ(*Platform::Files::Read(FilePath()), before);
            EXPECT_EQ(Told(), QStringList{Platform::SaveStatus::FailingLine(STORE, Problem::WriteFailed)});
            store->SaveMessageImmediately(QStringLiteral("又一条"), false);
            EXPECT_FALSE(store->WaitForWrites());
            EXPECT_TRUE(Told().isEmpty()) << "one line while the status stays the same";
            plan.Clear();
            // No new message is needed: waiting again is enough to get the kept records written
            // once the fault is gone.
            EXPECT_TRUE(store->WaitForWrites());
            EXPECT_EQ(Told(), QStringList{Platform::SaveStatus::WorkingLine()});
        }
        Restart();
        // Four old and three new records, each once and in the order they were said, so the retry
        // neither repeats nor skips any.
        EXPECT_EQ(Texts(), QStringList({QStringLiteral("旧1"), QStringLiteral("旧2"), QStringLiteral("旧3"),
                                        QStringLiteral("旧4"), QStringLiteral("满了吗"),
                                        QStringLiteral("存不下的回复"), QStringLiteral("又一条")}));
    }
}

TEST_F(HistoryStore, RecordsOfTheWrongKindAreSetAsideAndTheOthersKept) {
    QDir().mkpath(dir.filePath(QStringLiteral("Velmora")));
    // Three records: a good one, one whose message is a number, and one whose flag is the string
    // "true". The number is dropped, while the string is accepted as a flag, which leaves two.
    const QByteArray bad = R"({"version":2,"messages":[{"message":"留着","isUser":true},)"
                           R"({"message":42,"isUser":true},{"message":"我说的","isUser":"true"}]})";
    Platform::Files::WriteAtomic(FilePath(), bad);
    Restart();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("留着"), QStringLiteral("我说的")}));
    ASSERT_TRUE(store->WaitForWrites());
    Restart(); // what was kept is written at once: the next start sets nothing more aside
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("留着"), QStringLiteral("我说的")}));
    store->SaveMessageImmediately(QStringLiteral("新的"), false);
    ASSERT_TRUE(store->WaitForWrites());
    // Still one after two starts and another save, and it holds the whole file as it was,
    // including the dropped record.
    ASSERT_EQ(Asides().size(), 1);
    EXPECT_EQ(*Platform::Files::Read(dir.filePath(QStringLiteral("Velmora/")) + Asides()[0]), bad);
}

TEST_F(HistoryStore, TheJournalSurvivesACrashAndATornLastLine) {
    StoreFour();
    store->SaveMessageImmediately(QStringLiteral("五"), false);
    store->SaveMessageImmediately(QStringLiteral("六"), false);
    ASSERT_TRUE(store->WaitForWrites());
    const QString journal = FilePath() + QStringLiteral(".journal");
    QByteArray lines = *Platform::Files::Read(journal);
    EXPECT_EQ(lines.count('\n'), 3) << "a header and one line a reply";
    // The added line has neither a closing brace nor a line break, so it can be told from a
    // complete one. Loading drops it and keeps the rest: 4 + 2 = 6.
    lines += R"({"message":"写了一半)"; // a crash in the middle of an append
    Platform::Files::WriteAtomic(journal, lines);
    engine.reset(); // as after a kill: the files are what the next start sees
    Restart();
    EXPECT_EQ(Texts().size(), 6);
    EXPECT_EQ(Texts().last(), QStringLiteral("六"));
    ASSERT_TRUE(store->WaitForWrites());
    // Only the header is left. If the replies stayed in the journal too, the next start would meet
    // them in both files.
    EXPECT_EQ(Platform::Files::Read(journal)->count('\n'), 1) << "folded into the snapshot at start";
    EXPECT_TRUE(Platform::Files::Read(FilePath())->contains("六"));
}

TEST_F(HistoryStore, KeepsTheNewest2000) {
    for (int i = 0; i < 2000; ++i)
        store->SaveMessage(QString::number(i), true);
    // Record 2001. The oldest, "0", falls out and the list begins with "1".
    store->SaveMessageImmediately(QStringLiteral("最新"), false);
    const QStringList texts = Texts();
    EXPECT_EQ(texts.size(), 2000);
    EXPECT_EQ(texts.first(), QStringLiteral("1"));
    EXPECT_EQ(texts.last(), QStringLiteral("最新"));
}

TEST_F(HistoryStore, ClearLeavesNoFileNoFolderAndNoQueue) {
    store->SaveMessageImmediately(QStringLiteral("回复"), false);
    store->SaveMessage(QStringLiteral("排队中"), true);
    store->ClearHistory();
    // Longer than a queued record waits, so the one queued before the clear would have brought the
    // file back by now if it had survived.
    engine->Step(1);
    EXPECT_TRUE(File().isEmpty());
    EXPECT_FALSE(QFile::exists(FilePath()));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Velmora"))).exists());
    EXPECT_TRUE(Texts().isEmpty());
    // An empty message is ignored and never enters the queue.
    store->SaveMessage(QString(), true);
    EXPECT_EQ(store->QueuedCount(), 0);
}

TEST_F(HistoryStore, WhatIsSaidAfterAClearIsSavedAndSurvivesARestart) {
    store->SaveMessageImmediately(QStringLiteral("清除前"), false);
    ASSERT_TRUE(store->WaitForWrites());
    store->ClearHistory();
    ASSERT_TRUE(store->WaitForWrites());
    ASSERT_FALSE(QDir(dir.filePath(QStringLiteral("Velmora"))).exists());
    // The clear removed the folder too, so this save has to create it again before it can write.
    store->SaveMessage(QStringLiteral("清除后"), true);
    store->SaveMessageImmediately(QStringLiteral("清除后的回复"), false);
    EXPECT_TRUE(store->WaitForWrites());
    EXPECT_TRUE(Told().isEmpty());
    // The mask covers the read, write and execute bits of the group and of others in Qt's
    // permission flags.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("Velmora"))).permissions().toInt() & 0x0077, 0)
        << "owner only";
    Restart();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("清除后"), QStringLiteral("清除后的回复")}));
}

TEST_F(HistoryStore, PauseAndQuitGameWriteTheQueue) {
    store->SaveMessage(QStringLiteral("暂停前"), true);
    (*engine)->Pause(true);
    // No time has passed and the batch isn't full, so only the pause can have caused this write.
    EXPECT_TRUE(File().contains("暂停前"));
    store->SaveMessage(QStringLiteral("退出前"), true);
    store->SaveMessage(QStringLiteral("也在退出前"), true);
    store->QuitGame();
    // Quitting is spread over frames: the queue is written after a wait, so the ticks are needed
    // before the file is checked.
    engine->Ticks(3);
    EXPECT_TRUE(File().contains("也在退出前"));
    EXPECT_TRUE((*engine)->IsQuitting());
}

TEST_F(HistoryStore, AppEndedWhileQuitGameWaitsAFrameStillWritesTheQueue) {
    store->SaveMessage(QStringLiteral("刚发出"), true);
    store->QuitGame(); // takes the queue into the list, then waits a frame before writing
    (*engine)->Quit();
    // No tick runs between the two calls, so the delayed write never gets its frame. The record
    // has already left the queue, and shutdown has to write it from the list.
    EXPECT_TRUE(File().contains("刚发出"));
}

} // namespace
