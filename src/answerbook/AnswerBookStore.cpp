// The answer book's store: the device identifier, the load chain with its repairs, the
// migration from the older keys, the save, the wipe after a cleared chat and the export.
#include "answerbook/AnswerBookLog.h"
#include "answerbook/AnswerBookManager.h"
#include "answerbook/AnswerBookSave.h"
#include "answerbook/TableJson.h"
#include "chat/ChatKeys.h"
#include "host/Engine.h"
#include "host/SceneManager.h"
#include "platform/ChecksummedStore.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include <QFile>
#include <QFileInfo>

namespace Backpack {

using namespace AnswerBookLog;
using Platform::StoreSource;

const QString AnswerBookManager::DATA_PRIMARY_KEY = QStringLiteral("AnswerBookData_V3");
const QString AnswerBookManager::DATA_BACKUP_KEY = QStringLiteral("AnswerBookData_V3_Bak");
const QString AnswerBookManager::DATA_FILE_NAME = QStringLiteral("answerbook_data_v3.dat");
const QString AnswerBookManager::DEVICE_ID_KEY = QStringLiteral("AnswerBookDeviceId");
const QString AnswerBookManager::SAVE_VERSION_KEY = QStringLiteral("AnswerBookSaveVersion");
const QString AnswerBookManager::KEYWORD_CONFIGS_KEY = QStringLiteral("AnswerBook_KeywordConfigs");
const QString AnswerBookManager::SONG_CHAT_CONFIGS_KEY = QStringLiteral("AnswerBook_SongChatConfigs");
const QString AnswerBookManager::GENERAL_CHAT_CONFIG_KEY = QStringLiteral("AnswerBook_GeneralChatConfig");
const QString AnswerBookManager::BRANCH_CONFIGS_KEY = QStringLiteral("AnswerBook_BranchConfigs");
const QString AnswerBookManager::PROACTIVE_LAST_DATE_KEY = QStringLiteral("ProactiveLastDate");
const QString AnswerBookManager::EXPORT_FILE_NAME = QStringLiteral("bubble_history_export.json");

void AnswerBookManager::InitializeDeviceId() {
    auto& settings = Host()->Settings();
    if (settings.HasKey(DEVICE_ID_KEY)) {
        deviceId = settings.GetString(DEVICE_ID_KEY);
    } else {
        // The platform reports no hardware identifier, so the fallback applies: a random
        // identifier made once per install.
        deviceId = NewCompactGuid();
        settings.SetString(DEVICE_ID_KEY, deviceId);
        settings.Save();
    }
    qCInfo(lcApp).noquote() << PREFIX + "设备ID: " + deviceId;
}

Platform::ChecksummedCopies& AnswerBookManager::Copies() {
    if (!copies)
        copies = std::make_unique<Platform::ChecksummedCopies>(
            Host()->Settings(), Host()->DataPath(DATA_FILE_NAME), DATA_PRIMARY_KEY, DATA_BACKUP_KEY);
    return *copies;
}

bool AnswerBookManager::IsDataValid(const AnswerBookSaveData& data, bool present) const {
    if (!IsVersionAccepted(data.dataVersion))
        return false;
    const quint32 crc = CalculateCRC32(data);
    if (data.crc32 == crc)
        return true;
    const quint32 legacy = CalculateLegacyCRC32(data);
    if (data.crc32 == legacy) {
        qCInfo(lcApp).noquote() << PREFIX + "CRC校验通过（向后兼容模式，气泡历史将重新开始）";
        return true;
    }
    const QString line =
        PREFIX +
        QStringLiteral("CRC校验失败 - 预期: %1, 新CRC: %2, 旧CRC: %3").arg(data.crc32).arg(crc).arg(legacy);
    // A source that is not there at all (a first start) is no damage worth a warning.
    if (present)
        qCWarning(lcApp).noquote() << line;
    else
        qCInfo(lcApp).noquote() << line;
    return false;
}

namespace {

/// One source as the load found it: the record when it is valid, and whether it was there.
struct Found {
    bool present = false;
    std::optional<AnswerBookSaveData> valid;
};

} // namespace

void AnswerBookManager::LoadRobustData() {
    auto& settings = Host()->Settings();
    if (settings.GetInt(DeepSeek::ChatKeys::CHAT_WAS_CLEARED) == 1) {
        qCInfo(lcApp).noquote() << PREFIX + "检测到上一次聊天已被清除，删除所有数据并重新开始";
        ClearAllSavedData();
        settings.DeleteKey(DeepSeek::ChatKeys::CHAT_WAS_CLEARED);
        settings.DeleteKey(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED); // the chat shows its own history
        settings.Save();
        qCInfo(lcApp).noquote() << PREFIX + "数据已重置，使用默认配置";
        return;
    }

    SetAsideUnreadableLegacyKeys();
    // Every source is read, so that a damaged one is set aside before any save replaces it.
    const StoreSource order[] = {StoreSource::File, StoreSource::Primary, StoreSource::Backup};
    Found found[3];
    for (int i = 0; i < 3; ++i) {
        const auto copy = Copies().Read(order[i]);
        found[i].present = copy.present;
        QString why = copy.problem;
        std::optional<AnswerBookSaveData> record;
        if (copy.stream && (record = DecodeAnswerBookSave(*copy.stream, &why)) &&
            order[i] == StoreSource::File)
            record->crc32 = copy.trailer; // the file's trailer stands for the body's checksum
        if (!record && order[i] == StoreSource::File && !why.isEmpty())
            qCWarning(lcApp).noquote() << PREFIX + "从文件加载失败: " + why;
        if (IsDataValid(record.value_or(AnswerBookSaveData()), copy.present))
            found[i].valid = std::move(record);
        else if (copy.present)
            Copies().SetAside(order[i]);
    }

    std::optional<AnswerBookSaveData> chosen;
    bool migrated = false;
    if (found[0].valid) {
        chosen = found[0].valid;
    } else if (found[1].valid) {
        chosen = found[1].valid;
        RepairFile(*chosen);
    } else if (found[2].valid) {
        chosen = found[2].valid;
        RepairFile(*chosen);
        Copies().WriteCopy(StoreSource::Primary, EncodeAnswerBookSave(*chosen));
        settings.Save();
    } else {
        const AnswerBookSaveData legacy = MigrateFromV1();
        if (!legacy.keywordConfigsJson || legacy.keywordConfigsJson->isEmpty()) {
            qCInfo(lcApp).noquote() << PREFIX + "无历史数据，使用默认配置";
            FinishLoad(false);
            return;
        }
        chosen = legacy;
        migrated = true;
        qCInfo(lcApp).noquote() << PREFIX + "V1数据迁移成功";
    }

    if (!RestoreTables(*chosen))
        // The checksum holds but the history no longer reads: the next save would write an
        // empty history over every copy, so each one that held the record is kept aside first.
        for (int i = 0; i < 3; ++i)
            if (found[i].valid)
                Copies().SetAside(order[i]);
    if (migrated)
        SaveRobustData();
    qCInfo(lcApp).noquote() << PREFIX + "数据已恢复";
    FinishLoad(true);
}

void AnswerBookManager::FinishLoad(bool restored) {
    // The chat skips its own history only when the replay will show at least one bubble.
    const QList<BubbleRecord> snapshot = restored ? bubbleHistoryData.records : QList<BubbleRecord>();
    const bool shows = std::any_of(snapshot.begin(), snapshot.end(),
                                   [](const BubbleRecord& r) { return !r.bubbleText.isEmpty(); });
    auto& settings = Host()->Settings();
    if (shows)
        settings.SetInt(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED, 1);
    else
        settings.DeleteKey(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED);
    settings.Save();
    if (restored)
        replaySequence = StartSequence(ReplaySequence(snapshot));
}

void AnswerBookManager::OnChatCleared() {
    // The user cleared the chat in this run: the wipe that the next start would make happens
    // now, so that what is said from here on is kept and replayed like any other history.
    // Wiped at that start instead, it would vanish from the chat one start later.
    qCInfo(lcApp).noquote() << PREFIX + "检测到聊天已被清除，删除所有数据并重新开始";
    StopSequence(replaySequence); // nothing of before the clear comes back into the chat
    ClearAllSavedData();
    auto& settings = Host()->Settings();
    settings.DeleteKey(DeepSeek::ChatKeys::CHAT_WAS_CLEARED);
    settings.DeleteKey(DeepSeek::ChatKeys::ANSWER_BOOK_RESTORED);
    settings.Save();
    InitializeDeviceId(); // settled again, as at a wake
}

void AnswerBookManager::RepairFile(AnswerBookSaveData record) {
    const QByteArray stream = EncodeStamped(record);
    WriteFile(Platform::ChecksummedCopies::FileBytes(stream, record.crc32));
}

void AnswerBookManager::WriteFile(const QByteArray& bytes) {
    if (!Copies().IsWritable(StoreSource::File)) {
        qCCritical(lcApp).noquote()
            << PREFIX + "保存到文件失败: " +
                   QStringLiteral("the damaged file could not be set aside; it is left as it is");
        return;
    }
    // Written and synced on the stores' writer thread, beside itself and renamed into place;
    // saves that come faster than the disk write the newest once.
    if (!file)
        file = std::make_unique<Platform::DurableFile>(Copies().FilePath(), QStringLiteral("答案之书"),
                                                       Host()->SaveStatus());
    file->Save([bytes] { return bytes; });
}

void AnswerBookManager::FlushFile() {
    if (file)
        file->Flush();
}

void AnswerBookManager::SetAsideUnreadableLegacyKeys() {
    // Every save writes the older keys: one that holds what no restore can read is copied
    // aside first, beside the data file under its key's name.
    auto& settings = Host()->Settings();
    const std::pair<QString, std::function<bool(const QString&)>> keys[] = {
        {KEYWORD_CONFIGS_KEY, [](const QString& j) { return RestoreKeywordConfigs(j).has_value(); }},
        {SONG_CHAT_CONFIGS_KEY, [](const QString& j) { return RestoreSongChatConfigs(j).has_value(); }},
        {GENERAL_CHAT_CONFIG_KEY, [](const QString& j) { return RestoreGeneralChatConfig(j).has_value(); }},
        {BRANCH_CONFIGS_KEY, [](const QString& j) { return RestoreBranchConfigs(j).has_value(); }}};
    for (const auto& [key, readable] : keys) {
        const QString text = settings.GetString(key);
        if (text.isEmpty() || readable(text))
            continue;
        const QString base = QFileInfo(Copies().FilePath()).absolutePath() + QLatin1Char('/') + key;
        QString target = Platform::Files::SetAsideName(base, QDateTime::currentDateTime());
        for (int n = 2; QFile::exists(target); ++n)
            target = Platform::Files::SetAsideName(base, QDateTime::currentDateTime()) +
                     QStringLiteral("-%1").arg(n);
        if (Platform::Files::WriteAtomic(target, text.toUtf8()))
            qCWarning(lcApp).noquote()
                << PREFIX + "无法读取的旧数据已另存为: " + QFileInfo(target).fileName();
        else
            lockedLegacyKeys.insert(key);
    }
}

AnswerBookSaveData AnswerBookManager::MigrateFromV1() {
    auto& settings = Host()->Settings();
    auto read = [&](const QString& key) {
        return settings.HasKey(key) ? std::optional<QString>(settings.GetString(key)) : std::nullopt;
    };
    AnswerBookSaveData d;
    d.keywordConfigsJson = read(KEYWORD_CONFIGS_KEY);
    d.songChatConfigsJson = read(SONG_CHAT_CONFIGS_KEY);
    d.generalChatConfigJson = read(GENERAL_CHAT_CONFIG_KEY);
    d.branchConfigsJson = read(BRANCH_CONFIGS_KEY);
    if (!d.keywordConfigsJson || d.keywordConfigsJson->isEmpty())
        return d;
    d.dataVersion = QStringLiteral("1");
    d.lastSaveTimestamp = Host()->Clock().UtcNow().toSecsSinceEpoch();
    d.deviceId = deviceId;
    return d;
}

namespace {

/// Replaces `table` with what `parse` reads from `json`, when it holds text that reads; a
/// failure is logged after `failure` and leaves the table as it was.
template <class Table, class Parse>
void RestorePart(const std::optional<QString>& json, Table& table, Parse parse, const char* failure,
                 const std::function<QString()>& restored) {
    if (!json || json->isEmpty())
        return;
    try {
        if (auto read = parse(*json)) {
            table = std::move(*read);
            qCInfo(lcApp).noquote() << PREFIX + restored();
        }
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << PREFIX + QString::fromUtf8(failure) + QString::fromUtf8(e.what());
    }
}

} // namespace

bool AnswerBookManager::RestoreTables(const AnswerBookSaveData& data) {
    RestorePart(data.keywordConfigsJson, keywordConfigs, RestoreKeywordConfigs, "恢复关键词配置失败: ",
                [this] { return QStringLiteral("已恢复 %1 个关键词配置").arg(keywordConfigs.size()); });
    RestorePart(data.songChatConfigsJson, songChatConfigs, RestoreSongChatConfigs, "恢复切歌配置失败: ",
                [this] { return QStringLiteral("已恢复 %1 个切歌配置").arg(songChatConfigs.size()); });
    RestorePart(data.generalChatConfigJson, generalSongChatConfig, RestoreGeneralChatConfig,
                "恢复通用切歌配置失败: ", [] { return QStringLiteral("已恢复通用切歌配置"); });
    RestorePart(data.branchConfigsJson, branchConfigs, RestoreBranchConfigs, "恢复分支配置失败: ", [this] {
        return QStringLiteral("已恢复 %1 个分支配置").arg(branchConfigs.size());
    });
    const bool historyRead = !data.bubbleHistoryJson || data.bubbleHistoryJson->isEmpty() ||
                             RestoreBubbleHistory(*data.bubbleHistoryJson);
    matcher.BuildKeywordMap(keywordConfigs);
    return historyRead;
}

AnswerBookSaveData AnswerBookManager::CreateSaveData() {
    AnswerBookSaveData d;
    d.keywordConfigsJson = SerializeKeywordConfigs(keywordConfigs);
    d.songChatConfigsJson = SerializeSongChatConfigs(songChatConfigs);
    d.generalChatConfigJson = SerializeGeneralChatConfig(generalSongChatConfig);
    d.branchConfigsJson = SerializeBranchConfigs(branchConfigs);
    d.bubbleHistoryJson = SerializeBubbleHistory();
    d.dataVersion = QString::number(CURRENT_DATA_VERSION);
    d.lastSaveTimestamp = Host()->Clock().UtcNow().toSecsSinceEpoch();
    d.deviceId = deviceId;
    return d; // the checksum goes in as the stream is encoded
}

void AnswerBookManager::SaveRobustData() {
    // Every byte is built before the first write: a failure here leaves everything as it was.
    QByteArray fileBytes;
    QString copyText;
    QString legacy[4];
    try {
        // Serialised once and encoded once: the older keys hold the record's own table texts.
        AnswerBookSaveData d = CreateSaveData();
        const QByteArray stream = EncodeStamped(d);
        fileBytes = Platform::ChecksummedCopies::FileBytes(stream, d.crc32);
        copyText = Platform::ChecksummedCopies::CopyText(stream);
        legacy[0] = *d.keywordConfigsJson;
        legacy[1] = *d.songChatConfigsJson;
        legacy[2] = *d.generalChatConfigJson;
        legacy[3] = *d.branchConfigsJson;
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << PREFIX + "保存失败，未写入任何数据: " + QString::fromUtf8(e.what());
        return;
    }
    WriteFile(fileBytes);
    Copies().WriteCopyText(StoreSource::Primary, copyText);
    Copies().WriteCopyText(StoreSource::Backup, copyText);
    auto& settings = Host()->Settings();
    const QString keys[4] = {KEYWORD_CONFIGS_KEY, SONG_CHAT_CONFIGS_KEY, GENERAL_CHAT_CONFIG_KEY,
                             BRANCH_CONFIGS_KEY};
    for (int i = 0; i < 4; ++i)
        if (!lockedLegacyKeys.contains(keys[i]))
            settings.SetString(keys[i], legacy[i]);
    settings.SetString(SAVE_VERSION_KEY, QString::number(CURRENT_DATA_VERSION));
    settings.Save();
    qCInfo(lcApp).noquote() << PREFIX + "数据已保存";
}

void AnswerBookManager::ManualSave() {
    SaveRobustData();
    qCInfo(lcApp).noquote() << PREFIX + "手动保存完成";
}

void AnswerBookManager::ManualLoad() {
    LoadRobustData();
    qCInfo(lcApp).noquote() << PREFIX + "手动加载完成";
}

void AnswerBookManager::ClearAllSavedData() {
    FlushFile(); // no save still on its way lands after the wipe
    auto& settings = Host()->Settings();
    for (const QString& key :
         {KEYWORD_CONFIGS_KEY, SONG_CHAT_CONFIGS_KEY, GENERAL_CHAT_CONFIG_KEY, BRANCH_CONFIGS_KEY,
          SAVE_VERSION_KEY, DATA_PRIMARY_KEY, DATA_BACKUP_KEY, DEVICE_ID_KEY})
        settings.DeleteKey(key);
    settings.Save();
    const QString path = Host()->DataPath(DATA_FILE_NAME);
    for (const QString& file : QStringList{path, path + QStringLiteral(".bak")})
        if (QFile::exists(file) && !QFile::remove(file))
            qCCritical(lcApp).noquote() << PREFIX + "清除文件失败: " + QFileInfo(file).fileName();
    ClearBubbleHistory();
    qCInfo(lcApp).noquote() << PREFIX + "已清除所有保存的数据";
}

void AnswerBookManager::ClearAndReset() {
    ClearAllSavedData();
    autosaveSuspended = true; // the wipe is not written back by the reload's destroy hook
    Host()->Scenes().ReloadActiveScene();
}

void AnswerBookManager::ExportBubbleHistoryToFile() {
    if (bubbleHistoryData.records.isEmpty()) {
        qCWarning(lcApp).noquote() << PREFIX + "气泡历史为空，无法导出";
        return;
    }
    const QString path = Host()->DataPath(EXPORT_FILE_NAME);
    try {
        AnswerBookFullData full;
        full.timestamp = UtcMs();
        full.configData.lastModified = Host()->Clock().UtcNow().toString(Qt::ISODateWithMs);
        full.configData.keywordConfigsJson = SerializeKeywordConfigs(keywordConfigs);
        full.configData.songChatConfigsJson = SerializeSongChatConfigs(songChatConfigs);
        full.configData.generalChatConfigJson = SerializeGeneralChatConfig(generalSongChatConfig);
        full.configData.branchConfigsJson = SerializeBranchConfigs(branchConfigs);
        full.configData.proactiveDialogConfigsJson = SerializeProactiveDialogConfigs(proactiveDialogConfigs);
        full.configData.enableProactiveDialog = enableProactiveDialog;
        full.configData.enableSongChat = enableSongChat;
        full.configData.disableAiWhenKeywordMatched = disableAiWhenKeywordMatched;
        full.configData.restoreAiDelay = restoreAiDelay;
        full.historyData = bubbleHistoryData;
        QString error;
        if (!Platform::Files::WriteAtomic(path, Platform::Json::ToJson(full, true), &error)) {
            qCCritical(lcApp).noquote() << PREFIX + "导出气泡历史失败: " + error;
            return;
        }
    } catch (const std::exception& e) {
        qCCritical(lcApp).noquote() << PREFIX + "导出气泡历史失败: " + QString::fromUtf8(e.what());
        return;
    }
    qCInfo(lcApp).noquote() << PREFIX + "气泡历史已导出到: " + path;
}

} // namespace Backpack
