#pragma once
#include "answerbook/BubbleHistory.h"
#include "answerbook/Draws.h"
#include "answerbook/KeywordMatcher.h"
#include "answerbook/ReplyRecords.h"
#include "host/Component.h"
#include <QPointer>
#include <QSet>
#include <memory>

namespace DeepSeek {
class AnswerBookChat;
}
namespace Platform {
class ChecksummedCopies;
class DurableFile;
} // namespace Platform

namespace Backpack {

struct AnswerBookSaveData;

/// The answer book: Brimmo answers chat keywords, song changes and idle moments with lines of
/// its own, keeps a history of them and of the conversation around them, and replays that
/// history into the chat at start, so that the chat opens where the user left it.
///
/// A keyword line shows 0.1 s of real time after the message as a reply-side bubble and may
/// switch the service's replies off for `restoreAiDelay` seconds; the reply to the message
/// that triggered it is never stopped, since the chat reads its switch after the event. The
/// history and the tables are saved in a checksummed record (file and two stored copies) after
/// every new record and at pause, quit and destroy. Its matcher and its draws are
/// collaborators: `KeywordMatcher` and one seeded generator of its own, reached by `--seed`.
class AnswerBookManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enableAutoSave MEMBER enableAutoSave NOTIFY changed)
    Q_PROPERTY(QObject* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(bool enableSongChat MEMBER enableSongChat NOTIFY changed)
    Q_PROPERTY(bool disableAiWhenKeywordMatched MEMBER disableAiWhenKeywordMatched NOTIFY changed)
    Q_PROPERTY(float restoreAiDelay MEMBER restoreAiDelay NOTIFY changed)
    Q_PROPERTY(bool completelyDisableAi MEMBER completelyDisableAi NOTIFY changed)
    Q_PROPERTY(bool enableBubbleHistory MEMBER enableBubbleHistory NOTIFY changed)
    Q_PROPERTY(int maxBubbleHistoryCount MEMBER maxBubbleHistoryCount NOTIFY changed)
    Q_PROPERTY(int maxSessionCount MEMBER maxSessionCount NOTIFY changed)
    Q_PROPERTY(bool enableProactiveDialog MEMBER enableProactiveDialog NOTIFY changed)
    Q_PROPERTY(float proactiveTriggerTime MEMBER proactiveTriggerTime NOTIFY changed)

public:
    static constexpr int CURRENT_DATA_VERSION = 3;
    static const QString DATA_PRIMARY_KEY, DATA_BACKUP_KEY, DATA_FILE_NAME, DEVICE_ID_KEY, SAVE_VERSION_KEY,
        KEYWORD_CONFIGS_KEY, SONG_CHAT_CONFIGS_KEY, GENERAL_CHAT_CONFIG_KEY, BRANCH_CONFIGS_KEY,
        PROACTIVE_LAST_DATE_KEY, EXPORT_FILE_NAME;

    explicit AnswerBookManager(QObject* parent = nullptr);
    ~AnswerBookManager() override;

    // The tables (built in; a scene or a successful load replaces them).
    QList<KeywordConfig> keywordConfigs;
    QList<BranchConfig> branchConfigs;
    QList<SongChatConfig> songChatConfigs;
    GeneralSongChatConfig generalSongChatConfig;
    QList<ProactiveDialogConfig> proactiveDialogConfigs;

    /// Tests and tools draw from their own source; the component keeps its seeded one otherwise.
    void SetDraws(Draws* scripted) { draws = scripted; }

    // Keyword rows at run time.
    void AddKeywordConfig(const QStringList& keywords, const QStringList& responses, bool disableAi);
    void AddKeywordConfigWithWeightedResponses(const QStringList& keywords,
                                               const QList<ResponseOption>& responses, bool disableAi);
    void RemoveKeywordConfig(const QString& keyword);
    void ClearKeywordConfigs();
    void AddBranchConfig(const QString& branchId, const QString& branchName,
                         const QList<KeywordConfig>& rows);
    void ExitCurrentBranch() { matcher.ExitBranchMode(); }
    bool IsInBranchMode() const { return !matcher.CurrentBranchId().isEmpty(); }
    QString GetCurrentBranchId() const { return matcher.CurrentBranchId(); }
    const KeywordMatcher& Matcher() const { return matcher; }
    /// The ordinary step for `message` without side effects: the key and the line, or false.
    bool CheckKeywordMatch(const QString& message, QString* matchedKeyword, QString* matchedResponse);
    QString GetCurrentTimeInfo() const;

    // The reply switch.
    bool IsAiCompletelyDisabled() const { return isCompletelyDisabled; }
    bool IsAiDisabled() const { return isAiDisabled; }
    void ToggleCompletelyDisableAi(bool disable);
    void RestoreAiResponseCompletely();
    /// Restarts the idle clock and raises `userInteraction`.
    Q_INVOKABLE void RecordInteraction();

    // The bubble history.
    void AddAiResponseBubble(const QString& text);
    void EndCurrentSession();
    int GetBubbleHistoryCount() const { return int(bubbleHistoryData.records.size()); }
    QString GetBubbleHistoryAsJson() const;
    QList<BubbleRecord> GetBubblesByType(BubbleType type) const { return bubbleHistoryData.GetByType(type); }
    QList<BubbleRecord> GetBubblesByType(const QString& typeString) const;
    QList<BubbleRecord> GetBubblesBySession(const QString& id) const {
        return bubbleHistoryData.GetBySession(id);
    }
    QList<BubbleRecord> GetRecentBubbles(int count) const { return bubbleHistoryData.GetRecent(count); }
    QList<BubbleRecord> GetPartnerBubbles() const;
    QList<BubbleRecord> GetPlayerMessages() const;
    const QList<BubbleSession>& GetAllSessions() const { return bubbleHistoryData.sessions; }
    int GetSessionCount() const { return int(bubbleHistoryData.sessions.size()); }
    void ClearBubbleHistory();
    QString GetBubbleHistoryStats() const;
    const BubbleHistoryData& History() const { return bubbleHistoryData; }
    QString SerializeBubbleHistory();
    /// False when `json` holds a history that does not read: the history starts empty.
    bool RestoreBubbleHistory(const QString& json);

    // The store.
    void SaveAllData() { SaveRobustData(); }
    void ManualSave();
    void LoadAllData() { LoadRobustData(); }
    void ManualLoad();
    void ClearAllSavedData();
    void ClearAndReset();
    void ExportBubbleHistoryToFile();
    QString DeviceId() const { return deviceId; }

    // Song and idle lines.
    void OnSongChanged(int previousSongIndex, int currentSongIndex, const QString& songName);
    void SetProactiveDialogEnabled(bool enabled);
    void TriggerProactiveDialogManually();
    void ResetTodayProactiveDialog();
    QString GetProactiveDialogStatus() const;
    const QStringList& RemainingDialogsToday() const { return remainingDialogsToday; }

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

Q_SIGNALS:
    void changed();
    /// The scene-bindable interaction event.
    void userInteraction();

private:
    DeepSeek::AnswerBookChat* Chat();
    double RealNow() const;
    qint64 UtcMs() const;
    int Hour() const;
    Draws& Draw() { return draws ? *draws : ownDraws; }

    // Keyword replies (AnswerBookManager.cpp).
    void OnUserMessageSent(const QString& message);
    void RecordUserInteraction();
    void ShowKeywordResponse(const KeywordConfig& row, const ResponseOption& line);
    Host::Sequence KeywordResponseSequence(KeywordConfig row, ResponseOption line);
    void UnlockItem(const QString& itemName);
    void DisableAiResponse();
    void RestoreAiResponse();
    Host::Sequence RestoreAiLater(double delay);
    void DisableAiResponseCompletely();
    void ClearAiThinkingBubble();

    // The history and its replay (AnswerBookHistory.cpp).
    void InitializeBubbleHistoryConfig();
    void AddBubbleRecord(BubbleRecord record);
    void AddPlayerBubbleRecord(const QString& message);
    void AddKeywordResponseBubble(const QString& text, const QString& keyword, const QString& responseId);
    void AddProactiveDialogBubble(const QString& text);
    void AddSongChatBubble(const QString& text, const QString& songName);
    void AddGeneralChatBubble(const QString& text);
    void JoinLastSession(BubbleRecord& record);
    void HistoryChanged();
    /// Shows `snapshot` in the chat: at start after a short wait and with one pop, after a
    /// rebuilt view at once and quietly.
    Host::Sequence ReplaySequence(QList<BubbleRecord> snapshot, bool atStart = true);
    void ReplayIntoRebuiltView();

    // The store (AnswerBookStore.cpp).
    void InitializeDeviceId();
    Platform::ChecksummedCopies& Copies();
    void LoadRobustData();
    void SetAsideUnreadableLegacyKeys();
    void FinishLoad(bool restored);
    void OnChatCleared();
    void RepairFile(AnswerBookSaveData record);
    void WriteFile(const QByteArray& bytes);
    void FlushFile();
    void SaveRobustData();
    AnswerBookSaveData CreateSaveData();
    AnswerBookSaveData MigrateFromV1();
    bool IsDataValid(const AnswerBookSaveData& data, bool present) const;
    /// False when the record's history text is there but does not read.
    bool RestoreTables(const AnswerBookSaveData& data);

    // Song and idle lines (AnswerBookLines.cpp).
    bool IsStartUpLoad() const;
    void TryTriggerGeneralChat();
    void ShowSongChatBubble(const QString& chatText, bool disableAi, BubbleType kind,
                            const QString& songName);
    Host::Sequence SongChatBubbleSequence(QString text, bool disableAi, BubbleType kind, QString songName);
    void InitializeProactiveDialogSystem();
    void CheckNewDayForProactive();
    void ShuffleRemainingDialogs();
    Host::Sequence ProactiveDialogCheckRoutine();
    void TryTriggerProactiveDialog();
    void ShowProactiveDialog(const QString& dialogText);
    Host::Sequence ProactiveDialogSequence(QString text);

    // Scene-set fields.
    bool enableAutoSave = true;
    QPointer<QObject> chatWindow;
    bool enableSongChat = true;
    bool disableAiWhenKeywordMatched = true;
    float restoreAiDelay = 3;
    bool completelyDisableAi = false;
    bool enableBubbleHistory = true;
    int maxBubbleHistoryCount = 1000;
    int maxSessionCount = 200;
    bool enableProactiveDialog = true;
    float proactiveTriggerTime = 1800;

    // State.
    KeywordMatcher matcher;
    SeededDraws ownDraws;
    Draws* draws = nullptr;
    bool isAiDisabled = false, isCompletelyDisabled = false;
    Host::SequenceHandle restoreSequence = 0, idleSequence = 0, replaySequence = 0;
    BubbleHistoryData bubbleHistoryData;
    QString deviceId;
    std::unique_ptr<Platform::ChecksummedCopies> copies;
    std::unique_ptr<Platform::DurableFile> file;
    bool autosaveSuspended = false;
    QSet<QString> lockedLegacyKeys; // unreadable and not set aside: never written over
    double lastUserInteractionTime = 0;
    bool hasTriggeredToday = false;
    QStringList remainingDialogsToday;
    double lastGeneralChatTime = 0;
    bool songLinesOpen = false; // song events of the start-up loads get no line
    quint64 songToken = 0;
};

} // namespace Backpack
