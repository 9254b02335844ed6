#include "chat/ChatDataManager.h"
#include "platform/Files.h"
#include "support/LogCapture.h"
#include "support/TestEngine.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace DeepSeek;

namespace {

class HistoryStore : public ::testing::Test {
protected:
    void SetUp() override { Restart(); }
    void Restart() {
        engine.reset();
        engine =
            std::make_unique<TestSupport::TestEngine>(QDateTime(QDate(2026, 2, 14), QTime(9, 0)), dir.path());
        store = ChatDataManager::Instance();
    }
    QString FilePath() const { return dir.filePath(QStringLiteral("Velmora/chat_history.json")); }
    QByteArray File() const { return Platform::Files::Read(FilePath()).value_or(QByteArray()); }
    QStringList Texts() const {
        QStringList out;
        for (const auto& r : store->GetChatHistory())
            out << r.message;
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<TestSupport::TestEngine> engine;
    ChatDataManager* store = nullptr;
};

TEST_F(HistoryStore, QueuedRecordsAreWrittenInBatches) {
    for (int i = 0; i < 4; ++i)
        store->SaveMessage(QStringLiteral("第%1条").arg(i), true);
    EXPECT_FALSE(QFile::exists(FilePath()));
    store->SaveMessage(QStringLiteral("第4条"), true); // the fifth writes at once
    EXPECT_EQ(Texts().size(), 5);
    EXPECT_TRUE(QFile::exists(FilePath()));
    store->SaveMessage(QStringLiteral("第5条"), true);
    engine->Step(0.6);
    EXPECT_EQ(store->QueuedCount(), 0);
    EXPECT_TRUE(File().contains("第5条"));
}

TEST_F(HistoryStore, FileKeepsScreenOrderAndSurvivesARestart) {
    store->SaveMessage(QStringLiteral("你好"), true);
    store->SaveMessageImmediately(QStringLiteral("你好呀"), false);
    const QByteArray bytes = File();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.contains("\"version\": 2"));
    EXPECT_FALSE(bytes.contains("timestamp"));
    Restart();
    EXPECT_EQ(Texts(), QStringList({QStringLiteral("你好"), QStringLiteral("你好呀")}));
    EXPECT_EQ(store->GetChatHistory().at(1).role, QStringLiteral("assistant"));
}

TEST_F(HistoryStore, ReadsFilesWithoutMarkOrSource) {
    QDir().mkpath(dir.filePath(QStringLiteral("Velmora")));
    Platform::Files::WriteAtomic(
        FilePath(),
        R"({"version":2,"messages":[{"message":"旧","isUser":true,"role":"user","bubbleType":0}]})");
    Restart();
    ASSERT_EQ(Texts(), QStringList({QStringLiteral("旧")}));
    EXPECT_TRUE(store->GetChatHistory().at(0).sourceSystem.isEmpty());
}

TEST_F(HistoryStore, UnreadableHistoryIsSetAsideBeforeAnythingIsWritten) {
    for (const QByteArray& bad : {QByteArray("{\"messages\": [tru"), QByteArray("{\"version\":2}")}) {
        QDir(dir.filePath(QStringLiteral("Velmora"))).removeRecursively();
        QDir().mkpath(dir.filePath(QStringLiteral("Velmora")));
        Platform::Files::WriteAtomic(FilePath(), bad);
        Restart();
        EXPECT_TRUE(Texts().isEmpty());
        store->SaveMessageImmediately(QStringLiteral("新的"), false);
        const QStringList aside =
            QDir(dir.filePath(QStringLiteral("Velmora")))
                .entryList({QStringLiteral("chat_history.json.unreadable-*")}, QDir::Files);
        ASSERT_EQ(aside.size(), 1) << bad.constData();
        EXPECT_EQ(Platform::Files::Read(dir.filePath(QStringLiteral("Velmora/")) + aside[0]), bad);
    }
}

TEST_F(HistoryStore, AFileThatCantBeReadOrWrittenIsToldOnEachPathAndKeepsTheRecords) {
    // A folder where the file should be: it can be neither read nor replaced.
    engine.reset();
    ASSERT_TRUE(QDir().mkpath(FilePath()));
    TestSupport::LogCapture log;
    Restart();
    EXPECT_TRUE(log.Has(QStringLiteral("加载聊天历史时发生错误: "))) << log.lines.join('\n').toStdString();
    store->SaveMessageImmediately(QStringLiteral("别丢"), true);
    EXPECT_TRUE(log.Has(QStringLiteral("立即保存消息时发生错误: ")));
    EXPECT_FALSE(log.Has(QStringLiteral("立即保存用户消息")));
    for (int i = 0; i < 5; ++i)
        store->SaveMessage(QStringLiteral("排队%1").arg(i), true);
    EXPECT_TRUE(log.Has(QStringLiteral("保存消息队列时发生错误: ")));
    EXPECT_TRUE(log.Has(QStringLiteral("添加消息到保存队列时发生错误: ")));
    EXPECT_EQ(Texts().size(), 6) << "every record stays in memory";
    store->ClearHistory();
    EXPECT_TRUE(log.Has(QStringLiteral("清除历史记录时发生错误: ")));
    EXPECT_TRUE(QFileInfo(FilePath()).isDir()) << "nothing was written over";
}

TEST_F(HistoryStore, KeepsTheNewest2000) {
    for (int i = 0; i < 2000; ++i)
        store->SaveMessage(QString::number(i), true);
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
    engine->Step(1);
    EXPECT_FALSE(QFile::exists(FilePath()));
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("Velmora"))).exists());
    EXPECT_TRUE(Texts().isEmpty());
    store->SaveMessage(QString(), true);
    EXPECT_EQ(store->QueuedCount(), 0);
}

TEST_F(HistoryStore, PauseAndQuitGameWriteTheQueue) {
    store->SaveMessage(QStringLiteral("暂停前"), true);
    (*engine)->Pause(true);
    EXPECT_TRUE(File().contains("暂停前"));
    store->SaveMessage(QStringLiteral("退出前"), true);
    store->SaveMessage(QStringLiteral("也在退出前"), true);
    store->QuitGame();
    engine->Ticks(3);
    EXPECT_TRUE(File().contains("也在退出前"));
    EXPECT_TRUE((*engine)->IsQuitting());
}

TEST_F(HistoryStore, AppEndedWhileQuitGameWaitsAFrameStillWritesTheQueue) {
    store->SaveMessage(QStringLiteral("刚发出"), true);
    store->QuitGame(); // takes the queue into the list, then waits a frame before writing
    (*engine)->Quit();
    EXPECT_TRUE(File().contains("刚发出"));
}

} // namespace
