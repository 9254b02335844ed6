/*
 * Checks the key-value store behind Settings, first without a path, then on a real SQLite file in
 * a fresh temporary directory. The usual route is to write through one store, let its scope end or
 * call Flush, then open a second one on the same path, because only that proves what reached the
 * disk. Save hands over the changes made so far, WaitForSaves waits for them, and Flush also tells
 * whether they landed. Fault tests arm a FaultPlan under SQLite and read the outcome from a
 * SaveStatus; others damage the file by hand and look for the copy set aside.
 */
#include "platform/Settings.h"
#include "platform/FaultPlan.h"
#include "platform/Files.h"
#include "platform/SaveStatus.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using Platform::Settings;

namespace {

TEST(Settings, TypedValuesWithDefaultsAndDeletion) {
    Settings s;
    s.SetString(QStringLiteral("name"), QStringLiteral("布里莫"));
    s.SetInt(QStringLiteral("count"), 42);
    s.SetFloat(QStringLiteral("volume"), 0.7f);
    EXPECT_EQ(s.GetString(QStringLiteral("name")), QStringLiteral("布里莫"));
    EXPECT_EQ(s.GetInt(QStringLiteral("count")), 42);
    EXPECT_FLOAT_EQ(s.GetFloat(QStringLiteral("volume")), 0.7f);
    // A value of another type reads as the default.
    EXPECT_EQ(s.GetInt(QStringLiteral("name"), -1), -1);
    EXPECT_EQ(s.GetString(QStringLiteral("missing"), QStringLiteral("d")), QStringLiteral("d"));
    s.DeleteKey(QStringLiteral("count"));
    EXPECT_FALSE(s.HasKey(QStringLiteral("count")));
    // Three keys were set and count was deleted, so name and volume remain; reading missing must
    // not have created a key.
    EXPECT_EQ(s.AllKeys().size(), 2);
    s.DeleteAll();
    EXPECT_TRUE(s.AllKeys().isEmpty());
}

TEST(Settings, ValuesSurviveReopeningInTheOrderTheyWereWritten) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    {
        Settings s(db);
        s.SetString(QStringLiteral("k"), QStringLiteral("first"));
        s.Save();
        s.SetString(QStringLiteral("k"), QStringLiteral("second"));
        // The key holds a quote and SQL text, so it has to reach the database as data: pasted into
        // a statement, it would end the string early.
        s.SetString(QStringLiteral("quote'; DROP TABLE settings; --"), QStringLiteral("x"));
        s.DeleteKey(QStringLiteral("gone"));
        s.Save();
        s.SetInt(QStringLiteral("n"), 5);
        // Order inside the batch matters: the wipe takes k, the quoted key and n, while f is set
        // after it and has to survive.
        s.DeleteAll();
        // No Save follows, so the destructor at the end of the block has to write what is still
        // pending.
        s.SetFloat(QStringLiteral("f"), 1.5f);
    }
    Settings again(db);
    EXPECT_FALSE(again.HasKey(QStringLiteral("k")));
    EXPECT_FLOAT_EQ(again.GetFloat(QStringLiteral("f")), 1.5f);
    EXPECT_EQ(again.AllKeys(), QStringList{QStringLiteral("f")});
}

TEST(Settings, TextGivenAsUtf8ReadsAndReopensAsText) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    // The emoji takes four bytes in UTF-8 but a surrogate pair in QString, so a conversion that
    // works character by character would show here.
    const QString text = QStringLiteral("记忆 \"quoted\" 😀");
    {
        Settings s(db);
        s.SetUtf8(QStringLiteral("k"), text.toUtf8());
        EXPECT_EQ(s.GetString(QStringLiteral("k")), text);
        EXPECT_EQ(s.TypeOf(QStringLiteral("k")), Settings::Type::Text);
    }
    Settings again(db);
    EXPECT_EQ(again.GetString(QStringLiteral("k")), text);
}

TEST(Settings, AKillOnceTheSavesLandedKeepsWhatWasSavedAndNothingElse) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    // The store runs in a child process because SIGKILL can't be caught: no destructor gets to
    // write anything at the last moment. If fork fails, status stays 0, which reads as a normal
    // exit, and the WIFSIGNALED assertion ends the test.
    const pid_t child = fork();
    if (child == 0) {
        Settings s(db);
        s.SetString(QStringLiteral("said"), QString(4096, QLatin1Char('x')));
        s.SetInt(QStringLiteral("count"), 1);
        // Save must take the values as they are now: count goes in as 1, and the 2 set next has to
        // stay out even if the write happens later.
        s.Save();
        s.SetInt(QStringLiteral("count"), 2); // changed, never saved
        s.SetInt(QStringLiteral("unsaved"), 3);
        // Waits for the saved batch alone. If it also saved the pending changes, the parent would
        // read count as 2 and find unsaved.
        s.WaitForSaves();
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    Settings s(db);
    EXPECT_EQ(s.GetString(QStringLiteral("said")).size(), 4096);
    EXPECT_EQ(s.GetInt(QStringLiteral("count")), 1);
    EXPECT_FALSE(s.HasKey(QStringLiteral("unsaved")));
}

TEST(Settings, AnUnreadableDatabaseIsSetAsideAndAFreshOneServes) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    QByteArray garbage(8192, 'z');
    ASSERT_TRUE(Platform::Files::WriteAtomic(db, garbage));
    {
        Settings s(db);
        // Moving the bad file away frees the path, so the store has to be persistent in this same
        // run, not only after a restart.
        EXPECT_TRUE(s.IsPersistent());
        s.SetInt(QStringLiteral("a"), 1);
    }
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("settings.db.unreadable-*")});
    // The pattern would also match a log set aside under the same name, so one entry means the
    // database alone. It also guards the index below.
    ASSERT_EQ(aside.size(), 1);
    QFile copy(dir.filePath(aside[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), garbage);
    EXPECT_EQ(Settings(db).GetInt(QStringLiteral("a")), 1);
}

// Opening writes nothing before the rows are read: a database kept in the older journal
// mode, whose rows can't be read, goes aside byte for byte, not turned to the log's mode first.
TEST(Settings, AnUnreadableDatabaseIsSetAsideBeforeAnythingIsWrittenToIt) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    {
        Settings s(db);
        // The end of the block matters: when the last connection closes, SQLite copies the log
        // back, so the main file read next holds the table and its row.
        s.SetString(QStringLiteral("a"), QString(600, QLatin1Char('m')));
    }
    QByteArray image = *Platform::Files::Read(db);
    // The edits below count on 4096-byte pages: the file header sits in page one and page two
    // starts at offset 4096. Under 8192 bytes there would be no second page to damage.
    ASSERT_GE(image.size(), 8192);
    image[18] = image[19] = 1; // the rollback journal's mode
    image[4096] = 0;           // the table's page is no b-tree page
    ASSERT_TRUE(Platform::Files::WriteAtomic(db, image));
    { Settings s(db); }
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("settings.db.unreadable-*")});
    ASSERT_EQ(aside.size(), 1) << aside.join(QLatin1Char(' ')).toStdString();
    // Bytes 18 and 19 are where an early switch to the log's mode would show, as 2 in place of 1.
    EXPECT_EQ(Platform::Files::Read(dir.filePath(aside[0])), image);
}

using Platform::FaultPlan;
using Platform::FileOp;
const QString NAME_KEY = QStringLiteral("Velmora_DeepSeekAIName");

// Faults met under SQLite's file layer: a commit that fails is kept, retried, and lands once
// the disk allows; nothing committed before is lost, and the save status says so meanwhile.
TEST(Settings, AFailedCommitIsKeptAndRetriedUntilItLands) {
    // Each fault is a function so that it can be armed on a new plan in mid-test, after opening
    // and a first commit went through. The numbers given to Fail are the first call to hit and how
    // many calls fail, 0 meaning each one until Clear.
    struct Row {
        const char* name;
        std::function<void(FaultPlan&)> fault;
    } rows[] = {
        {"a full disk once",
         [](auto& p) { p.Fail(FileOp::Write, 1, ENOSPC, 1, QStringLiteral("settings.db")); }},
        {"a full disk until space comes back",
         [](auto& p) { p.Fail(FileOp::Write, 1, ENOSPC, 0, QStringLiteral("settings.db")); }},
        {"a log write cut short",
         [](auto& p) {
             // Two faults in turn: the first log write lands only in part, and from the second on
             // the disk is full, so the retry meets a log that ends in a broken commit.
             p.CutShort(1, 100, QStringLiteral("settings.db-wal"))
                 .Fail(FileOp::Write, 2, ENOSPC, 0, QStringLiteral("settings.db-wal"));
         }},
        {"a sync that fails",
         [](auto& p) { p.Fail(FileOp::Sync, 1, EIO, 0, QStringLiteral("settings.db")); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("settings.db"));
        auto status = std::make_shared<Platform::SaveStatus>();
        {
            Settings s(db);
            s.SetStatus(status);
            s.SetString(QStringLiteral("kept"), QStringLiteral("早就存好了"));
            ASSERT_TRUE(s.Flush());
            // Armed only after the first flush landed, so the fault can't have touched kept, which
            // must survive whatever follows.
            FaultPlan plan;
            row.fault(plan);
            s.SetString(NAME_KEY, QStringLiteral("小布"));
            s.Save();
            s.WaitForSaves();
            // Even the row that fails once must show as failing here: WaitForSaves returns with
            // the batch kept and its retry not yet landed.
            EXPECT_TRUE(status->IsFailing());
            s.SetInt(QStringLiteral("later"), 7); // merged with the kept batch
            plan.Clear();
            EXPECT_TRUE(s.Flush());
            EXPECT_FALSE(status->IsFailing());
            // Two notices for the whole outage, however many attempts failed in between: one when
            // saving broke, one when it worked again.
            EXPECT_EQ(status->TakeNotices(),
                      QStringList({Platform::SaveStatus::FailingLine(
                                       QStringLiteral("设置"), Platform::SaveStatus::Problem::WriteFailed),
                                   Platform::SaveStatus::WorkingLine()}));
        }
        // A new store has to read from the disk, while the first could answer from memory.
        Settings reopened(db);
        EXPECT_EQ(reopened.GetString(QStringLiteral("kept")), QStringLiteral("早就存好了"));
        EXPECT_EQ(reopened.GetString(NAME_KEY), QStringLiteral("小布"));
        EXPECT_EQ(reopened.GetInt(QStringLiteral("later")), 7);
    }
}

TEST(Settings, AFlushThatCantLandSaysSo) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    Settings s(db);
    // Armed after opening, so it is the commit that fails and not the loading of the store.
    FaultPlan plan;
    plan.Fail(FileOp::Write, 1, ENOSPC, 0, QStringLiteral("settings.db"));
    s.SetString(NAME_KEY, QStringLiteral("小布"));
    EXPECT_FALSE(s.Flush());
    EXPECT_EQ(s.GetString(NAME_KEY), QStringLiteral("小布")) << "kept in memory, still queued";
    // The change has to stay queued, or a later flush would have nothing to retry.
    EXPECT_GE(s.QueuedChanges(), 1);
}

// A read error is not damage, even when the next read would work: the database is neither
// set aside nor written in this run, the user is told, and the flush at quit says false.
TEST(Settings, ADatabaseThatCantBeReadIsLeftAsItIs) {
    struct Row {
        const char* name;
        int times; // reads that fail (0: every one)
    } rows[] = {{"every read fails", 0}, {"only the first read fails", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString db = dir.filePath(QStringLiteral("settings.db"));
        {
            Settings s(db);
            s.SetString(NAME_KEY, QStringLiteral("旧名"));
        }
        const QByteArray before = *Platform::Files::Read(db);
        auto status = std::make_shared<Platform::SaveStatus>();
        {
            // Declared before the store and so destroyed after it: the fault covers opening, the
            // flush and the destructor. It is gone before the checks that follow, which need
            // normal reads.
            FaultPlan plan;
            plan.Fail(FileOp::Read, 1, EIO, row.times, QStringLiteral("settings.db"));
            Settings s(db);
            // The read error struck in the constructor, before a status was attached, so it has to
            // be remembered for the one that arrives now.
            s.SetStatus(status);
            EXPECT_FALSE(s.IsPersistent());
            s.SetString(NAME_KEY, QStringLiteral("新名"));
            EXPECT_FALSE(s.Flush()) << "nothing of this run is on disk";
        }
        EXPECT_EQ(*Platform::Files::Read(db), before);
        EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
        // One notice only: the flush that returned false must not add a WriteFailed line to the
        // read error.
        EXPECT_EQ(status->TakeNotices(),
                  QStringList{Platform::SaveStatus::FailingLine(QStringLiteral("设置"),
                                                                Platform::SaveStatus::Problem::ReadError)});
        EXPECT_EQ(Settings(db).GetString(NAME_KEY), QStringLiteral("旧名"));
    }
}

// Counts the rows of notes through a plain SQLite connection, apart from the store under test. The
// result stays -1 when the file won't open or the table is missing, so a failure can't pass for an
// empty table.
int Rows(const QString& path) {
    sqlite3* db = nullptr;
    int n = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT count(*) FROM notes", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int(st, 0);
        // Finalize accepts the null statement a failed prepare leaves behind, and close runs even
        // after a failed open, since SQLite usually hands back a handle then too.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// A database the store can't read (here: a table of another shape) whose last transactions
// are committed in its log and not yet copied back, as after a crash.
TEST(Settings, ADatabaseSetAsideKeepsItsLogAndOpensWithEveryCommittedRow) {
    QTemporaryDir live, crashed;
    const QString source = live.filePath(QStringLiteral("settings.db"));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(source.toUtf8().constData(), &db), SQLITE_OK);
    // With automatic checkpoints off and this connection open, the tables and rows stay in the
    // log.
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE settings (key TEXT);"
                 "CREATE TABLE notes (t TEXT);",
                 nullptr, nullptr, nullptr);
    for (int i = 0; i < 5; ++i)
        sqlite3_exec(db, "INSERT INTO notes VALUES ('我的话')", nullptr, nullptr, nullptr);
    const QString db2 = crashed.filePath(QStringLiteral("settings.db"));
    // Copied while the connection is open, because closing the last one would move the log into
    // the database and delete it. The -shm file can stay behind: SQLite rebuilds that index from
    // the log.
    for (const char* suffix : {"", "-wal"}) // the files as a crash leaves them
        ASSERT_TRUE(QFile::copy(source + QLatin1String(suffix), db2 + QLatin1String(suffix)));
    sqlite3_close(db);
    const QByteArray log = *Platform::Files::Read(db2 + QStringLiteral("-wal"));
    ASSERT_GT(log.size(), 0);
    { Settings s(db2); }
    const QStringList aside =
        QDir(crashed.path()).entryList({QStringLiteral("settings.db.unreadable-*")}, QDir::Files, QDir::Name);
    // Sorting by name puts the database first, as its name is the start of its log's name.
    ASSERT_GE(aside.size(), 2) << aside.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(aside.contains(aside[0] + QStringLiteral("-wal")));
    EXPECT_EQ(Platform::Files::Read(crashed.filePath(aside[0] + QStringLiteral("-wal"))), log)
        << "the log kept as it was";
    // SQLite finds a log only under the database's name plus -wal, so five rows prove the pair was
    // renamed alike. Without its log the copy would lack the table, and Rows would give -1.
    EXPECT_EQ(Rows(crashed.filePath(aside[0])), 5);
}

TEST(Settings, TheDatabaseAndItsJournalsAreOwnerOnly) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    // Stays open during the checks, since SQLite removes -wal and -shm when the last connection
    // closes.
    Settings s(db);
    s.SetString(NAME_KEY, QStringLiteral("小布"));
    ASSERT_TRUE(s.Flush());
    for (const QString& path : QStringList{db, db + QStringLiteral("-wal"), db + QStringLiteral("-shm")}) {
        ASSERT_TRUE(QFile::exists(path)) << path.toStdString();
        // Qt's permission flags use one hex digit per class, so 0x0077 covers group and others.
        // Mode 0600 leaves 0; a file the group may read would leave 0x0040.
        EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, QFile::Permissions()) << path.toStdString();
    }
}

TEST(Settings, SavesFasterThanTheDiskWaitWithTheNewestValueOnly) {
    QTemporaryDir dir;
    const QString db = dir.filePath(QStringLiteral("settings.db"));
    {
        Settings s(db);
        const QString big(1 << 20, QLatin1Char('m'));
        for (int i = 0; i < 200; ++i) {
            s.SetString(QStringLiteral("profile"), big + QString::number(i));
            s.Save();
            // Only one key changes, so one waiting entry is the limit: value 57 has to replace a
            // 56 that still waits, not line up behind it. Otherwise many strings of a million
            // characters could pile up in memory.
            EXPECT_LE(s.QueuedChanges(), 1);
        }
        s.SetString(QStringLiteral("gone"), QStringLiteral("x"));
        s.Save();
        s.SetString(QStringLiteral("kept"), QStringLiteral("y"));
        s.Save();
        s.DeleteKey(QStringLiteral("gone"));
        s.Save();
        // The wipe must also cancel what still waits from earlier saves: a queued kept that landed
        // after it would be back on reopening.
        s.DeleteAll();
        s.Save();
        s.SetString(QStringLiteral("after"), QStringLiteral("z"));
        s.SetString(QStringLiteral("profile"), big + QStringLiteral("last"));
        s.Save();
    }
    Settings again(db);
    EXPECT_FALSE(again.HasKey(QStringLiteral("kept")));
    EXPECT_EQ(again.GetString(QStringLiteral("after")), QStringLiteral("z"));
    EXPECT_TRUE(again.GetString(QStringLiteral("profile")).endsWith(QStringLiteral("last")));
    EXPECT_EQ(again.AllKeys().size(), 2);
}

} // namespace
