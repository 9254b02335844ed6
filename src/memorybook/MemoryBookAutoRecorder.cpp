/*
 * Takes each chat message through one path: check the date, file keywords in the book, remember
 * the message, append it to the day file, count the turn and perhaps summarise, then save. The
 * panel owns the book, while this object holds the history, the day's keywords and a copy of the
 * day file's bytes. That file is written whole each time, so appends build on the copy and a
 * rewrite from the book replaces it. Awake must claim the instance before the frame and date
 * checks do anything.
 */
#include "memorybook/MemoryBookAutoRecorder.h"
#include "host/Engine.h"
#include "memorybook/DayFile.h"
#include "memorybook/MemoryBookPanel.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include <QDir>

namespace DeepSeek::MemoryBook {

namespace {
const QString TAG = QStringLiteral("[MemoryBookAutoRecorder] ");
QString Rule40() {
    return QString(40, u'=');
}
QString Heavy(int n) {
    return QString(n, QChar(0x2501));
}
} // namespace

MemoryBookAutoRecorder::MemoryBookAutoRecorder(QObject* parent)
    : DeepSeek::ChatRecorder(parent) {}

// Defined here, where DurableFile is a complete type; the header only declares it, and the
// unique_ptr needs the full type to delete it.
MemoryBookAutoRecorder::~MemoryBookAutoRecorder() = default;

// todayMemoryFilePath must already be set for the current day. The old file object and its bytes
// go first, so nothing from another day can be appended to this one.
void MemoryBookAutoRecorder::OpenDayFile() {
    dayFile.reset();
    dayBytes.clear();
    if (!enableDailyFileStorage || todayMemoryFilePath.isEmpty())
        return;
    dayFile = std::make_unique<Platform::DurableFile>(todayMemoryFilePath, QStringLiteral("今日记忆文件"),
                                                      Host()->SaveStatus());
    // A result that is neither Ok nor Error passes quietly and leaves dayBytes empty, so the next
    // append starts a new text with the byte-order mark.
    const Platform::Files::ReadResult read = dayFile->Load();
    if (read.IsOk())
        dayBytes = read.bytes;
    else if (read.status == Platform::Files::ReadResult::Error)
        qCCritical(lcApp).noquote() << TAG + QStringLiteral("读取文件失败: ") + read.error;
}

void MemoryBookAutoRecorder::WriteDayFile(const QByteArray& bytes) {
    // The copy is updated at once, without waiting for the save, so several appends in a row each
    // build on the one before.
    dayBytes = bytes;
    // The bytes are captured by value because the save may run in the background after this call
    // has returned.
    if (dayFile)
        dayFile->Save([bytes] { return bytes; });
}

void MemoryBookAutoRecorder::OnApplicationPause(bool paused) {
    // Flushes on the way into a pause, not on resume. dayFile is null when storage was off at the
    // start or the claim failed.
    if (paused && dayFile)
        dayFile->Flush();
}

void MemoryBookAutoRecorder::OnApplicationQuit() {
    if (dayFile)
        dayFile->Flush();
}

MemoryBookAutoRecorder* MemoryBookAutoRecorder::Instance() {
    Host::Engine* engine = Host::Engine::Current();
    // The lookup uses the base type because Awake claims the instance under it. The result is null
    // without an engine or when the registered recorder is of another class.
    return engine ? qobject_cast<MemoryBookAutoRecorder*>(engine->Instance<DeepSeek::ChatRecorder>())
                  : nullptr;
}

MemoryBookPanel* MemoryBookAutoRecorder::Panel() const {
    return MemoryBookPanel::Instance();
}

// This one form of the date serves as the day's key, as the date of book entries and as part of
// the day file's name, so the three must change together.
QString MemoryBookAutoRecorder::Today() const {
    return Host()->Clock().Now().toString(QStringLiteral("yyyy-MM-dd"));
}

QString MemoryBookAutoRecorder::Folder() const {
    return Host()->DataPath(dailyMemoryFilePath);
}

void MemoryBookAutoRecorder::Awake() {
    // A copy in a scene loaded again is destroyed by the claim, this object with it: touch
    // nothing of it then.
    if (!Host()->ClaimInstance<DeepSeek::ChatRecorder>(this, true))
        return;
    // Start, Update and the date check in Process rely on this flag, so a copy that lost the claim
    // does none of that work.
    registered = true;
    currentDateKey = Today();
    if (enableDailyFileStorage) {
        todayMemoryFilePath = Folder() + u'/' + DayFile::FileName(currentDateKey);
        if (!QDir(Folder()).exists()) {
            if (Platform::Files::MakeOwnerOnlyFolder(Folder())) {
                if (debugMode)
                    qCInfo(lcApp).noquote() << TAG + QStringLiteral("创建目录: ") + Folder();
            } else {
                // A failure here is only logged; the day file is still opened and the book doesn't
                // depend on it.
                qCCritical(lcApp).noquote() << TAG + QStringLiteral("创建目录失败: ") + Folder();
            }
        }
        OpenDayFile();
    }
}

void MemoryBookAutoRecorder::Start() {
    if (!registered)
        return;
    // The date may have changed between Awake and the first frame.
    CheckNewDay();
    // Without a panel, keywords, turns and summaries are skipped, but the history and the day
    // file's appended lines go on.
    if (!Panel()) {
        qCWarning(lcApp).noquote() << TAG + QStringLiteral("MemoryBookPanel未找到，自动录制功能将受限");
    } else if (debugMode) {
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("自动录制器已启动，日期: ") + currentDateKey;
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("今日记忆文件: ") + todayMemoryFilePath;
    }
}

void MemoryBookAutoRecorder::Update() {
    // The date is read a few times a second, not on every frame: a new day is seen within a
    // quarter of a second, and a message looks at the date before it is recorded.
    const double now = Host()->Clock().RealTime();
    if (!registered || now < nextDayLook)
        return;
    // Counted from this frame, not from the old mark, so a long stall is followed by one look and
    // not by a burst of them.
    nextDayLook = now + 0.25;
    CheckNewDay();
}

void MemoryBookAutoRecorder::CheckNewDay() {
    const QString today = Today();
    // Any different date counts as a new day, including an earlier one after the clock is set
    // back.
    if (today == currentDateKey)
        return;
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("检测到新的一天 ") + today +
                                       QStringLiteral("，重置计数器");
    // The key and the path change before the rest, since the file opened below and its title are
    // made from them.
    currentDateKey = today;
    if (enableDailyFileStorage)
        todayMemoryFilePath = Folder() + u'/' + DayFile::FileName(currentDateKey);
    if (MemoryBookPanel* panel = Panel())
        panel->ResetConversationTurnCount();
    // With this set empty, a keyword recorded yesterday can be recorded again on the new page.
    sessionKeywords.clear();
    conversationHistory.clear();
    if (enableDailyFileStorage) {
        OpenDayFile();
        WriteDayFile(DayFile::Bytes(DayFile::Header(currentDateKey))); // replaces any file of that name
    }
}

void MemoryBookAutoRecorder::ProcessChatMessage(const QString& message, bool isUserMessage) {
    if (isUserMessage)
        ProcessUserMessage(message);
    else
        ProcessAiMessage(message);
}

void MemoryBookAutoRecorder::ProcessUserMessage(const QString& message) {
    Process(message, true);
}

void MemoryBookAutoRecorder::ProcessAiMessage(const QString& message) {
    Process(message, false);
}

// An exception from any step ends the ones after it for this message, SaveAll included.
void MemoryBookAutoRecorder::Process(const QString& message, bool user) {
    if (!enableAutoRecord || message.isEmpty())
        return;
    Host::Engine::Guard("MemoryBookAutoRecorder", [&] {
        // The frames look at the date only a few times a second: a message just after
        // midnight must still be filed under the new day.
        if (registered)
            CheckNewDay();
        if (debugMode)
            qCInfo(lcApp).noquote() << TAG +
                                           (user ? QStringLiteral("处理用户消息: ")
                                                 : QStringLiteral("处理AI回复: ")) +
                                           Platform::Text::Cut(message, 50) + QLatin1String("...");
        for (const QString& keyword : ExtractKeywords(message, maxKeywordsPerMessage))
            AddKeywordEntry(keyword, message);
        // These switches affect the history alone; keywords and day file lines are made either
        // way. Since summaries read the history, leaving out user messages also leaves their
        // preferences and highlights empty.
        if (user ? recordUserMessages : recordAiMessages)
            Remember(message, user);
        if (enableDailyFileStorage)
            AppendToDailyFile((user ? QStringLiteral("【用户】") : QStringLiteral("【AI】")) + message);
        // Only user messages count as turns, so a question and its reply make one. The message is
        // already in the history and the turn counted before the test, so a summary set off here
        // includes it.
        if (user) {
            if (MemoryBookPanel* panel = Panel()) {
                panel->IncrementConversationTurn();
                if (enableAutoSummarize && panel->ShouldAutoSummarize())
                    GenerateAISummary();
            }
        }
        SaveAll();
    });
}

void MemoryBookAutoRecorder::AddKeywordEntry(const QString& keyword, const QString& sourceMessage) {
    MemoryBookPanel* panel = Panel();
    if (!panel)
        return;
    // Compares the exact text, so "喜欢" and "喜欢猫" are two keywords. Without a panel the method has
    // already returned and marked nothing, which leaves the keyword free to be recorded later.
    if (sessionKeywords.contains(keyword)) {
        if (debugMode)
            qCInfo(lcApp).noquote() << TAG + QStringLiteral("关键词 '") + keyword +
                                           QStringLiteral("' 已在本次会话中录入过，跳过");
        return;
    }
    const QString type = DataTypeName(ClassifyKeyword(keyword));
    const QString source = sourceMessage.size() > 30
                               ? Platform::Text::Cut(sourceMessage, 30) + QLatin1String("...")
                               : sourceMessage;
    // The entry shows where the keyword came from: "喜欢猫" out of "我喜欢猫" is stored as "[我喜欢猫] →
    // 喜欢猫".
    panel->AddEntryToDate(u'[' + source + QStringLiteral("] → ") + keyword, type, currentDateKey);
    sessionKeywords.insert(keyword);
    if (enableDailyFileStorage)
        AppendToDailyFile(QStringLiteral("【关键词】(%1) %2").arg(type, keyword));
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("已录入关键词: %1 (%2)").arg(keyword, type);
}

// Works whatever enableAutoRecord says, and doesn't check for repeats or add to the history, so
// the same content can be filed twice.
void MemoryBookAutoRecorder::AddMemoryEntry(const QString& content, MemoryBookDataType dataType) {
    if (content.isEmpty())
        return;
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("手动添加记忆: ") + content;
    if (MemoryBookPanel* panel = Panel())
        panel->AddEntryToDate(content, DataTypeName(dataType), currentDateKey);
    if (enableDailyFileStorage)
        AppendToDailyFile(QStringLiteral("【记忆】") + content);
    SaveAll();
}

void MemoryBookAutoRecorder::Remember(const QString& message, bool user) {
    conversationHistory.append({message, user, Host()->Clock().Now()});
    // Each call adds one message, so dropping one is enough to hold the limit: the 51st pushes out
    // the first.
    if (conversationHistory.size() > MAX_HISTORY)
        conversationHistory.removeFirst();
}

// With a panel, the day file ends up as the numbered list of the book's entries for the day, in
// place of the lines appended before. Without one nothing is rewritten and those lines stay.
void MemoryBookAutoRecorder::SaveAll() {
    MemoryBookPanel* panel = Panel();
    if (!panel)
        return;
    panel->SaveAllChanges();
    panel->ForceRefreshUI();
    if (enableDailyFileStorage)
        RewriteDailyFile();
}

void MemoryBookAutoRecorder::AppendToDailyFile(const QString& content) {
    if (!enableDailyFileStorage || todayMemoryFilePath.isEmpty())
        return;
    const QString line =
        u'[' + Host()->Clock().Now().toString(QStringLiteral("HH:mm:ss")) + QStringLiteral("] ") + content;
    // The line joins the copy in dayBytes and the whole content is handed over again, so the cost
    // of an append grows with the file.
    WriteDayFile(DayFile::Appended(dayBytes, line));
}

void MemoryBookAutoRecorder::RewriteDailyFile() {
    MemoryBookPanel* panel = Panel();
    if (!enableDailyFileStorage || !panel || todayMemoryFilePath.isEmpty())
        return;
    QStringList lines;
    // The book holds other days too, so entries are picked by date. If none match, the file still
    // gets its title and closing lines.
    for (const auto& e : panel->Book().entries)
        if (e.date == currentDateKey)
            lines << QStringLiteral("[Custom] ") + e.content;
    WriteDayFile(DayFile::Bytes(DayFile::Rewritten(currentDateKey, lines, Host()->Clock().Now())));
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("已重写今日记忆文件: ") + todayMemoryFilePath;
}

// Ignores enableAutoSummarize and the turn count, but still needs a panel and at least two
// remembered messages.
void MemoryBookAutoRecorder::TriggerSummary() {
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("手动触发总结");
    GenerateAISummary();
}

// Forgetting the keywords as well means they can be filed again on the same day. The book, the
// panel's turn count and the day file are left alone.
void MemoryBookAutoRecorder::ClearConversationHistory() {
    conversationHistory.clear();
    sessionKeywords.clear();
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("已清除对话历史");
}

void MemoryBookAutoRecorder::ForceRefreshMemoryBookUI() {
    if (MemoryBookPanel* panel = Panel()) {
        panel->ForceRefreshUI();
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("已强制刷新记忆簿UI");
    }
}

void MemoryBookAutoRecorder::GenerateAISummary() {
    MemoryBookPanel* panel = Panel();
    if (!panel) {
        qCWarning(lcApp).noquote() << TAG + QStringLiteral("无法生成总结：MemoryBookPanel未找到");
        return;
    }
    // One message is too little to sum up. This returns before MarkSummaryCompleted, so the panel
    // isn't told of a summary that was never made.
    if (conversationHistory.size() <= 1) {
        if (debugMode)
            qCInfo(lcApp).noquote() << TAG + QStringLiteral("对话历史不足，无法生成总结");
        return;
    }
    // The text comes from word tables, not from a model. The history isn't cleared afterwards, so
    // the next summary may cover the same messages again.
    const QString text = CreateSummaryFromHistory(conversationHistory);
    qCInfo(lcApp).noquote() << Rule40();
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("========== AI开始总结 ==========");
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("对话轮数: %1").arg(conversationHistory.size());
    qCInfo(lcApp).noquote() << TAG + QStringLiteral("总结内容:\n") + text;
    qCInfo(lcApp).noquote() << Rule40();
    panel->MarkSummaryCompleted();
    panel->AddAISummaryToDate(Heavy(11) + QStringLiteral(" AI总结 ") + Heavy(11) + u'\n' + text + u'\n' +
                                  Heavy(24),
                              currentDateKey);
    if (enableDailyFileStorage) {
        AppendToDailyFile(u'\n' + Rule40());
        AppendToDailyFile(QStringLiteral("【AI总结】") +
                          Host()->Clock().Now().toString(QStringLiteral("HH:mm:ss")));
        // AppendToDailyFile puts a time on each call, not on each line, so only the first line of
        // this text carries one.
        AppendToDailyFile(text);
        AppendToDailyFile(Rule40() + u'\n');
    }
    if (debugMode)
        qCInfo(lcApp).noquote() << TAG + QStringLiteral("已生成AI总结并保存");
}

} // namespace DeepSeek::MemoryBook
