/*
 * Joins timing, saving, unlocks, the page and the characters in one class whose methods are spread
 * over several source files and meet in its private members. Time enters through the timing
 * sequence or AddCompanionDuration, and from the one total it reaches the labels, the unlock test
 * and the save. Scene objects come in through properties and are held as guarded pointers or in
 * lists the class does not own. Awake loads the save, so methods that read or change the total
 * belong after it.
 */
#pragma once
#include "chat/DeepSeekChatWindow.h"
#include "host/Component.h"
#include "platform/ChecksummedStore.h"
#include "platform/OrderedMap.h"
#include "ui/GroupAlpha.h"
#include "wardrobe/CompanionRecords.h"
#include "wardrobe/CompanionSaveData.h"
#include "wardrobe/InventoryRecords.h"
#include <QQmlListProperty>

namespace Backpack {

/// The companion clock: counts the time the user spends with the app in steps of 60 s of
/// real time, opens wardrobe buttons at their minutes of company with the unlock tooltip,
/// says an item's first-equip line once, keeps per-character records and shows the page.
///
/// The count is kept three times (the file "companion_data_v2.dat" with its checksum, and
/// the Base64 copies "CompanionData_V2" and "CompanionData_V2_Bak"); a load reads all three
/// and restores the valid one with the largest total (ties: file, primary, backup), sets the
/// damaged ones aside and rewrites the others from it. Without any, the older stored total
/// is migrated. A total that is not a finite number of seconds of at least 0 is never valid.
/// The device identifier is a random GUID made once per install.
class CompanionManager : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Backpack::StatisticsConfig* statistics READ Statistics CONSTANT)
    Q_PROPERTY(bool autoStartOnCreate MEMBER autoStartOnCreate NOTIFY changed)
    Q_PROPERTY(Backpack::CompanionPageConfig* companionPage READ Page CONSTANT)
    Q_PROPERTY(QQmlListProperty<Backpack::UnlockCondition> unlockConditions READ Conditions)
    Q_PROPERTY(Host::SceneObject* unlockTooltip MEMBER unlockTooltip NOTIFY changed)
    Q_PROPERTY(Ui::Label* tooltipText MEMBER tooltipText NOTIFY changed)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY changed)
    Q_PROPERTY(double tooltipDisplayDuration MEMBER tooltipDisplayDuration NOTIFY changed)
    Q_PROPERTY(DeepSeek::DeepSeekChatWindow* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Backpack::CharacterConfig> characterConfigs READ Characters)
    Q_PROPERTY(Ui::Label* currentCharacterNameText MEMBER currentCharacterNameText NOTIFY changed)
    Q_PROPERTY(Ui::Label* currentCharacterDurationText MEMBER currentCharacterDurationText NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* companionGroup MEMBER companionGroup NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)

public:
    // The plain total in seconds, rewritten at each step. MigrateFromV1 reads it when no copy of
    // the save is valid.
    static inline const QString TOTAL_DURATION_KEY = QStringLiteral("CompanionTotalDuration");
    // A reading of Now(), not a calendar time.
    static inline const QString SESSION_START_TIME_KEY = QStringLiteral("CompanionSessionStart");
    static inline const QString LAST_QUIT_TIME_KEY = QStringLiteral("CompanionLastQuitTime");
    // Holds an ISO date, the day CheckNewDay last saw, not a time of day.
    static inline const QString LAST_PLAY_TIME_KEY = QStringLiteral("CompanionLastPlayTime");
    // The ISO date counted as day 1. The save carries it as a timestamp, from which LoadFirstDay
    // writes it back.
    static inline const QString FIRST_DAY_KEY = QStringLiteral("CompanionFirstDay");
    // ResetCompanionDuration leaves this key, so the install keeps its identifier.
    static inline const QString DEVICE_ID_KEY = QStringLiteral("CompanionDeviceId");
    static inline const QString DATA_PRIMARY_KEY = QStringLiteral("CompanionData_V2");
    static inline const QString DATA_BACKUP_KEY = QStringLiteral("CompanionData_V2_Bak");
    static inline const QString DATA_FILE_NAME = QStringLiteral("companion_data_v2.dat");
    // FlagKey joins this with a button to form the key; a stored 1 travels in the save as one bit
    // per condition.
    static inline const QString FIRST_EQUIP_PREFIX = QStringLiteral("CompanionFirstEquip_");
    // Stamped on new saves. IsDataValid lists the versions it accepts by number, so raising this
    // needs a change there too, or new saves would be refused.
    static constexpr int CURRENT_DATA_VERSION = 2;

    explicit CompanionManager(QObject* parent = nullptr);
    ~CompanionManager() override;

    // The clock.
    Q_INVOKABLE void StartCompanionTimer();
    Q_INVOKABLE void PauseCompanionTimer();
    // Saves even with enableAutoSave off.
    Q_INVOKABLE void ManualSave() { SaveRobustData(); }
    Q_INVOKABLE void AddCompanionDuration(float minutes);
    Q_INVOKABLE void ResetCompanionDuration();
    float GetTotalDurationSeconds() const { return totalCompanionDuration; }
    float GetTotalDurationMinutes() const { return totalCompanionDuration / 60; }
    float GetTotalDurationHours() const { return totalCompanionDuration / 3600; }
    static QString FormatDuration(double seconds);
    static QString FormatCharacterDuration(double seconds) { return FormatDuration(seconds); }
    QString GetShortFormat() const;
    int GetCurrentDayCount();
    void ResetDayCount();
    QString GetFirstDayDate() const;
    QString GetDayCountText(int dayCount) const;
    QString GetDiagnosticsInfo();
    QString DeviceId() const { return deviceId; }

    // Time unlocks and the page (CompanionUnlocks.cpp).
    const QList<UnlockCondition*>& unlockConditionsList() const { return unlockConditions; }
    Q_INVOKABLE void RefreshAllButtonStates();
    void CheckAllUnlockConditions();
    void CheckAndShowUnlockForNewItems();
    void ShowUnlockTooltip(const QString& itemName);
    bool IsButtonUnlocked(const Ui::Button* button) const;
    // The bound is inclusive: 5 minutes are reached at exactly 300 s.
    bool IsMinutesReached(float minutes) const { return totalCompanionDuration >= minutes * 60; }
    void AddUnlockCondition(UnlockCondition* condition);
    void RemoveUnlockCondition(const Ui::Button* button);
    void ClearUnlockConditions() { unlockConditions.clear(); }
    void ResetUnlockState(const Ui::Button* button);
    void ResetAllUnlockStates();
    Q_INVOKABLE void OpenCompanionPanel();
    Q_INVOKABLE void CloseCompanionPanel();
    Q_INVOKABLE void ToggleCompanionPanel();
    bool IsCompanionPanelOpen() const { return isCompanionPanelOpen; }
    void SetPanelImmediate(bool visible);

    // Characters (CompanionCharacters.cpp).
    void SwitchToCharacter(const QString& characterId);
    void AddCharacterConfig(CharacterConfig* config);
    void RemoveCharacterConfig(const QString& characterId);
    void ClearCharacterConfigs();
    QString GetCurrentCharacterId() const { return currentCharacterId; }
    QString GetCurrentCharacterName() const { return GetCharacterDisplayName(currentCharacterId); }
    QString GetCharacterDisplayName(const QString& characterId) const;
    // The id is ignored, as all characters report the shared total. A character's own seconds are
    // in its CharacterRecord.
    float GetCharacterDuration(const QString&) const { return totalCompanionDuration; }
    float GetCurrentCompanionDuration() const { return totalCompanionDuration; }
    std::vector<CharacterDurationData> GetAllCharacterDurations() const;
    // Null for an unknown id. The pointer leads into the map, which Restore clears and refills, so
    // it should not be kept.
    const CharacterDurationData* CharacterRecord(const QString& id) const {
        return characterDurations.find(id);
    }
    Host::Event<QString> OnCharacterChanged;

    StatisticsConfig* Statistics() { return &statistics; }
    CompanionPageConfig* Page() { return &companionPage; }
    // QML appends straight to these lists, past the tests in the Add methods, so code that walks
    // them has to expect entries without a button or an id.
    QQmlListProperty<UnlockCondition> Conditions() { return {this, &unlockConditions}; }
    QQmlListProperty<CharacterConfig> Characters() { return {this, &characterConfigs}; }

    StatisticsConfig statistics;
    bool autoStartOnCreate = true;
    CompanionPageConfig companionPage;
    // Position matters: the first 32 entries stand for the bits of firstEquipFlags in the save, so
    // reordering them gives a saved flag to another button.
    QList<UnlockCondition*> unlockConditions;
    // A QPointer turns null when its object is destroyed, so these pointers are tested before use.
    QPointer<Host::SceneObject> unlockTooltip;
    QPointer<Ui::Label> tooltipText;
    double tooltipFadeDuration = 0.5;
    double tooltipDisplayDuration = 2;
    // When the scene leaves this empty, Awake searches for a window.
    QPointer<DeepSeek::DeepSeekChatWindow> chatWindow;
    QList<CharacterConfig*> characterConfigs;
    QPointer<Ui::Label> currentCharacterNameText, currentCharacterDurationText;
    QPointer<Ui::GroupAlpha> companionGroup;
    double fadeDuration = 0.3;

Q_SIGNALS:
    // One signal serves all notifying properties. Qt emits it when a member is written through the
    // property system, not when C++ assigns the member directly.
    void changed();

protected:
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // The save (CompanionSave.cpp).
    void InitializeDeviceId();
    void LoadRobustData();
    CompanionSaveData MigrateFromV1();
    void Restore(const CompanionSaveData& data);
    void SaveRobustData();
    CompanionSaveData CreateSaveData();
    Platform::StoreRules<CompanionSaveData> Rules();
    Platform::ChecksummedCopies& Copies();
    bool IsDataValid(const CompanionSaveData& data) const;
    qint64 GetFirstDayTimestamp() const;
    void LoadFirstDay(qint64 timestamp);
    void CheckNewDay();
    Host::Sequence CompanionTimingRoutine();
    void StoreSessionStart();
    double Now() const;
    qint64 UnixNow() const;

    // Unlocks, page and characters.
    void OnInventoryItemEquipped(InventoryItem* item);
    void CheckUnlockCondition(UnlockCondition* condition);
    QString ItemName(const UnlockCondition* condition) const;
    static QString FlagKey(const QString& prefix, const Ui::Button* button);
    void ShowFirstEquipBubble(const UnlockCondition* condition);
    void InitializeUI();
    void InitializeCharacterConfigs();
    void OnCharacterButtonClicked(const QString& characterId);
    void RecordCurrentCharacterSession();
    void InitializeDefaultCharacterWithDuration(float duration);
    void UpdateDurationDisplay();
    void UpdateCharacterDisplay();
    void UpdateCharacterDurationUI(const QString& characterId);
    void UpdateAllCharacterDurationsUI();
    void ForceUpdateAllDisplays();
    QString Number(const QString& format, qint64 n) const;
    Host::Sequence PageFade(bool opening);

    // In seconds. The page, the unlock test and the character labels all read this one number.
    float totalCompanionDuration = 0;
    // Readings of Now(), meaningful only within this run; Restore sets them anew instead of taking
    // them from the save.
    double lastSaveTime = 0, sessionStartUnscaledTime = 0, currentCharacterSessionStart = 0;
    QString deviceId, currentCharacterId = QStringLiteral("Default"),
                      lastCharacterId = QStringLiteral("Default");
    // Holds Default after every load, and keeps the records of characters whose configs have been
    // removed.
    Platform::OrderedMap<QString, CharacterDurationData> characterDurations;
    // Keyed by buttonId; Start fills it with whether each button's minutes are reached.
    QHash<int, bool> lastUnlockStates;
    QHash<int, QString> buttonToCharacterMap;
    bool isCompanionPanelOpen = false;
    // The timing handle goes back to 0 when its sequence runs out.
    Host::SequenceHandle timing = 0, pageFade = 0;
    // Kept from Start so that OnDestroy can end the subscription.
    quint64 equipToken = 0;
    // Empty until Copies() is first called, as its settings and data path come from the host.
    std::unique_ptr<Platform::ChecksummedCopies> copies;
};

} // namespace Backpack
