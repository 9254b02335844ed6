#pragma once
#include "answerbook/BubbleHistory.h"
#include "answerbook/ReplyRecords.h"
#include <optional>

/// The tables as the save stores them: JSON mirrors of the records, pretty-printed, fields in
/// declaration order (a keyword row's lines last). A restore gives nothing when the text is
/// not JSON or lacks its list; inside, anything missing or of the wrong kind takes its default.
namespace Backpack {

QString SerializeKeywordConfigs(const QList<KeywordConfig>& rows);
QString SerializeSongChatConfigs(const QList<SongChatConfig>& rows);
QString SerializeGeneralChatConfig(const GeneralSongChatConfig& config);
QString SerializeBranchConfigs(const QList<BranchConfig>& branches);
QString SerializeProactiveDialogConfigs(const QList<ProactiveDialogConfig>& groups);

std::optional<QList<KeywordConfig>> RestoreKeywordConfigs(const QString& json);
std::optional<QList<SongChatConfig>> RestoreSongChatConfigs(const QString& json);
std::optional<GeneralSongChatConfig> RestoreGeneralChatConfig(const QString& json);
std::optional<QList<BranchConfig>> RestoreBranchConfigs(const QString& json);

/// The export's settings part.
struct AnswerBookConfigData {
    qint32 configVersion = 1;
    QString lastModified; ///< UTC, ISO 8601 with milliseconds and offset
    QString keywordConfigsJson, songChatConfigsJson, generalChatConfigJson, branchConfigsJson,
        proactiveDialogConfigsJson;
    bool enableProactiveDialog = true, enableSongChat = true, disableAiWhenKeywordMatched = true;
    float restoreAiDelay = 3;
};
/// The export file: the settings and the live history.
struct AnswerBookFullData {
    QString magicNumber = QStringLiteral("ANSWER_BOOK_V3");
    qint32 dataVersion = 3;
    qint64 timestamp = 0;            ///< Unix milliseconds, UTC
    std::optional<QString> deviceId; ///< left unset
    quint32 crc32 = 0;
    AnswerBookConfigData configData;
    BubbleHistoryData historyData;
};
BOOST_DESCRIBE_STRUCT(AnswerBookConfigData, (),
                      (configVersion, lastModified, keywordConfigsJson, songChatConfigsJson,
                       generalChatConfigJson, branchConfigsJson, proactiveDialogConfigsJson,
                       enableProactiveDialog, enableSongChat, disableAiWhenKeywordMatched, restoreAiDelay))
BOOST_DESCRIBE_STRUCT(AnswerBookFullData, (),
                      (magicNumber, dataVersion, timestamp, deviceId, crc32, configData, historyData))

} // namespace Backpack
