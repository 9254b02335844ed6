#include "platform/Settings.h"
#include "platform/Files.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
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
        s.SetString(QStringLiteral("quote'; DROP TABLE settings; --"), QStringLiteral("x"));
        s.DeleteKey(QStringLiteral("gone"));
        s.Save();
        s.SetInt(QStringLiteral("n"), 5);
        s.DeleteAll();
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
    const pid_t child = fork();
    if (child == 0) {
        Settings s(db);
        s.SetString(QStringLiteral("said"), QString(4096, QLatin1Char('x')));
        s.SetInt(QStringLiteral("count"), 1);
        s.Save();
        s.SetInt(QStringLiteral("count"), 2); // changed, never saved
        s.SetInt(QStringLiteral("unsaved"), 3);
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
        EXPECT_TRUE(s.IsPersistent());
        s.SetInt(QStringLiteral("a"), 1);
    }
    const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("settings.db.unreadable-*")});
    ASSERT_EQ(aside.size(), 1);
    QFile copy(dir.filePath(aside[0]));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), garbage);
    EXPECT_EQ(Settings(db).GetInt(QStringLiteral("a")), 1);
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
            EXPECT_LE(s.QueuedChanges(), 1);
        }
        s.SetString(QStringLiteral("gone"), QStringLiteral("x"));
        s.Save();
        s.SetString(QStringLiteral("kept"), QStringLiteral("y"));
        s.Save();
        s.DeleteKey(QStringLiteral("gone"));
        s.Save();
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
