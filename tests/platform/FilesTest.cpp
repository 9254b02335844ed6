#include "platform/Files.h"
#include "platform/DataFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

TEST(Files, AFailedWriteLeavesTheOldFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.dat"));
    ASSERT_TRUE(Files::WriteAtomic(path, "kept"));
    // The temporary name is taken by a folder: the write fails before touching the file.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("save.dat.tmp")));
    QString error;
    EXPECT_FALSE(Files::WriteAtomic(path, "lost", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(*Files::Read(path), QByteArray("kept"));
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
