// The companion clock's save: device identifier, load chain, migration, restore, full save.
#include "host/Engine.h"
#include "platform/Crypto.h"
#include "platform/Log.h"
#include "wardrobe/CompanionManager.h"
#include <cmath>

namespace Backpack {

namespace {

const QString PREFIX = QStringLiteral("[CompanionManager] ");

// Infinity passes the >= 0 test, so isfinite is needed to refuse it; NaN fails both.
bool FiniteTotal(float seconds) {
    return std::isfinite(seconds) && seconds >= 0;
}

} // namespace

// Seconds of the app's real-time clock, used for differences within one run.
double CompanionManager::Now() const {
    return Host()->Clock().RealTime();
}
// UTC seconds since the epoch, used for stamps that must still make sense in a later run.
qint64 CompanionManager::UnixNow() const {
    return Host()->Clock().UtcNow().toSecsSinceEpoch();
}

void CompanionManager::InitializeDeviceId() {
    auto& settings = Host()->Settings();
    if (settings.HasKey(DEVICE_ID_KEY) && !settings.GetString(DEVICE_ID_KEY).isEmpty()) {
        deviceId = settings.GetString(DEVICE_ID_KEY);
    } else {
        // A random identifier made once per install: no hardware identifier leaves the machine.
        deviceId = Platform::Crypto::NewGuid().remove(QLatin1Char('-')).toLower();
        // Saved at once, so that a run that ends early does not leave the next one to make a
        // different id.
        settings.SetString(DEVICE_ID_KEY, deviceId);
        settings.Save();
    }
    qCInfo(lcApp).noquote() << PREFIX + "设备ID: " + deviceId;
}

// Built on first use and then shared by load and save, so both work on the same file and keys.
Platform::ChecksummedCopies& CompanionManager::Copies() {
    if (!copies)
        copies = std::make_unique<Platform::ChecksummedCopies>(
            Host()->Settings(), Host()->DataPath(DATA_FILE_NAME), DATA_PRIMARY_KEY, DATA_BACKUP_KEY);
    return *copies;
}

// Tells the generic store how to encode, check, compare and report this record. Two of the lambdas
// capture this, so the rules must not outlive the manager.
Platform::StoreRules<CompanionSaveData> CompanionManager::Rules() {
    Platform::StoreRules<CompanionSaveData> rules;
    rules.encode = [](const CompanionSaveData& d) { return EncodeSaveData(d); };
    rules.decode = [](const QByteArray& bytes, QString* error) { return DecodeSaveData(bytes, error); };
    rules.checksum = [](const CompanionSaveData& d) { return CalculateCRC32(d); };
    rules.stamp = [](CompanionSaveData& d, quint32 crc) { d.crc32 = crc; };
    rules.isValid = [this](const CompanionSaveData& d) { return IsDataValid(d); };
    // Strictly greater, so neither of two equal totals counts as better. IsDataValid refuses NaN,
    // with which this comparison would give no order.
    rules.better = [](const CompanionSaveData& a, const CompanionSaveData& b) {
        return a.totalSeconds > b.totalSeconds;
    };
    rules.warn = [this](Platform::StoreSource source, const QString& why) {
        if (source == Platform::StoreSource::File)
            qCWarning(lcApp).noquote() << PREFIX + "从文件加载失败: " + why;
        else
            qCWarning(lcApp).noquote() << PREFIX + "从存储键 " + Copies().Key(source) + " 加载失败: " + why;
    };
    rules.writeFailed = [](const QString& why) {
        qCCritical(lcApp).noquote() << PREFIX + "保存到文件失败: " + why;
    };
    return rules;
}

// Checks the version, then the checksum, then the total. A different device id only logs a
// warning, so a save carried over from another install still loads.
bool CompanionManager::IsDataValid(const CompanionSaveData& data) const {
    if (data.dataVersion != 1 && data.dataVersion != 2)
        return false;
    const quint32 computed = CalculateCRC32(data);
    if (data.crc32 != computed) {
        qCWarning(lcApp).noquote()
            << PREFIX + QStringLiteral("CRC校验失败: 期望 %1, 计算 %2").arg(data.crc32).arg(computed);
        return false;
    }
    if (data.deviceId && !data.deviceId->isEmpty() && *data.deviceId != deviceId)
        qCWarning(lcApp).noquote() << PREFIX + "设备ID不匹配，可能检测到数据迁移";
    return FiniteTotal(data.totalSeconds);
}

// Takes the first that works of three ways: the best valid copy, the older plain total, or a fresh
// start from 0.
void CompanionManager::LoadRobustData() {
    auto& settings = Host()->Settings();
    if (const auto loaded = Platform::LoadBest(Copies(), Rules())) {
        if (loaded->source == Platform::StoreSource::File)
            qCInfo(lcApp).noquote() << PREFIX + "从二进制文件加载数据成功";
        else
            qCInfo(lcApp).noquote() << PREFIX + "从" + Platform::SourceName(loaded->source) + "加载数据";
        Restore(loaded->record);
        settings.Save();
        return;
    }
    const CompanionSaveData migrated = MigrateFromV1();
    // A missing, refused or zero total all arrive here as 0 and lead to the fresh start.
    if (migrated.totalSeconds > 0) {
        qCInfo(lcApp).noquote() << PREFIX + "从V1版本迁移数据成功";
        // SaveRobustData builds its record from the members, not from the migrated data, so the
        // total has to be set first.
        totalCompanionDuration = migrated.totalSeconds;
        SaveRobustData();
        Restore(migrated);
        return;
    }
    totalCompanionDuration = 0;
    sessionStartUnscaledTime = Now();
    InitializeDefaultCharacterWithDuration(0);
    qCInfo(lcApp).noquote() << PREFIX + "全新开始，无历史数据";
    settings.SetFloat(TOTAL_DURATION_KEY, 0);
    settings.Save();
    // Starts the save interval now; the first step measures from here.
    lastSaveTime = Now();
    ForceUpdateAllDisplays();
}

CompanionSaveData CompanionManager::MigrateFromV1() {
    auto& settings = Host()->Settings();
    if (!settings.HasKey(TOTAL_DURATION_KEY))
        return {};
    const float total = settings.GetFloat(TOTAL_DURATION_KEY);
    if (!FiniteTotal(total)) {
        qCWarning(lcApp).noquote() << PREFIX +
                                          "V1迁移失败: " + QStringLiteral("the stored total is not a number");
        return {};
    }
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("从V1迁移: %1秒").arg(total);
    CompanionSaveData d;
    d.totalSeconds = total;
    d.lastSaveTimestamp = UnixNow();
    d.dataVersion = CURRENT_DATA_VERSION;
    d.deviceId = deviceId;
    d.firstDayTimestamp = GetFirstDayTimestamp();
    d.sessionStartTime = float(Now());
    return d;
}

// Puts a loaded record into the members, repairs what does not fit, and writes the settings to
// match.
void CompanionManager::Restore(const CompanionSaveData& data) {
    totalCompanionDuration = data.totalSeconds;
    qCInfo(lcApp).noquote() << PREFIX + "从保存数据恢复时长: " + FormatDuration(totalCompanionDuration);
    // A record without characters, such as one from MigrateFromV1, gives Default the whole total.
    if (data.characterDurations && !data.characterDurations->empty()) {
        characterDurations.clear();
        for (const CharacterDurationData& c : *data.characterDurations)
            characterDurations.insert(c.characterId, c);
        qCInfo(lcApp).noquote()
            << PREFIX + QStringLiteral("恢复 %1 个角色的时长数据").arg(characterDurations.size());
        if (data.currentCharacterId && !data.currentCharacterId->isEmpty()) {
            currentCharacterId = *data.currentCharacterId;
            qCInfo(lcApp).noquote() << PREFIX + "恢复当前角色: " + currentCharacterId;
        }
    } else {
        InitializeDefaultCharacterWithDuration(totalCompanionDuration);
    }
    // Default's record always follows the overall total, as sessions do not add to it: a saved 240
    // beside a total of 600 becomes 600.
    if (auto* def = characterDurations.find(QStringLiteral("Default")))
        def->totalSeconds = totalCompanionDuration;
    else
        characterDurations.insert(
            QStringLiteral("Default"),
            {QStringLiteral("Default"), QStringLiteral("默认角色"), totalCompanionDuration, UnixNow(), 1});
    // The current character needs a record, or its sessions would be dropped, so an unknown id
    // falls back to Default.
    if (currentCharacterId.isEmpty() || !characterDurations.contains(currentCharacterId)) {
        currentCharacterId = QStringLiteral("Default");
        qCInfo(lcApp).noquote() << PREFIX + "当前角色无效，重置为默认角色";
    }
    auto& settings = Host()->Settings();
    // Bit i belongs to the condition at position i: flags of 5, binary 101, mark the first and
    // third. Bits only set keys here; a clear bit leaves an existing key as it is.
    if (data.firstEquipFlags != 0)
        for (qsizetype i = 0; i < unlockConditions.size() && i < 32; ++i)
            if (unlockConditions[i]->targetButton && (quint32(data.firstEquipFlags) & (1u << i)))
                settings.SetInt(FlagKey(FIRST_EQUIP_PREFIX, unlockConditions[i]->targetButton), 1);
    // Every session, the current character's included, starts now: a reading of the app
    // clock from an earlier run means nothing in this one, and no second is counted twice.
    sessionStartUnscaledTime = Now();
    currentCharacterSessionStart = Now();
    qCInfo(lcApp).noquote() << PREFIX + "编辑器恢复运行，总时长已正确恢复: " +
                                   FormatDuration(totalCompanionDuration);
    UpdateDurationDisplay();
    qCInfo(lcApp).noquote() << PREFIX + "数据已恢复，总时长: " + FormatDuration(totalCompanionDuration);
    LoadFirstDay(data.firstDayTimestamp);
    // StartCompanionTimer later takes this key over the total in memory. Left at an older 1200
    // beside a restored 1800, it would undo the restore.
    settings.SetFloat(TOTAL_DURATION_KEY, totalCompanionDuration);
    settings.Save();
    lastSaveTime = Now();
    ForceUpdateAllDisplays();
}

CompanionSaveData CompanionManager::CreateSaveData() {
    CompanionSaveData d;
    auto& settings = Host()->Settings();
    // A 32-bit field holds one bit per condition, so those past the first 32 are not saved here.
    // The unsigned casts let bit 31 be set without shifting into a sign.
    for (qsizetype i = 0; i < unlockConditions.size() && i < 32; ++i)
        if (unlockConditions[i]->targetButton &&
            settings.GetInt(FlagKey(FIRST_EQUIP_PREFIX, unlockConditions[i]->targetButton)) == 1)
            d.firstEquipFlags = qint32(quint32(d.firstEquipFlags) | (1u << i));
    // Creates the list even when there are no records; Restore treats an empty list like a missing
    // one.
    d.characterDurations.emplace();
    for (const auto& [id, record] : characterDurations)
        d.characterDurations->push_back(record);
    d.totalSeconds = totalCompanionDuration;
    d.lastSaveTimestamp = UnixNow();
    d.dataVersion = CURRENT_DATA_VERSION;
    d.deviceId = deviceId;
    d.firstDayTimestamp = GetFirstDayTimestamp();
    d.sessionStartTime = float(sessionStartUnscaledTime);
    d.currentCharacterId = currentCharacterId;
    d.currentCharacterSessionStart = float(currentCharacterSessionStart);
    // Comes last because IsDataValid computes the sum again from the loaded record; a field
    // changed after this would make the copy invalid.
    d.crc32 = CalculateCRC32(d);
    return d;
}

// Writes the file and both stored copies from one record, so they agree. A failed file write is
// only reported, and the stored copies are still written.
void CompanionManager::SaveRobustData() {
    CompanionSaveData d = CreateSaveData();
    const auto rules = Rules();
    QString error;
    if (!Platform::SaveFile(Copies(), rules, d, &error))
        rules.writeFailed(error);
    const QByteArray stream = EncodeSaveData(d);
    Copies().WriteCopy(Platform::StoreSource::Primary, stream);
    Copies().WriteCopy(Platform::StoreSource::Backup, stream);
    Host()->Settings().Save();
    qCInfo(lcApp).noquote() << PREFIX + "数据已保存: " + FormatDuration(totalCompanionDuration);
}

// Start of the first day in local time, or 0 when no readable date is stored.
qint64 CompanionManager::GetFirstDayTimestamp() const {
    const QDate day = QDate::fromString(Host()->Settings().GetString(FIRST_DAY_KEY), Qt::ISODate);
    return day.isValid() ? day.startOfDay().toSecsSinceEpoch() : 0;
}

// Reverses GetFirstDayTimestamp, also in local time, so the date comes back unchanged within one
// time zone. A timestamp of 0 means none was known and leaves the stored date alone.
void CompanionManager::LoadFirstDay(qint64 timestamp) {
    if (timestamp > 0)
        Host()->Settings().SetString(FIRST_DAY_KEY,
                                     QDateTime::fromSecsSinceEpoch(timestamp).date().toString(Qt::ISODate));
}

} // namespace Backpack
