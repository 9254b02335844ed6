/*
 * Runs the companion clock from start to exit. Awake restores the saved total, Start wires the
 * events and launches one timing sequence, and that sequence adds 60 s a step, credits the current
 * character, checks the unlocks and writes the settings. Pause, quit and destroy close the running
 * character session before they save, since a save copies the records as they stand. These paths
 * share the total, the session start and the sequence handle, which keeps a second sequence from
 * running beside the first. The day count works apart from the total, on calendar dates kept in
 * the settings.
 */
#include "wardrobe/CompanionManager.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "wardrobe/InventoryManager.h"
#include <QFile>

namespace Backpack {

namespace {

const QString PREFIX = QStringLiteral("[CompanionManager] ");

} // namespace

CompanionManager::CompanionManager(QObject* parent)
    : Host::Component(parent) {}
CompanionManager::~CompanionManager() = default;

// The order matters. The load compares and stamps the device id, so the id must exist first.
// CheckNewDay writes today as the first day when none is stored, so the load has to put the saved
// first day back before it.
void CompanionManager::Awake() {
    InitializeDeviceId();
    LoadRobustData();
    CheckNewDay();
    InitializeUI();
    if (!chatWindow)
        chatWindow = Host()->FindObjectOfType<DeepSeek::DeepSeekChatWindow>(true);
}

void CompanionManager::Start() {
    equipToken = InventoryManager::OnItemEquipped().Subscribe(
        this, [this](InventoryItem* item) { OnInventoryItemEquipped(item); });
    if (autoStartOnCreate)
        StartCompanionTimer();
    // Notes which buttons the restored total already covers, before CheckAllUnlockConditions runs
    // below.
    lastUnlockStates.clear();
    for (const UnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton)
            lastUnlockStates.insert(c->targetButton->buttonId, IsMinutesReached(c->requiredMinutes));
    InitializeCharacterConfigs();
    CheckAllUnlockConditions();
    // Starts the steps with autoStartOnCreate off as well. If StartCompanionTimer has already
    // started them, the handle prevents a second sequence, which would count each minute twice.
    if (statistics.enableStatistics && !IsRunning(timing))
        timing = StartSequence(CompanionTimingRoutine());
    qCInfo(lcApp).noquote() << PREFIX +
                                   "Tooltip: " + (unlockTooltip && tooltipText ? "已配置 ✓" : "未配置 ✗");
    qCInfo(lcApp).noquote() << PREFIX + "初始化完成，当前时长: " + FormatDuration(totalCompanionDuration);
}

// A start of 0 means no session has begun, so the stored value is left alone.
void CompanionManager::StoreSessionStart() {
    if (sessionStartUnscaledTime > 0)
        Host()->Settings().SetFloat(SESSION_START_TIME_KEY, float(sessionStartUnscaledTime));
}

// On return the sessions begin anew, so the time spent paused is not credited to the character. On
// pause the session is closed first, so the save includes its seconds.
void CompanionManager::OnApplicationPause(bool paused) {
    if (!paused) {
        CheckNewDay();
        sessionStartUnscaledTime = Now();
        Host()->Settings().SetFloat(SESSION_START_TIME_KEY, float(Now()));
        currentCharacterSessionStart = Now();
        return;
    }
    RecordCurrentCharacterSession();
    StoreSessionStart();
    if (statistics.enableAutoSave)
        SaveRobustData();
}

void CompanionManager::OnApplicationQuit() {
    RecordCurrentCharacterSession();
    StoreSessionStart();
    if (statistics.enableAutoSave)
        SaveRobustData();
    qCInfo(lcApp).noquote() << PREFIX + "退出时总时长: " + FormatDuration(totalCompanionDuration);
}

void CompanionManager::OnDestroy() {
    RecordCurrentCharacterSession();
    StoreSessionStart();
    StopSequence(timing);
    InventoryManager::OnItemEquipped().Unsubscribe(equipToken);
    // While the app quits, the save is left to OnApplicationQuit.
    if (statistics.enableAutoSave && !Host()->IsQuitting())
        SaveRobustData();
}

void CompanionManager::StartCompanionTimer() {
    auto& settings = Host()->Settings();
    sessionStartUnscaledTime = Now();
    settings.SetFloat(SESSION_START_TIME_KEY, float(sessionStartUnscaledTime));
    settings.Save();
    if (settings.HasKey(TOTAL_DURATION_KEY)) {
        const float stored = settings.GetFloat(TOTAL_DURATION_KEY);
        // NaN differs from every number and so passes the first test; isfinite refuses it, and the
        // total in memory stays.
        if (stored != totalCompanionDuration && std::isfinite(stored) && stored >= 0) {
            totalCompanionDuration = stored;
            qCInfo(lcApp).noquote() << PREFIX + "同步总时长: " + FormatDuration(stored);
        }
    } else {
        // ResetCompanionDuration relies on this branch: it deletes the key and then calls this
        // method to get back to 0.
        totalCompanionDuration = 0;
        qCInfo(lcApp).noquote() << PREFIX + "无历史时长记录，从零开始";
    }
    if (!IsRunning(timing))
        timing = StartSequence(CompanionTimingRoutine());
    qCInfo(lcApp).noquote() << PREFIX + "开始计时，当前时长: " + FormatDuration(totalCompanionDuration);
}

// The flag is read only between steps, so after enableStatistics is turned off, the minute being
// waited for still counts before the sequence ends.
Host::Sequence CompanionManager::CompanionTimingRoutine() {
    while (statistics.enableStatistics) {
        co_await Host::RealSeconds{60};
        // Only whole steps count: an exit 59 s into the wait adds nothing to the total.
        totalCompanionDuration += 60;
        RecordCurrentCharacterSession();
        qCInfo(lcApp).noquote() << PREFIX + "计时: +60秒, 总时长: " + FormatDuration(totalCompanionDuration) +
                                       ", 角色 " + currentCharacterId + ": " +
                                       FormatCharacterDuration(totalCompanionDuration);
        if (isCompanionPanelOpen)
            UpdateDurationDisplay();
        CheckAllUnlockConditions();
        auto& settings = Host()->Settings();
        // The plain total follows each step, because StartCompanionTimer takes this key over the
        // total in memory.
        settings.SetFloat(TOTAL_DURATION_KEY, totalCompanionDuration);
        settings.SetFloat(SESSION_START_TIME_KEY, float(Now()));
        settings.Save();
        // Tested once a step: an interval of 30 saves at each step, one of 150 at about every
        // third, when 180 s have passed.
        if (Now() - lastSaveTime >= statistics.saveInterval) {
            SaveRobustData();
            lastSaveTime = Now();
        }
    }
    // Clears the handle so that a later start can launch a new sequence.
    timing = 0;
}

void CompanionManager::PauseCompanionTimer() {
    SaveRobustData();
    qCInfo(lcApp).noquote() << PREFIX + "暂停计时";
}

// Takes minutes while the total is in seconds: 1.5 adds 90. Unlocks are checked at once instead of
// at the next step.
void CompanionManager::AddCompanionDuration(float minutes) {
    totalCompanionDuration += minutes * 60;
    SaveRobustData();
    UpdateDurationDisplay();
    CheckAllUnlockConditions();
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("增加 %1 分钟，总时长: %2")
                                            .arg(minutes)
                                            .arg(FormatDuration(totalCompanionDuration));
}

void CompanionManager::ResetCompanionDuration() {
    // Stopped first, so that StartCompanionTimer below launches a new sequence with a full 60 s
    // wait.
    StopSequence(timing);
    totalCompanionDuration = 0;
    auto& settings = Host()->Settings();
    for (const QString& key : {TOTAL_DURATION_KEY, SESSION_START_TIME_KEY, LAST_QUIT_TIME_KEY, FIRST_DAY_KEY,
                               DATA_PRIMARY_KEY, DATA_BACKUP_KEY, LAST_PLAY_TIME_KEY})
        settings.DeleteKey(key);
    // The file has to go along with the two stored copies, since the next load restores a valid
    // copy wherever it finds one.
    const QString path = Host()->DataPath(DATA_FILE_NAME);
    QFile::remove(path);
    QFile::remove(path + QStringLiteral(".bak"));
    for (const UnlockCondition* c : std::as_const(unlockConditions))
        if (c->targetButton) {
            settings.DeleteKey(FlagKey(QStringLiteral("AlreadyUnlocked_"), c->targetButton));
            settings.DeleteKey(FlagKey(FIRST_EQUIP_PREFIX, c->targetButton));
        }
    settings.Save();
    StartCompanionTimer();
    CheckAllUnlockConditions();
    UpdateDurationDisplay();
    qCInfo(lcApp).noquote() << PREFIX + "已重置陪伴时长和第几天计数";
}

// Gives days, hours and minutes and drops the seconds: 93784 becomes "1, 2, 3", from 86400 + 7200
// + 180 and 4 s left.
QString CompanionManager::FormatDuration(double seconds) {
    const qint64 s = qint64(seconds);
    return QStringLiteral("%1, %2, %3").arg(s / 86400).arg((s % 86400) / 3600).arg((s % 3600) / 60);
}

QString CompanionManager::GetShortFormat() const {
    return QStringLiteral("%1 分钟").arg(qint64(totalCompanionDuration / 60));
}

void CompanionManager::CheckNewDay() {
    auto& settings = Host()->Settings();
    const QString today = Host()->Clock().Now().date().toString(Qt::ISODate);
    if (settings.GetString(LAST_PLAY_TIME_KEY) != today) {
        sessionStartUnscaledTime = Now();
        settings.SetString(LAST_PLAY_TIME_KEY, today);
        // Written only when absent, so the day count keeps its origin through later days.
        if (!settings.HasKey(FIRST_DAY_KEY)) {
            settings.SetString(FIRST_DAY_KEY, today);
            qCInfo(lcApp).noquote() << PREFIX + "第一天记录: " + today;
        }
        settings.Save();
        qCInfo(lcApp).noquote() << PREFIX + "新的一天，开始新的计时";
        return;
    }
    const float last = settings.GetFloat(SESSION_START_TIME_KEY);
    if (last > 0 && Now() - last < 86400)
        qCInfo(lcApp).noquote()
            << PREFIX + QStringLiteral("距离上次游戏: %1分钟").arg((Now() - last) / 60, 0, 'f', 1);
}

// Writes today as the first day when none is stored, which is why it is not const.
int CompanionManager::GetCurrentDayCount() {
    auto& settings = Host()->Settings();
    const QDate today = Host()->Clock().Now().date();
    const QString stored = settings.GetString(FIRST_DAY_KEY);
    if (stored.isEmpty()) {
        settings.SetString(FIRST_DAY_KEY, today.toString(Qt::ISODate));
        settings.Save();
        return 1;
    }
    const QDate first = QDate::fromString(stored, Qt::ISODate);
    // The first day itself is day 1, so a first day three days back gives 4. A clock set to before
    // the first day, or a date that cannot be read, gives 1.
    return first.isValid() ? int(std::max<qint64>(1, first.daysTo(today) + 1)) : 1;
}

void CompanionManager::ResetDayCount() {
    Host()->Settings().DeleteKey(FIRST_DAY_KEY);
    qCInfo(lcApp).noquote() << PREFIX + "已重置第几天计数";
}

QString CompanionManager::GetFirstDayDate() const {
    return Host()->Settings().GetString(FIRST_DAY_KEY);
}

QString CompanionManager::GetDayCountText(int dayCount) const {
    return Number(statistics.dayNumberFormat, dayCount);
}

QString CompanionManager::Number(const QString& format, qint64 n) const {
    return Platform::Text::Format(format, n);
}

QString CompanionManager::GetDiagnosticsInfo() {
    QStringList lines{QStringLiteral("=== CompanionManager 诊断信息 ==="),
                      QStringLiteral("总时长: %1 秒 (%2)")
                          .arg(totalCompanionDuration, 0, 'f', 1)
                          .arg(FormatDuration(totalCompanionDuration)),
                      QStringLiteral("数据版本: %1").arg(CURRENT_DATA_VERSION),
                      QStringLiteral("设备ID: ") + deviceId,
                      QStringLiteral("会话开始: %1").arg(sessionStartUnscaledTime, 0, 'f', 1),
                      QStringLiteral("第一天: ") + GetFirstDayDate(),
                      QStringLiteral("第 %1 天").arg(GetCurrentDayCount()),
                      QString(),
                      QStringLiteral("=== 角色陪伴时长信息 ===")};
    lines << QStringLiteral("当前角色: ") + GetCurrentCharacterName() + QStringLiteral(" (ID: ") +
                 currentCharacterId + ")";
    lines << QStringLiteral("当前角色会话开始: %1").arg(currentCharacterSessionStart, 0, 'f', 1);
    lines << QStringLiteral("当前角色累计时长: ") + FormatCharacterDuration(totalCompanionDuration)
          << QString();
    const auto all = GetAllCharacterDurations();
    lines << QStringLiteral("共有 %1 个角色记录:").arg(all.size());
    int n = 1;
    for (const CharacterDurationData& c : all) {
        // Records hold closed sessions only, so the running one is added for the current
        // character. Default is left out because sessions are not added to its record.
        const double seconds =
            c.totalSeconds + (c.characterId == currentCharacterId && c.characterId != "Default"
                                  ? Now() - currentCharacterSessionStart
                                  : 0);
        // Each arg call fills the lowest markers left: n takes %1, the three strings %2 to %4, the
        // count %5.
        lines << QStringLiteral("  %1. %2 (ID: %3): %4, 选择次数: %5")
                     .arg(n++)
                     .arg(c.characterName, c.characterId, FormatCharacterDuration(seconds))
                     .arg(c.selectionCount);
    }
    auto& settings = Host()->Settings();
    auto yes = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
    lines << QString()
          << QStringLiteral("数据文件存在: ") + yes(QFile::exists(Host()->DataPath(DATA_FILE_NAME)))
          << QStringLiteral("主键存在: ") + yes(settings.HasKey(DATA_PRIMARY_KEY))
          << QStringLiteral("备份键存在: ") + yes(settings.HasKey(DATA_BACKUP_KEY));
    return lines.join(QLatin1Char('\n'));
}

} // namespace Backpack
