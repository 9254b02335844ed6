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

namespace {
const QByteArray BOM("\xEF\xBB\xBF");
}

ChatDataManager::ChatDataManager(QObject* parent)
    : Host::Component(parent) {}

ChatDataManager* ChatDataManager::Instance() {
    return Host::Engine::Current()->SelfCreatingInstance<ChatDataManager>("ChatDataManager");
}

void ChatDataManager::Awake() {
    if (!Host()->ClaimInstance(this, true))
        return;
    folder = Host()->DataPath(ServiceKeys::PRODUCT_NAME);
    if (!QDir(folder).exists()) {
        if (Platform::Files::MakeOwnerOnlyFolder(folder))
            qCInfo(lcStore).noquote() << QStringLiteral("创建项目存储目录: ") + folder;
        else {
            qCCritical(lcStore).noquote() << QStringLiteral("初始化保存路径时发生错误: ") + folder;
            folder = Host()->DataRoot();
        }
    }
    savePath = QDir(folder).filePath(QStringLiteral("chat_history.json"));
    backupPath = QDir(folder).filePath(QStringLiteral("chat_history_backup.json"));
    qCInfo(lcStore).noquote() << QStringLiteral("聊天历史保存路径: ") + savePath;

    if (!QFile::exists(savePath)) {
        qCInfo(lcStore) << "未找到聊天历史文件，将创建新的历史记录";
        return;
    }
    if (!Platform::Files::Read(savePath)) {
        // The file is there but can't be read at all: nothing is set aside or written over.
        qCCritical(lcStore).noquote() << QStringLiteral("加载聊天历史时发生错误: 无法读取 ") + savePath;
        return;
    }
    if (auto loaded = ReadFile(savePath)) {
        chatHistory = *loaded;
        qCInfo(lcStore).noquote() << QStringLiteral("成功加载聊天历史，共%1条消息").arg(chatHistory.size());
        return;
    }
    // A failed load must never become an empty history on disk: keep the file's bytes aside.
    const QString aside = Platform::Files::SetAside(savePath);
    qCWarning(lcStore).noquote() << QStringLiteral("加载的聊天历史数据为空或格式不正确") << aside;
}

std::optional<QList<ChatMessageData>> ChatDataManager::ReadFile(const QString& path) {
    auto bytes = Platform::Files::Read(path);
    if (!bytes)
        return std::nullopt;
    if (bytes->startsWith(BOM))
        bytes->remove(0, BOM.size());
    auto doc = Platform::Json::Parse(*bytes);
    if (!doc || !doc->IsObject() || !doc->HasMember("messages") || !(*doc)["messages"].IsArray())
        return std::nullopt;
    ChatHistoryWrapper wrapper;
    Platform::Json::Read(*doc, wrapper);
    return wrapper.messages;
}

bool ChatDataManager::WriteFile(const QString& path) const {
    ChatHistoryWrapper wrapper{DATA_VERSION, Host()->Clock().Now(), chatHistory};
    if (!QDir(folder).exists())
        Platform::Files::MakeOwnerOnlyFolder(folder);
    QByteArray bytes(BOM);
    bytes.append(Platform::Json::ToJson(wrapper, true));
    QString error;
    if (!Platform::Files::WriteAtomic(path, bytes, &error)) {
        qCCritical(lcStore).noquote() << QStringLiteral("保存聊天历史到文件时发生错误: ") + error;
        return false;
    }
    return true;
}

bool ChatDataManager::SaveToFile() {
    if (!WriteFile(savePath))
        return false;
    qCInfo(lcStore).noquote() << QStringLiteral("成功保存聊天历史到文件，共%1条消息").arg(chatHistory.size());
    return true;
}

ChatMessageData ChatDataManager::MakeRecord(const QString& message, bool isUser, const QString& role,
                                            BubbleType type, const QString& source) const {
    const QString r = !role.isEmpty() ? role : isUser ? QStringLiteral("user") : QStringLiteral("assistant");
    return {message, isUser, Host()->Clock().Now(), r, type, source};
}

void ChatDataManager::Cap() {
    if (chatHistory.size() > MAX_HISTORY_COUNT)
        chatHistory.remove(0, chatHistory.size() - MAX_HISTORY_COUNT);
}

void ChatDataManager::TakeQueue() {
    while (!saveQueue.empty()) {
        chatHistory.append(std::move(saveQueue.front()));
        saveQueue.pop_front();
        Cap();
    }
}

void ChatDataManager::SaveMessage(const QString& message, bool isUser, const QString& role,
                                  BubbleType bubbleType, const QString& sourceSystem) {
    if (message.isEmpty()) {
        qCWarning(lcStore) << "尝试保存空消息，已忽略";
        return;
    }
    saveQueue.push_back(MakeRecord(message, isUser, role, bubbleType, sourceSystem));
    if (saveQueue.size() > 4 && !SaveQueuedMessages())
        qCCritical(lcStore) << "添加消息到保存队列时发生错误: 写入文件失败，消息仍在内存中";
}

bool ChatDataManager::SaveQueuedMessages() {
    if (isSaving || saveQueue.empty())
        return true;
    isSaving = true;
    TakeQueue();
    const bool written = SaveToFile();
    if (written)
        qCInfo(lcStore).noquote() << QStringLiteral("成功保存%1条消息到文件").arg(chatHistory.size());
    else
        qCCritical(lcStore) << "保存消息队列时发生错误: 写入文件失败，记录仍在内存中";
    lastSaveTime = Host()->Clock().Time();
    isSaving = false;
    return written;
}

void ChatDataManager::SaveMessageImmediately(const QString& message, bool isUser, const QString& role,
                                             BubbleType bubbleType, const QString& sourceSystem) {
    if (message.isEmpty()) {
        qCWarning(lcStore) << "尝试保存空消息，已忽略";
        return;
    }
    TakeQueue(); // records shown earlier come first in the file, as on the screen
    chatHistory.append(MakeRecord(message, isUser, role, bubbleType, sourceSystem));
    Cap();
    if (!SaveToFile()) {
        qCCritical(lcStore) << "立即保存消息时发生错误: 写入文件失败，记录仍在内存中";
        return;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("立即保存%1消息: %2...")
                                     .arg(isUser ? QStringLiteral("用户") : QStringLiteral("AI"),
                                          Platform::Text::Cut(message, 20));
}

void ChatDataManager::ClearHistory() {
    chatHistory.clear();
    saveQueue.clear();
    if (!SaveToFile() || (QFile::exists(savePath) && !QFile::remove(savePath))) {
        qCCritical(lcStore).noquote() << QStringLiteral("清除历史记录时发生错误: 无法清空 ") + savePath;
        return;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("已删除聊天历史文件: ") + savePath;
    QDir dir(folder);
    if (folder != Host()->DataRoot() && dir.exists() && dir.isEmpty() && dir.rmdir(folder))
        qCInfo(lcStore).noquote() << QStringLiteral("已删除空的项目目录: ") + folder;
}

void ChatDataManager::Update() {
    if (!saveQueue.empty() && Host()->Clock().Time() - lastSaveTime >= SAVE_INTERVAL)
        SaveQueuedMessages();
}

void ChatDataManager::OnApplicationPause(bool paused) {
    if (!paused || isSaving)
        return;
    SaveQueuedMessages();
    SaveToFile();
}

void ChatDataManager::OnApplicationQuit() {
    if (quitUnwritten) { // the app ends between the quit sequence's frames: write now
        quitUnwritten = false;
        TakeQueue();
        SaveToFile();
        return;
    }
    if (isSaving)
        return;
    SaveQueuedMessages();
    SaveToFile();
}

void ChatDataManager::QuitGame() {
    if (StartSequence(QuitSequence()))
        return;
    qCCritical(lcStore) << "退出游戏时发生错误: 退出序列无法开始，立即退出";
    TakeQueue();
    SaveToFile();
    Host()->Quit();
    QCoreApplication::quit();
}

Host::Sequence ChatDataManager::QuitSequence() {
    isSaving = true;
    quitUnwritten = true;
    if (!saveQueue.empty()) {
        TakeQueue();
        co_await Host::Frames{1};
    }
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
    const auto bytes = Platform::Files::Read(savePath);
    QString error;
    if (!bytes || !Platform::Files::WriteAtomic(backupPath, *bytes, &error)) {
        qCCritical(lcStore).noquote() << QStringLiteral("备份聊天数据时发生错误: ") + error;
        return false;
    }
    qCInfo(lcStore).noquote() << QStringLiteral("聊天数据已备份到: ") + backupPath;
    return true;
}

bool ChatDataManager::RestoreFromBackup() {
    auto loaded = ReadFile(backupPath);
    if (!loaded) {
        qCWarning(lcStore) << "备份文件不存在或格式错误";
        return false;
    }
    chatHistory = *loaded;
    if (!SaveToFile()) {
        qCCritical(lcStore).noquote() << QStringLiteral("从备份恢复聊天数据时发生错误: 无法写入 ") + savePath;
        return false;
    }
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
    chatHistory = *loaded;
    SaveToFile();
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

QList<ChatMessageData> ChatDataManager::GetChatHistoryByTimeRange(const QDateTime& start,
                                                                  const QDateTime& end) const {
    QList<ChatMessageData> out;
    for (const auto& r : chatHistory)
        if (r.timestamp >= start && r.timestamp <= end)
            out.append(r);
    return out;
}

} // namespace DeepSeek
