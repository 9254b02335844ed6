/*
 * Holds the chat history in memory and keeps it in step with a history file. New messages wait in
 * saveQueue until the queue grows long enough, a time interval passes, or an immediate save, pause
 * or quit drains it; TakeQueue then moves them through Append into both the file object and
 * chatHistory. Awake must run first, as it sets the paths and loads the earlier history. When that
 * load fails, the file stops being writable and Untouchable guards it, while the list in memory
 * goes on working. Backup, restore, import and export work on whole snapshots of the list.
 */
#include "chat/ChatDataManager.h"
#include "host/Engine.h"
#include "platform/Files.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "service/ServiceKeys.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace DeepSeek {

ChatDataManager::ChatDataManager(QObject* parent)
    : Host::Component(parent) {}

ChatDataManager* ChatDataManager::Instance() {
    return Host::Engine::Current()->SelfCreatingInstance<ChatDataManager>("ChatDataManager");
}

void ChatDataManager::Awake() {
    // Another instance already holds the place, so this one opens no file and leaves its paths
    // unset.
    if (!Host()->ClaimInstance(this, true))
        return;
    folder = Host()->DataPath(ServiceKeys::PRODUCT_NAME);
    if (!QDir(folder).exists()) {
        if (Platform::Files::MakeOwnerOnlyFolder(folder))
            qCInfo(lcStore).noquote() << QStringLiteral("创建项目存储目录: ") + folder;
        else {
            qCCritical(lcStore).noquote() << QStringLiteral("初始化保存路径时发生错误: ") + folder;
            // The history then lives directly in the data root, which ClearHistory has to tell
            // apart from the product's own folder.
            folder = Host()->DataRoot();
        }
    }
    savePath = QDir(folder).filePath(QStringLiteral("chat_history.json"));
    backupPath = QDir(folder).filePath(QStringLiteral("chat_history_backup.json"));
    qCInfo(lcStore).noquote() << QStringLiteral("聊天历史保存路径: ") + savePath;

    file = std::make_unique<ChatHistoryFile>(savePath, MAX_HISTORY_COUNT, Host()->SaveStatus());
    ChatHistoryFile::Loaded loaded = file->Load();
    if (!loaded.error.isEmpty()) {
        qCCritical(lcStore).noquote() << QStringLiteral("加载聊天历史时发生错误: ") + loaded.error;
        return; // the run starts empty; the files are left as they are
    }
    if (!loaded.found) {
        qCInfo(lcStore) << "未找到聊天历史文件，将创建新的历史记录";
        return;
    }
    chatHistory = std::move(loaded.messages);
    qCInfo(lcStore).noquote() << QStringLiteral("成功加载聊天历史，共%1条消息").arg(chatHistory.size());
}

// Gives nothing both for a file that can't be read and for one that can't be parsed; the caller
// can't tell which.
std::optional<QList<ChatMessageData>> ChatDataManager::ReadFile(const QString& path) {
    const auto bytes = Platform::Files::Read(path);
    if (!bytes)
        return std::nullopt;
    return ChatHistoryFile::ParseSnapshot(*bytes);
}

// Writes chatHistory alone: messages still waiting in saveQueue are not in the snapshot.
bool ChatDataManager::WriteFile(const QString& path) const {
    QString error;
    if (!Platform::Files::WriteAtomic(path, ChatHistoryFile::SnapshotBytes(chatHistory), &error)) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存聊天历史到文件时发生错误: ") + error;
        return false;
    }
    return true;
}

// True, with failureLine logged, when the file exists as an object but may not be written. Without
// a file object it gives false, so callers still check `file` themselves.
bool ChatDataManager::Untouchable(const char* failureLine) const {
    if (!file || file->IsWritable())
        return false;
    qCCritical(lcStore).noquote() << QString::fromUtf8(failureLine) + ChatHistoryFile::UNTOUCHABLE;
    return true;
}

bool ChatDataManager::SaveToFile() {
    // With no file object there is nothing to flush, which counts as success.
    return !file || file->Flush();
}

void ChatDataManager::Append(ChatMessageData record) {
    // The file takes the record first, because the next step moves it away.
    if (file)
        file->Append(record);
    chatHistory.append(std::move(record));
    Cap();
}

// The time is stamped here, so a queued message keeps the moment it was handed over, not the
// moment it reached the file. An empty role is filled in from isUser.
ChatMessageData ChatDataManager::MakeRecord(const QString& message, bool isUser, const QString& role,
                                            BubbleType type, const QString& source) const {
    const QString r = !role.isEmpty() ? role : isUser ? QStringLiteral("user") : QStringLiteral("assistant");
    return {message, isUser, Host()->Clock().Now(), r, type, source};
}

void ChatDataManager::Cap() {
    // Drops the oldest records from the front: two over the limit removes the first two.
    if (chatHistory.size() > MAX_HISTORY_COUNT)
        chatHistory.remove(0, chatHistory.size() - MAX_HISTORY_COUNT);
}

void ChatDataManager::TakeQueue() {
    while (!saveQueue.empty()) {
        Append(std::move(saveQueue.front()));
        saveQueue.pop_front();
    }
}

void ChatDataManager::SaveMessage(const QString& message, bool isUser, const QString& role,
                                  BubbleType bubbleType, const QString& sourceSystem) {
    if (message.isEmpty()) {
        qCWarning(lcStore) << "尝试保存空消息，已忽略";
        return;
    }
    saveQueue.push_back(MakeRecord(message, isUser, role, bubbleType, sourceSystem));
    // The fifth waiting message triggers the save; up to four wait for Update or another save.
    if (saveQueue.size() > 4)
        SaveQueuedMessages();
}

void ChatDataManager::SaveQueuedMessages() {
    // isSaving stays true once QuitSequence has begun, so neither Update nor a full queue starts a
    // save of its own during the quit.
    if (isSaving || saveQueue.empty())
        return;
    isSaving = true;
    // The result is not used: an unwritable file is only logged, and the messages still move into
    // the list in memory.
    Untouchable("保存消息队列时发生错误: ");
    TakeQueue();
    qCInfo(lcStore).noquote() << QStringLiteral("成功保存%1条消息到文件").arg(chatHistory.size());
    // Restarts the interval that Update measures.
    lastSaveTime = Host()->Clock().Time();
    isSaving = false;
}

void ChatDataManager::SaveMessageImmediately(const QString& message, bool isUser, const QString& role,
                                             BubbleType bubbleType, const QString& sourceSystem) {
    if (message.isEmpty()) {
        qCWarning(lcStore) << "尝试保存空消息，已忽略";
        return;
    }
    Untouchable("立即保存消息时发生错误: ");
    TakeQueue(); // records shown earlier come first in the file, as on the screen
    Append(MakeRecord(message, isUser, role, bubbleType, sourceSystem));
    qCInfo(lcStore).noquote() << QStringLiteral("立即保存%1消息: %2...")
                                     .arg(isUser ? QStringLiteral("用户") : QStringLiteral("AI"),
                                          Platform::Text::Cut(message, 20));
}

void ChatDataManager::ClearHistory() {
    // Memory is emptied before the check, so the chat is cleared for this run even when the files
    // must stay.
    chatHistory.clear();
    saveQueue.clear();
    if (Untouchable("清除历史记录时发生错误: "))
        return; // the files were never read in this run: they stay as they are
    if (file)
        file->Clear(folder != Host()->DataRoot() ? folder : QString());
    qCInfo(lcStore).noquote() << QStringLiteral("已删除聊天历史文件: ") + savePath;
}

void ChatDataManager::Update() {
    // The interval counts from the last queue save, not from the message's arrival, so a message
    // queued after a long quiet spell is saved at the next Update.
    if (!saveQueue.empty() && Host()->Clock().Time() - lastSaveTime >= SAVE_INTERVAL)
        SaveQueuedMessages();
}

void ChatDataManager::OnApplicationPause(bool paused) {
    // Resuming needs no save, and during the quit sequence the writing is left to that sequence.
    if (!paused || isSaving)
        return;
    SaveQueuedMessages();
    SaveToFile();
}

void ChatDataManager::OnApplicationQuit() {
    // Clearing the flag also keeps a QuitSequence that still resumes from flushing a second time.
    quitUnwritten = false; // the app may end between the quit sequence's frames: write now
    TakeQueue();
    if (!SaveToFile())
        qCCritical(lcStore) << "聊天记录没能全部保存";
}

void ChatDataManager::QuitGame() {
    // A handle of 0 means that no sequence started; the same work is then done at once, without
    // waiting for frames.
    if (StartSequence(QuitSequence()) != 0)
        return;
    qCCritical(lcStore).noquote() << "退出游戏时发生错误: the quit sequence could not start";
    OnApplicationQuit();
    Host()->Quit();
    QCoreApplication::quit();
}

Host::Sequence ChatDataManager::QuitSequence() {
    // Not reset afterwards, since the sequence ends in quitting.
    isSaving = true;
    quitUnwritten = true;
    if (!saveQueue.empty()) {
        TakeQueue();
        co_await Host::Frames{1};
    }
    // OnApplicationQuit may have run during the frame waited above and written everything already.
    if (quitUnwritten)
        SaveToFile();
    quitUnwritten = false;
    co_await Host::Frames{1};
    Host()->Quit();
    QCoreApplication::quit();
}

bool ChatDataManager::BackupData() {
    if (!QFile::exists(savePath))
        return false;
    // After a read error the list in memory is not the history on disk: a copy of it would
    // write a short list over the last good backup.
    if (file && !file->IsWritable()) {
        qCCritical(lcStore).noquote() << QStringLiteral("备份聊天数据时发生错误: ") + backupPath;
        return false;
    }
    if (!WriteFile(backupPath)) { // the list as the snapshot and its journal hold it
        qCCritical(lcStore).noquote() << QStringLiteral("备份聊天数据时发生错误: ") + backupPath;
        return false;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("聊天数据已备份到: ") + backupPath;
    return true;
}

bool ChatDataManager::RestoreFromBackup() {
    // Read with a status so that a read error is reported apart from a backup that is missing or
    // malformed.
    const Platform::Files::ReadResult read = Platform::Files::ReadFile(backupPath);
    if (read.status == Platform::Files::ReadResult::Error) {
        qCCritical(lcStore).noquote() << QStringLiteral("从备份恢复聊天数据时发生错误: ") + read.error;
        return false;
    }
    if (Untouchable("从备份恢复聊天数据时发生错误: "))
        return false;
    auto loaded = read.IsOk() ? ChatHistoryFile::ParseSnapshot(read.bytes) : std::nullopt;
    if (!loaded) {
        qCWarning(lcStore) << "备份文件不存在或格式错误";
        return false;
    }
    // Reached only after the backup has parsed, so a bad one leaves the current list as it was.
    // The backup replaces the list; nothing is merged.
    chatHistory = *loaded;
    if (file)
        file->Replace(chatHistory);
    qCInfo(lcStore).noquote() << QStringLiteral("成功从备份恢复聊天数据，共%1条消息").arg(chatHistory.size());
    return true;
}

bool ChatDataManager::ExportToJson(const QString& exportPath) {
    if (!WriteFile(exportPath)) {
        qCCritical(lcStore).noquote() << QStringLiteral("导出聊天数据时发生错误: ") + exportPath;
        return false;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("聊天数据已导出到: ") + exportPath;
    return true;
}

bool ChatDataManager::ImportFromJson(const QString& importPath) {
    if (!QFile::exists(importPath)) {
        qCWarning(lcStore).noquote() << QStringLiteral("导入文件不存在: ") + importPath;
        return false;
    }
    auto loaded = ReadFile(importPath);
    if (!loaded) {
        qCCritical(lcStore).noquote() << QStringLiteral("导入聊天数据时发生错误: ") + importPath;
        return false;
    }
    // As with a restore, the imported records replace the history both in memory and in the file.
    chatHistory = *loaded;
    if (file)
        file->Replace(chatHistory);
    qCInfo(lcStore).noquote()
        << QStringLiteral("成功从%1导入%2条聊天记录").arg(importPath).arg(chatHistory.size());
    return true;
}

QList<ChatMessageData> ChatDataManager::GetChatHistoryBySource(const QString& sourceSystem) const {
    QList<ChatMessageData> out;
    for (const auto& r : chatHistory)
        if (r.sourceSystem == sourceSystem)
            out.append(r);
    return out;
}

// Both ends are included: for 10:00 to 11:00, a record stamped exactly 11:00 is returned. A start
// later than the end matches nothing.
QList<ChatMessageData> ChatDataManager::GetChatHistoryByTimeRange(const QDateTime& start,
                                                                  const QDateTime& end) const {
    QList<ChatMessageData> out;
    for (const auto& r : chatHistory)
        if (r.timestamp >= start && r.timestamp <= end)
            out.append(r);
    return out;
}

} // namespace DeepSeek
