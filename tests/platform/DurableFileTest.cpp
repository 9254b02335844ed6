/*
 * Checks how a store's file is saved in the background and what the user hears when that fails.
 * DurableFile queues saves for one writer thread shared by its instances, and Flush waits for them
 * and tells whether they landed. FaultPlan makes chosen disk operations fail beneath it, without
 * being passed to it. Problems go to a SaveStatus, which turns them into few notices and a list of
 * failing stores. Load comes before the saves, because its outcome, and whether bad content could
 * be set aside, decides if the file may be written at all.
 */
#include "platform/DurableFile.h"
#include "platform/FaultPlan.h"
#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <future>
#include <gtest/gtest.h>

namespace {

using Platform::DurableFile;
using Platform::FaultPlan;
using Platform::FileOp;
using Problem = Platform::SaveStatus::Problem;
namespace Files = Platform::Files;

// Serves both as the key the status is asked by and as the name put into the failing line.
const QString STORE = QStringLiteral("备忘录");

QStringList AsideCopies(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files);
}

// The shared rule, each row a fault met by one store's file: what is on disk afterwards and
// what the user was told.
TEST(DurableFile, TheRuleHoldsUnderEveryDiskFault) {
    struct Row {
        const char* name;
        const char* before; // the file at start
        // Arms the plan. Rows that give a count of 0 keep failing until the plan is cleared, so
        // the repeated flush below meets the same fault again.
        std::function<void(FaultPlan&)> fault;
        bool badContent;       // the store finds the content bad and sets it aside
        const char* after;     // the file after the run's saves
        // None here also stands for a row whose saves succeed, and the checks on Flush and on the
        // notices follow from it.
        Problem during;        // the status while the fault lasts
        const char* recovered; // after space comes back and the quit's flush (null: untouched)
        int asides;
    } rows[] = {
        {"a read error at start leaves the file alone", "old",
         [](FaultPlan& p) { p.Fail(FileOp::Read, 1, EIO); }, false, "old", Problem::ReadError, nullptr, 0},
        {"an open refused at start is a read error too", "old",
         [](FaultPlan& p) { p.Fail(FileOp::Open, 1, EACCES); }, false, "old", Problem::ReadError, nullptr, 0},
        {"bad content that can't be set aside is not written over", "{bad",
         [](FaultPlan& p) { p.Fail(FileOp::Open, 1, ENOSPC, 0, QStringLiteral(".unreadable-")); }, true,
         "{bad", Problem::Untouchable, nullptr, 0},
        {"bad content set aside is then replaced", "{bad", [](FaultPlan&) {}, true, "newest", Problem::None,
         "newest", 1},
        {"a full disk keeps the old file until there is space", "old",
         [](FaultPlan& p) { p.Fail(FileOp::Write, 1, ENOSPC, 0); }, false, "old", Problem::WriteFailed,
         "newest", 0},
        {"a write cut short keeps the old file", "old",
         [](FaultPlan& p) { p.CutShort(1, 2).Fail(FileOp::Write, 2, ENOSPC, 0); }, false, "old",
         Problem::WriteFailed, "newest", 0},
        {"a rename that fails keeps the old file", "old",
         [](FaultPlan& p) { p.Fail(FileOp::Rename, 1, EIO, 0); }, false, "old", Problem::WriteFailed,
         "newest", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("memos.json"));
        ASSERT_TRUE(Files::WriteAtomic(path, row.before));
        // Shared with the DurableFile and kept here too, since its notices are read after the file
        // object is gone.
        auto status = std::make_shared<Platform::SaveStatus>();
        {
            FaultPlan plan;
            // Must be armed before Load, as some of the faults hit the very first read or open.
            row.fault(plan);
            DurableFile file(path, STORE, status);
            const auto read = file.Load();
            // Content can be judged bad only once it has been read. After a read error there is
            // nothing to set aside, and the file on disk may be perfectly good.
            if (read.IsOk() && row.badContent)
                file.SetAside();
            file.Save([] { return QByteArray("first"); });
            // Both saves are queued under the same fault. Where writing works, the later one has
            // to be what is left on disk.
            file.Save([] { return QByteArray("newest"); });
            EXPECT_EQ(file.Flush(), row.during == Problem::None);
            EXPECT_EQ(Files::Read(path).value_or("gone"), QByteArray(row.after));
            EXPECT_EQ(status->ProblemOf(STORE), row.during);
            const QStringList told = status->TakeNotices();
            if (row.during == Problem::None) {
                EXPECT_TRUE(told.isEmpty());
            } else {
                // Exactly one line, though two saves were asked for and the write may have been
                // tried more than once.
                EXPECT_EQ(told, QStringList{Platform::SaveStatus::FailingLine(STORE, row.during)});
            }
            file.Flush(); // failing again says nothing new
            EXPECT_TRUE(status->TakeNotices().isEmpty());

            plan.Clear(); // space again
            file.Save([] { return QByteArray("newest"); });
            // The read-error and untouchable rows still refuse to save with the fault gone: the
            // old content was never taken in or kept elsewhere, so writing would lose it.
            EXPECT_EQ(file.Flush(), row.recovered != nullptr);
        }
        EXPECT_EQ(Files::Read(path).value_or("gone"), QByteArray(row.recovered ? row.recovered : row.after));
        // The line about working again follows only a failure the user was told of. The row that
        // saved from the start stays silent.
        if (row.recovered && row.during != Problem::None) {
            EXPECT_EQ(status->TakeNotices(), QStringList{Platform::SaveStatus::WorkingLine()});
        }
        EXPECT_EQ(AsideCopies(dir).size(), row.asides);
        if (row.asides) {
            // The copy set aside holds the old bytes exactly, so nothing is lost by the
            // replacement.
            EXPECT_EQ(*Files::Read(dir.filePath(AsideCopies(dir).first())), QByteArray(row.before));
        }
    }
}

TEST(DurableFile, SavesLeaveTheCallerAndCoalesceToTheNewestState) {
    QTemporaryDir dir;
    // Needs no status: a null one is accepted here.
    DurableFile blocker(dir.filePath(QStringLiteral("other")), QStringLiteral("别的"), nullptr);
    DurableFile file(dir.filePath(QStringLiteral("book.json")), STORE, nullptr);
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    blocker.SaveWith([released](QString*) { // holds the one writer thread
        // Keeps the writer thread busy, so the hundred saves are certain to pile up and the counts
        // below don't depend on timing.
        released.wait();
        return true;
    });
    std::atomic<int> produced = 0;
    for (int i = 1; i <= 100; ++i)
        file.Save([i, &produced] {
            // Runs when the write happens, not when Save is called. That is why the number is
            // captured by value: the loop variable is long gone by then.
            ++produced;
            return QByteArray::number(i);
        });
    EXPECT_TRUE(file.HasUnwritten());
    EXPECT_EQ(produced, 0) << "nothing is written on the caller's thread";
    // Has to come before Flush, which would otherwise wait for a writer that is itself waiting.
    release.set_value();
    EXPECT_TRUE(file.Flush());
    // Of 100 waiting saves only the last is produced, and the file reads 100.
    EXPECT_EQ(produced, 1);
    EXPECT_EQ(*Files::Read(file.Path()), QByteArray("100"));
    EXPECT_FALSE(file.HasUnwritten());
}

TEST(DurableFile, OwnStepsRunInOrderAndAFailedOneIsRetriedBeforeTheRest) {
    QTemporaryDir dir;
    DurableFile file(dir.filePath(QStringLiteral("day.txt")), STORE, nullptr);
    // Filled on the writer thread and read here only after a Flush has returned.
    std::vector<int> landed;
    bool failOnce = true;
    for (int i = 1; i <= 3; ++i)
        file.SaveWith([&, i](QString*) {
            // The exchange gives true once and leaves false behind, so the first step fails on its
            // first try and succeeds on the second. Steps 2 and 3 must wait for it, as each step
            // builds on the ones before and none may be dropped.
            if (i == 1 && std::exchange(failOnce, false))
                return false;
            landed.push_back(i);
            return true;
        });
    // The result is ignored because step 1 may fail before this flush begins or during it.
    file.Flush(); // false when the failure came after the flush began
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ(landed, (std::vector<int>{1, 2, 3}));
    file.SaveWith([&](QString*) { return landed.push_back(4), true; });
    // Whether step 4 has already run is a matter of timing, so only the file's content is checked
    // afterwards.
    file.Save([] { return QByteArray("whole"); }); // replaces the waiting step: it holds it
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ(*Files::Read(file.Path()), QByteArray("whole"));
}

TEST(DurableFile, AFailedWriteIsRetriedByItselfAfterABackOff) {
    QTemporaryDir dir;
    auto status = std::make_shared<Platform::SaveStatus>();
    DurableFile file(dir.filePath(QStringLiteral("diary.json")), STORE, status);
    {
        FaultPlan plan;
        plan.Fail(FileOp::Write, 1, ENOSPC);
        file.Save([] { return QByteArray("kept"); });
        // Waits for a second write attempt while calling no Flush, so it can only come from the
        // retry itself.
        while (plan.Count(FileOp::Write) < 2) // the second attempt comes without a flush
            std::this_thread::yield();
    }
    // The attempt has only been counted so far. The flush waits until it is finished, before the
    // file is read.
    EXPECT_TRUE(file.Flush());
    EXPECT_EQ(*Files::Read(file.Path()), QByteArray("kept"));
    EXPECT_FALSE(status->IsFailing());
}

// What the user is told as stores fail and work again, and what the folder's note keeps.
TEST(SaveStatus, OneLineForEachKindOfFailureAndOneWhenAllWorkAgain) {
    using S = Platform::SaveStatus;
    const QString memos = STORE, chat = QStringLiteral("聊天记录"), settings = QStringLiteral("设置");
    struct Report {
        QString store;
        Problem problem;
    };
    // The rows follow two rules. A line is given when a kind of problem first appears, so a second
    // store with a full disk adds none; and the line for working again waits until no store is
    // failing. In the second row memos still fails at the end, so that line is absent.
    struct Row {
        const char* name;
        std::vector<Report> reports;
        QStringList told;
        QStringList noted; // the failing stores last handed to the note
    } rows[] = {
        {"a store fails and works again",
         {{memos, Problem::WriteFailed}, {memos, Problem::WriteFailed}, {memos, Problem::None}},
         {S::FailingLine(memos, Problem::WriteFailed), S::WorkingLine()},
         {}},
        {"a full disk fails three stores: one line, and one when the last works",
         {{chat, Problem::WriteFailed},
          {settings, Problem::WriteFailed},
          {memos, Problem::WriteFailed},
          {chat, Problem::None},
          {settings, Problem::None}},
         {S::FailingLine(chat, Problem::WriteFailed)},
         {memos}},
        {"a read error and a full disk are two lines",
         {{chat, Problem::ReadError}, {memos, Problem::WriteFailed}, {settings, Problem::WriteFailed}},
         {S::FailingLine(chat, Problem::ReadError), S::FailingLine(memos, Problem::WriteFailed)},
         {chat, memos, settings}},
        {"a store that works says nothing", {{memos, Problem::None}}, {}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A fresh status for each row, since what has been told already decides what is told next.
        S status;
        QList<QStringList> notes;
        status.SetOnChange([&](const QStringList& failing) { notes.append(failing); });
        for (const auto& r : row.reports)
            status.Report(r.store, r.problem);
        EXPECT_EQ(status.TakeNotices(), row.told);
        // Needs at least one call of the callback, even in the row where nothing ever failed. The
        // last list it was given must match the current failing stores.
        EXPECT_EQ(notes.last(), row.noted);
        EXPECT_EQ(status.FailingStores(), row.noted);
    }
}

} // namespace
