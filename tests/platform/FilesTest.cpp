#include "platform/Files.h"
#include "platform/DataFolder.h"
#include "platform/FaultPlan.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace Files = Platform::Files;

namespace {

TEST(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chat.json"));
    ASSERT_TRUE(Files::WriteAtomic(path, "old"));
    ASSERT_TRUE(Files::WriteAtomic(path, "new"));
    EXPECT_EQ(*Files::Read(path), QByteArray("new"));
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
        Platform::FaultPlan plan;
        row.fault(plan);
        QString error;
        EXPECT_FALSE(Files::WriteAtomic(path, "a longer text that is lost", &error)) << row.name;
        EXPECT_FALSE(error.isEmpty()) << row.name;
        EXPECT_EQ(*Files::Read(path), QByteArray("kept")) << row.name;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("save.dat")})
            << row.name;
    }
}

TEST(Files, AReadErrorIsNotAMissingFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    EXPECT_EQ(Files::ReadFile(path).status, Files::ReadResult::Missing);
    ASSERT_TRUE(Files::WriteAtomic(path, "{}"));
    for (auto op : {Platform::FileOp::Open, Platform::FileOp::Read}) {
        Platform::FaultPlan plan;
        plan.Fail(op, 1, EIO, 0);
        const auto read = Files::ReadFile(path);
        EXPECT_EQ(read.status, Files::ReadResult::Error);
        EXPECT_TRUE(read.error.contains(QStringLiteral("history.json")));
        EXPECT_TRUE(Files::SetAside(path).isEmpty()) << "what can't be read can't be copied";
    }
    EXPECT_EQ(Files::ReadFile(path).bytes, QByteArray("{}"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(Files::ReadFile(dir.filePath(QStringLiteral("folder"))).status, Files::ReadResult::Error);
}

TEST(Files, SetAsideKeepsAnExactCopyUnderANewName) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.json"));
    ASSERT_TRUE(Files::WriteAtomic(path, "{broken"));
    const QString first = Files::SetAside(path);
    const QString second = Files::SetAside(path);
    EXPECT_TRUE(first.contains(QStringLiteral("history.json.unreadable-")));
    EXPECT_NE(first, second);
    EXPECT_EQ(*Files::Read(first), QByteArray("{broken"));
    EXPECT_TRUE(Files::SetAside(dir.filePath(QStringLiteral("missing"))).isEmpty());
}

TEST(DataFolder, ASecondCopyCannotTakeTheFolder) {
    QTemporaryDir dir;
    Platform::DataFolder first(dir.filePath(QStringLiteral("data")));
    ASSERT_TRUE(first.Open());
    Platform::DataFolder second(dir.filePath(QStringLiteral("data")));
    QString error;
    EXPECT_FALSE(second.Open(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("already running")));
    EXPECT_EQ(QFileInfo(first.Root()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

} // namespace
