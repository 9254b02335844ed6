/*
 * Feeds the recorder user messages and replies, and follows them into its history, the panel's
 * book, the turn count and the day's file. Keywords found in a message are filed through the panel
 * under the current date, and the day file is then rewritten from that day's entries. The
 * twentieth user turn adds a summary, and a new date starts the history, the turn count and the
 * keywords afresh.
 */
#include "memorybook/DayFile.h"
#include "memorybook/MemoryBookFixture.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "ui/Label.h"
#include <QDir>
#include <QFile>

namespace {

using Recorder = BookFixture;

QString DayFilePath(const QString& dataDir, const QString& date) {
    return QDir(dataDir).filePath(QStringLiteral("每日记忆/") + DayFile::FileName(date));
}

// A file that cannot be read gives empty bytes, which match none of the expected contents, as each
// of those starts with a byte order mark.
QByteArray Bytes(const QString& path) {
    Platform::DurableFile::WaitForSaves(); // day files are written in the background
    return Platform::Files::Read(path).value_or(QByteArray());
}

TEST_F(Recorder, RecordsNothingWhileSwitchedOff) {
    recorder->enableAutoRecord = false;
    recorder->ProcessUserMessage(QStringLiteral("我喜欢吃火锅"));
    recorder->ProcessAiMessage(QStringLiteral("火锅很开心"));
    EXPECT_TRUE(panel->Book().entries.isEmpty());
    EXPECT_TRUE(recorder->History().isEmpty());
    // The switch stops the turn count too, so messages sent while it is off bring no summary
    // closer.
    EXPECT_EQ(panel->GetTurnCount(), 0);
}

TEST_F(Recorder, FilesEachKeywordOnceADayOnTodaysPage) {
    recorder->ProcessUserMessage(QStringLiteral("我不喜欢吃辣"));
    // 喜欢 is also found inside 不喜欢, so one message of dislike files two entries tagged Preference
    // beside the one tagged Dislike.
    EXPECT_EQ(Contents(), (QStringList{QStringLiteral("[我不喜欢吃辣] → 喜欢"),
                                       QStringLiteral("[我不喜欢吃辣] → 喜欢吃辣"),
                                       QStringLiteral("[我不喜欢吃辣] → 不喜欢吃辣")}));
    QStringList tags;
    for (const auto& e : panel->Book().entries)
        tags << e.tags;
    EXPECT_EQ(tags, (QStringList{QStringLiteral("Preference"), QStringLiteral("Preference"),
                                 QStringLiteral("Dislike")}));
    recorder->ProcessAiMessage(QStringLiteral("是呀"));
    // The reply holds no keyword: it lengthens the history but files nothing.
    EXPECT_EQ(panel->Book().entries.size(), 3);
    EXPECT_EQ(panel->GetTurnCount(), 1); // replies count no turn
    EXPECT_EQ(recorder->History().size(), 2);
}

TEST_F(Recorder, TheDayFileHoldsTheRewriteOfTodaysEntriesOnly) {
    panel->AddEntryToDate(QStringLiteral("昨天的事"), QStringLiteral("Custom"), QStringLiteral("2026-02-13"));
    panel->OpenPanel(); // the panel shows yesterday's page, which the rewrite must not list
    recorder->ProcessUserMessage(QStringLiteral("今天天气很好"));
    recorder->ProcessAiMessage(QStringLiteral("是呀"));
    const QString rule(43, QChar(0x2550));
    // Numbering starts at 01 with today's first entry; yesterday's is neither listed nor counted.
    const QString expected = rule + QStringLiteral("\n          今日记忆 - 2026-02-14\n") + rule +
                             QStringLiteral("\n\n") +
                             QStringLiteral("01. [Custom] [今天天气很好] → 今天天气很好\n") +
                             QStringLiteral("02. [Custom] [今天天气很好] → 好\n\n") + rule +
                             QStringLiteral("\n  最后更新: 2026-02-14 09:00:00\n") + rule + u'\n';
    const QByteArray bytes = Bytes(DayFilePath(dataDir.path(), QStringLiteral("2026-02-14")));
    // The file starts with the UTF-8 byte order mark, and the comparison covers each byte after
    // it, line breaks included.
    EXPECT_EQ(bytes, QByteArrayLiteral("\xEF\xBB\xBF") + expected.toUtf8());
}

TEST_F(Recorder, AppendsComeBeforeTheRewriteReplacesThem) {
    const QString path = DayFilePath(dataDir.path(), QStringLiteral("2026-02-14"));
    recorder->enableAutoRecord = true;
    // Without a panel there is no rewrite, so the appended lines stay.
    panel->deleteLater();
    engine->Ticks(1);
    (*engine)->SetInstance<MemoryBookPanel>(nullptr);
    recorder->ProcessUserMessage(QStringLiteral("你好"));
    // The append alone writes the mark and one line with the time and the speaker, without the
    // header of a rewritten file.
    EXPECT_EQ(Bytes(path),
              QByteArrayLiteral("\xEF\xBB\xBF") + QStringLiteral("[09:00:00] 【用户】你好\n").toUtf8());
}

TEST_F(Recorder, TheTwentiethUserTurnFilesOneLocalSummary) {
    for (int i = 1; i <= 20; ++i) {
        recorder->ProcessUserMessage(QStringLiteral("第%1句话").arg(i));
        recorder->ProcessAiMessage(QStringLiteral("嗯"));
    }
    int summaries = 0;
    for (const auto& e : panel->Book().entries)
        if (e.isAISummary) {
            ++summaries;
            EXPECT_EQ(e.tags, QStringList{QStringLiteral("AI总结")});
            // The summary is made while the twentieth user message is handled, before its reply
            // arrives, so it counts 20 messages but 19 replies.
            EXPECT_TRUE(e.content.contains(QStringLiteral("本次对话: 20条用户消息 + 19条AI回复")));
            EXPECT_EQ(e.date, QStringLiteral("2026-02-14"));
        }
    EXPECT_EQ(summaries, 1);
    EXPECT_EQ(panel->tooltipText->text(), QStringLiteral("记忆总结中，请稍后打开面板查看"));
}

TEST_F(Recorder, ADayChangeResetsTheWindowTheKeywordsAndStartsANewDayFile) {
    // Ten seconds before midnight, so the step of 15 s below ends at 00:00:05 on the 15th.
    Boot(QDateTime(QDate(2026, 2, 14), QTime(23, 59, 50)));
    for (int i = 0; i < 15; ++i)
        recorder->ProcessUserMessage(QStringLiteral("我喜欢猫"));
    engine->Step(15);
    EXPECT_EQ(recorder->CurrentDateKey(), QStringLiteral("2026-02-15"));
    EXPECT_EQ(panel->GetTurnCount(), 0);
    EXPECT_TRUE(recorder->History().isEmpty());
    // No message has come on the new day yet, so its file holds just the header.
    const QByteArray header = Bytes(DayFilePath(dataDir.path(), QStringLiteral("2026-02-15")));
    EXPECT_EQ(header,
              QByteArrayLiteral("\xEF\xBB\xBF") + DayFile::Header(QStringLiteral("2026-02-15")).toUtf8());
    for (int i = 0; i < 19; ++i)
        recorder->ProcessUserMessage(QStringLiteral("我喜欢猫"));
    // Had the 15 turns of the day before still counted, the window would have closed on the fifth
    // message of the new day.
    EXPECT_FALSE(panel->ShouldAutoSummarize());
    recorder->ProcessUserMessage(QStringLiteral("我喜欢猫"));
    EXPECT_TRUE(panel->ShouldAutoSummarize()); // a whole window after the change
    int filedToday = 0;
    // The condition adds 1 or 0; the summary made by the twentieth message is left out.
    for (const auto& e : panel->Book().entries)
        filedToday += e.date == QStringLiteral("2026-02-15") && !e.isAISummary;
    // Twenty equal messages give two entries, because a keyword is filed once a day.
    EXPECT_EQ(filedToday, 2); // 喜欢 and 喜欢猫, filed again on the new day
}

TEST_F(Recorder, AMessageJustAfterMidnightIsFiledUnderTheNewDay) {
    // The start's frame has looked at the date; midnight passes a few frames later, and a
    // message comes before the frames look again.
    Boot(QDateTime(QDate(2026, 2, 14), QTime(23, 59, 59, 850)));
    engine->Ticks(10);
    // The message has to look at the date itself, and do so before it files and counts; otherwise
    // its entries would land on the 14th and the reset would wipe its turn.
    recorder->ProcessUserMessage(QStringLiteral("我喜欢猫"));
    EXPECT_EQ(recorder->CurrentDateKey(), QStringLiteral("2026-02-15"));
    ASSERT_FALSE(panel->Book().entries.isEmpty());
    for (const auto& e : panel->Book().entries)
        EXPECT_EQ(e.date, QStringLiteral("2026-02-15")) << e.content.toStdString();
    EXPECT_EQ(panel->GetTurnCount(), 1); // the day's window starts with this message
}

TEST_F(Recorder, ADayFolderThatCannotBeWrittenLeavesTheBookGoingOn) {
    const QString folder = QDir(dataDir.path()).filePath(QStringLiteral("每日记忆"));
    // The folder may exist already, and a file of the same name can only be created once it is
    // gone.
    QDir(folder).removeRecursively();
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    recorder->ProcessUserMessage(QStringLiteral("我喜欢猫"));
    // The keyword must be in the book even though the day file could not be written.
    EXPECT_FALSE(panel->Book().entries.isEmpty());
}

TEST_F(Recorder, AHugeReplyIsFiledAsShortEntries) {
    // About a million equal characters with no punctuation, so nothing in the text itself limits
    // the length of a sentence or a keyword.
    const QString reply = QString(1 << 20, QChar(0x4E2D));
    recorder->ProcessAiMessage(reply);
    ASSERT_EQ(panel->Book().entries.size(), 2); // twelve of 中, and the four at the end
    for (const auto& e : panel->Book().entries)
        EXPECT_LT(e.content.size(), 60);
}

} // namespace
