/*
 * Checks atomic writes, reads, set-aside copies and the lock on a data folder against real files
 * in temporary directories. The first half works on single paths and makes system calls fail
 * through a FaultPlan, which is never handed to the file functions: it acts by being alive, so
 * where it is declared decides which calls it can hit. The second half opens DataFolder objects,
 * whose lifetime is the time the folder is held; a block that ends stands for a run that ends.
 * Several tests therefore depend on the scope and order of their locals.
 */
#include "platform/Files.h"
#include "platform/DataFolder.h"
#include "platform/FaultPlan.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Files = Platform::Files;

namespace {

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.json"));
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(*Files::Read(path), QByteArray("new"));
    // The listing has to equal this one name, so a temporary file left in the listing fails the
    // test as surely as a missing target would.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("chat.json")});
    EXPECT_EQ(QFileInfo(path).permissions() & (QFile::ReadOther | QFile::WriteOther), QFile::Permissions());
}

TEST(Files, AFailedWriteLeavesTheOldFileByteForByte) {
    using Platform::FileOp;
    struct Row {
        const char* name;
        std::function<void(Platform::FaultPlan&)> fault;
    } rows[] = {
        {"no room for the file beside it", [](auto& p) { p.Fail(FileOp::Open, 1, ENOSPC); }},
        {"a full disk mid-write", [](auto& p) { p.Fail(FileOp::Write, 1, ENOSPC); }},
        {"a write cut short", [](auto& p) { p.CutShort(1, 3); }},
        {"a sync that fails", [](auto& p) { p.Fail(FileOp::Sync, 1, EIO); }},
        {"a rename that fails", [](auto& p) { p.Fail(FileOp::Rename, 1, EIO); }},
    };
    for (const auto& row : rows) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("save.dat"));
        ASSERT_TRUE(Files::WriteAtomic(path, "kept"));
        // Made after "kept" is on disk, so the fault can only meet the second write. Each row gets
        // a new plan, and the old one is gone before the next row's directory is set up.
        Platform::FaultPlan plan;
        row.fault(plan);
        QString error;
        EXPECT_FALSE(Files::WriteAtomic(path, "a longer text that is lost", &error)) << row.name;
        EXPECT_FALSE(error.isEmpty()) << row.name;
        // The plan is still alive during this read. In the row that fails an open, the fault must
        // already have been spent on the write, or reading back would fail too.
        EXPECT_EQ(*Files::Read(path), QByteArray("kept")) << row.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("save.dat")})
            << row.name;
    }
}

TEST(Files, AReadErrorIsNotAMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    // Missing is tested before the file exists, as the counterpart to the Error results below: a
    // caller may start afresh on the first, but on the second would lose data that is still there.
    EXPECT_EQ(Files::ReadFile(path).status, Files::ReadResult::Missing);
    ASSERT_TRUE(Files::WriteAtomic(path, "{}"));
    for (auto op : {Platform::FileOp::Open, Platform::FileOp::Read}) {
        Platform::FaultPlan plan;
        // One plan has to cover two calls, ReadFile and then SetAside, so the fault must still be
        // in force after the first of them has met it.
        plan.Fail(op, 1, EIO, 0);
        const auto read = Files::ReadFile(path);
        EXPECT_EQ(read.status, Files::ReadResult::Error);
        EXPECT_TRUE(read.error.contains(QStringLiteral("history.json")));
        EXPECT_TRUE(Files::SetAside(path).isEmpty()) << "what can't be read can't be copied";
    }
    // Both plans ended with their loop turns. The same path now reads normally, which shows that
    // the failed attempts neither changed the file nor left an error behind.
    EXPECT_EQ(Files::ReadFile(path).bytes, QByteArray("{}"));
    // A folder has a name on disk but no bytes to read, so it must count as Error and not as
    // Missing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(Files::ReadFile(dir.filePath(QStringLiteral("folder"))).status, Files::ReadResult::Error);
}

TEST(Files, SetAsideKeepsAnExactCopyUnderANewName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    ASSERT_TRUE(Files::WriteAtomic(path, "{broken"));
    // The two calls follow each other at once with the same content, so a name built from a coarse
    // clock alone would collide and the second copy could replace the first.
    const QString first = Files::SetAside(path);
    const QString second = Files::SetAside(path);
    EXPECT_TRUE(first.contains(QStringLiteral("history.json.unreadable-")));
    EXPECT_NE(first, second);
    EXPECT_EQ(*Files::Read(first), QByteArray("{broken"));
    // A source that doesn't exist gives an empty name, the same answer as the unreadable file in
    // the test above.
    EXPECT_TRUE(Files::SetAside(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

// Whatever a lock file holds, only a running holder keeps the folder: the lock is the kernel's.
TEST(DataFolder, AStaleOrDamagedLockIsTakenOver) {
    // Each row plants something at the lock's path before a DataFolder exists. The garbage row
    // passes a length of 7: two odd bytes, a space, one whole three-byte character and the first
    // byte of the next, so the content isn't valid UTF-8 either.
    struct Row {
        const char* name;
        std::function<void(const QString& lock)> leave;
    } rows[] = {
        {"an empty lock file (a power cut)", [](const QString& l) { Files::WriteAtomic(l, ""); }},
        {"garbage", [](const QString& l) { Files::WriteAtomic(l, QByteArray("\x01\xff 乱码", 7)); }},
        {"a lock from another host",
         [](const QString& l) { Files::WriteAtomic(l, "4242\nother-host\nvelmora\n"); }},
        {"a lock of a process that is gone",
         [](const QString& l) { Files::WriteAtomic(l, "999999 here\n"); }},
        {"a folder named .lock", [](const QString& l) { QDir().mkpath(l + QStringLiteral("/inside")); }},
    };
    for (const auto& row : rows) {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        ASSERT_TRUE(QDir().mkdir(data));
        // mkdir leaves the mode to the umask, and a folder that others can write to is refused.
        // Fixing the mode here makes sure that the lock alone decides the result.
        QFile::setPermissions(data, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        row.leave(data + QStringLiteral("/.lock"));
        Platform::DataFolder folder(data);
        QString error;
        EXPECT_TRUE(folder.Open(&error)) << row.name << ": " << error.toStdString();
        // Both objects live in this one process, so a lock that only told processes apart would
        // let the second one in.
        Platform::DataFolder second(data);
        EXPECT_FALSE(second.Open()) << row.name << ": a folder really in use still refuses";
        // Separates "in use" from the other refusals; the test of foreign folders expects false
        // here.
        EXPECT_TRUE(second.HeldByAnother()) << row.name;
    }
}

// A folder given on the command line is used as it is, or refused with the reason; nothing
// in it or about it changes.
TEST(DataFolder, AFolderThatIsNotTheUsersOwnIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QString shared = dir.filePath(QStringLiteral("shared"));
    const QString own = dir.filePath(QStringLiteral("own"));
    const QString other = dir.filePath(QStringLiteral("other"));
    for (const QString& p : {shared, own, other})
        ASSERT_TRUE(QDir().mkdir(p));
    ::chmod(QFile::encodeName(shared).constData(), 01777);
    ::chmod(QFile::encodeName(own).constData(), 0755);
    ASSERT_TRUE(QFile::link(shared, dir.filePath(QStringLiteral("to-shared"))));
    ASSERT_TRUE(QFile::link(own, dir.filePath(QStringLiteral("to-own"))));
    // A folder of another user: made so when running as root, else one that already is.
    const QString foreign =
        ::geteuid() == 0 && ::chown(QFile::encodeName(other).constData(), 65534, 65534) == 0
            ? other
            : QStringLiteral("/");
    // Each row names the folder, whether Open must accept it and, for a refusal, words that the
    // error must hold. The links check that the judgement falls on the folder they lead to and not
    // on the link.
    struct Row {
        const char* name;
        QString path;
        bool usable;
        const char* why;
    } rows[] = {
        {"a shared temporary folder", shared, false, "others can write"},
        {"a symlink to a shared folder", dir.filePath(QStringLiteral("to-shared")), false,
         "others can write"},
        {"a folder of another user", foreign, false, "another user"},
        {"a symlink to a folder of one's own", dir.filePath(QStringLiteral("to-own")), true, ""},
        {"a folder of one's own that others can read", own, true, ""},
    };
    for (const auto& row : rows) {
        // lstat describes a link itself and doesn't follow it. The link and its target are
        // therefore measured apart, the target by its canonical path.
        const auto modeOf = [](const QString& p) {
            struct stat info {};
            ::lstat(QFile::encodeName(p).constData(), &info);
            return info.st_mode;
        };
        const mode_t before = modeOf(row.path);
        const QString target = QFileInfo(row.path).canonicalFilePath();
        const mode_t targetBefore = modeOf(target);
        // Hidden is needed because the lock's name starts with a dot; without it a lock dropped
        // into a refused folder would go unseen.
        const QStringList entries =
            QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        {
            // The block ends the folder before the modes are compared, so a change made on closing
            // would be caught as well.
            Platform::DataFolder folder(row.path);
            QString error;
            EXPECT_EQ(folder.Open(&error), row.usable) << row.name;
            EXPECT_TRUE(error.contains(QLatin1String(row.why))) << row.name << ": " << error.toStdString();
            EXPECT_FALSE(folder.HeldByAnother()) << row.name;
        }
        EXPECT_EQ(modeOf(row.path), before) << row.name;
        EXPECT_EQ(modeOf(target), targetBefore) << row.name << ": no chmod through a symlink";
        // An accepted folder may gain a lock file, so its entries are compared only after a
        // refusal.
        if (!row.usable) {
            EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), entries)
                << row.name << ": nothing dropped into it";
        }
    }
    // Neither "new" nor "data" exists yet, so Open has to create the parent too.
    Platform::DataFolder fresh(dir.filePath(QStringLiteral("new/data")));
    ASSERT_TRUE(fresh.Open());
    // Qt keeps these flags as hex digits, not octal: 0x0070 is the group and 0x0007 is everyone
    // else. The mask leaves out the owner's bits in 0x7000 and the user's in 0x0700.
    EXPECT_EQ(QFileInfo(fresh.Root()).permissions() & 0x0077, QFile::Permissions())
        << "a new folder is owner-only";
    EXPECT_EQ(QFileInfo(fresh.Path(QStringLiteral(".lock"))).permissions() & 0x0077, QFile::Permissions());
}

// The lock's note outlives its holder (a kill, a crash) and tells the next holder which
// stores were still failing to save; the next holder's own note starts clean.
TEST(DataFolder, TheNextRunLearnsWhichStoresWereLeftUnsaved) {
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QStringList failing = {QStringLiteral("聊天记录"), QStringLiteral("设置")};
    {
        // Nothing here clears the note before the block ends. The end of the object must release
        // the lock but keep the file's content, or the next run could not open the folder or would
        // learn nothing.
        Platform::DataFolder run(data);
        ASSERT_TRUE(run.Open());
        EXPECT_TRUE(run.UnsavedLastTime().isEmpty());
        run.NoteUnsaved(failing);
        run.NoteUnsaved({QStringLiteral("聊天记录")}); // a shorter note leaves nothing behind
        run.NoteUnsaved(failing);
    }
    {
        Platform::DataFolder next(data);
        ASSERT_TRUE(next.Open());
        // The list must be taken over during Open, before the file is rewritten: the next line
        // finds no trace of it on disk.
        EXPECT_EQ(next.UnsavedLastTime(), failing);
        EXPECT_FALSE(Files::Read(next.Path(QStringLiteral(".lock")))->contains("unsaved"));
        next.NoteUnsaved(failing);
        next.NoteUnsaved({}); // saving works again before it ends
    }
    Platform::DataFolder after(data);
    ASSERT_TRUE(after.Open());
    EXPECT_TRUE(after.UnsavedLastTime().isEmpty());
}

TEST(DataFolder, ASecondCopyCannotTakeTheFolder) {
    QTemporaryDir dir;
    Platform::DataFolder first(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(first.Open());
    // Opened while the first is still alive; the path is the same, and the first Open has created
    // the folder.
    Platform::DataFolder second(dir.filePath(QStringLiteral("data")));
    QString error;
    EXPECT_FALSE(second.Open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("already running")));
    EXPECT_EQ(QFileInfo(first.Root()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

} // namespace
