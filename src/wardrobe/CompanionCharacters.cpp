// The companion clock's characters and the numbers it shows.
#include "host/Engine.h"
#include "platform/Log.h"
#include "wardrobe/CompanionManager.h"

namespace Backpack {

namespace {

const QString PREFIX = QStringLiteral("[CompanionManager] ");
// Default gains no seconds from RecordCurrentCharacterSession; Restore sets its record to the
// overall total instead.
const QString DEFAULT_ID = QStringLiteral("Default");

// Labels are optional, so a null one is skipped here and callers pass theirs unchecked.
void SetText(Ui::Label* label, const QString& text) {
    if (label)
        label->SetText(text);
}

} // namespace

// Runs after the load, so restored records are found and keep their totals. A config without a
// button or an id is skipped. When two configs share a button, the later one takes both the map
// entry and the click.
void CompanionManager::InitializeCharacterConfigs() {
    buttonToCharacterMap.clear();
    for (CharacterConfig* config : std::as_const(characterConfigs)) {
        if (!config->triggerButton || config->characterId.isEmpty())
            continue;
        buttonToCharacterMap.insert(config->triggerButton->buttonId, config->characterId);
        // A restored record keeps its seconds and selection count but takes the configured name,
        // so a renamed character shows its new name.
        if (auto* record = characterDurations.find(config->characterId))
            record->characterName = config->characterName;
        else
            characterDurations.insert(config->characterId,
                                      {config->characterId, config->characterName, 0, UnixNow(), 0});
        // Clears the button first, so wiring it again does not make one click run twice. The
        // lambda holds its own copy of the id and does not follow later edits of the config.
        config->triggerButton->RemoveAllListeners();
        config->triggerButton->AddListener(
            this, [this, id = config->characterId] { OnCharacterButtonClicked(id); });
    }
    qCInfo(lcApp).noquote()
        << PREFIX + QStringLiteral("角色配置初始化完成，共 %1 个角色按钮").arg(buttonToCharacterMap.size());
}

void CompanionManager::OnCharacterButtonClicked(const QString& characterId) {
    if (characterId == currentCharacterId)
        qCInfo(lcApp).noquote() << PREFIX + "已经是角色 " + characterId + "，无需切换";
    else
        SwitchToCharacter(characterId);
}

// Accepts an id without a record: it becomes current, but no selection is counted for it.
void CompanionManager::SwitchToCharacter(const QString& characterId) {
    if (characterId == currentCharacterId)
        return;
    // Must run while currentCharacterId still names the old character, or its seconds would go to
    // the new one. With a session begun at 40 and a switch at 100, the old record gains 60.
    RecordCurrentCharacterSession();
    lastCharacterId = currentCharacterId;
    currentCharacterId = characterId;
    currentCharacterSessionStart = Now();
    if (auto* record = characterDurations.find(characterId)) {
        record->lastSelectedTimestamp = UnixNow();
        ++record->selectionCount;
    }
    UpdateCharacterDisplay();
    qCInfo(lcApp).noquote() << PREFIX + "角色切换: " + lastCharacterId + " -> " + characterId;
    // Raised last, so subscribers find the new id, record and labels in place.
    OnCharacterChanged.Raise(characterId);
}

void CompanionManager::RecordCurrentCharacterSession() {
    // Counts the time since the session began and begins it anew, so each second counts once.
    auto* record = currentCharacterId == DEFAULT_ID ? nullptr : characterDurations.find(currentCharacterId);
    // One reading serves both the sum and the new start, so no time slips away between two calls
    // of the clock.
    const double now = Now();
    if (!record) {
        currentCharacterSessionStart = now;
        return;
    }
    // A start later than now would give a negative session; it counts as 0, so a total never
    // shrinks.
    const double session = std::max(0.0, now - currentCharacterSessionStart);
    record->totalSeconds += float(session);
    currentCharacterSessionStart = now;
    qCInfo(lcApp).noquote() << PREFIX + QStringLiteral("角色 %1 会话时长: %2秒，累计: %3")
                                            .arg(currentCharacterId)
                                            .arg(session, 0, 'f', 1)
                                            .arg(FormatCharacterDuration(record->totalSeconds));
}

// Adds and wires a character at run time. The list keeps the pointer without owning it, and the
// loops over the list use its entries without a null test, so null is refused here.
void CompanionManager::AddCharacterConfig(CharacterConfig* config) {
    if (!config || !config->triggerButton || config->characterId.isEmpty()) {
        qCWarning(lcApp).noquote() << PREFIX + "无效的角色配置，无法添加";
        return;
    }
    // Ids must be unique: the label update and the removal stop at the first match and would not
    // reach a second config.
    for (const CharacterConfig* c : std::as_const(characterConfigs))
        if (c->characterId == config->characterId) {
            qCWarning(lcApp).noquote() << PREFIX + "角色 " + config->characterId + " 已存在";
            return;
        }
    characterConfigs.append(config);
    buttonToCharacterMap.insert(config->triggerButton->buttonId, config->characterId);
    // A record can already exist from the save or from a config removed earlier; it is kept with
    // its seconds.
    if (!characterDurations.contains(config->characterId))
        characterDurations.insert(config->characterId,
                                  {config->characterId, config->characterName, 0, UnixNow(), 0});
    config->triggerButton->RemoveAllListeners();
    config->triggerButton->AddListener(this,
                                       [this, id = config->characterId] { OnCharacterButtonClicked(id); });
    qCInfo(lcApp).noquote() << PREFIX + "添加角色配置成功: " + config->characterName;
}

// Takes out the first config with this id and its map entry, without deleting the object. The
// duration record stays, so the time is still saved and is found again if the character is added
// back.
void CompanionManager::RemoveCharacterConfig(const QString& characterId) {
    for (qsizetype i = 0; i < characterConfigs.size(); ++i)
        if (characterConfigs[i]->characterId == characterId) {
            if (characterConfigs[i]->triggerButton)
                buttonToCharacterMap.remove(characterConfigs[i]->triggerButton->buttonId);
            characterConfigs.removeAt(i);
            qCInfo(lcApp).noquote() << PREFIX + "移除角色配置: " + characterId;
            return;
        }
}

void CompanionManager::ClearCharacterConfigs() {
    characterConfigs.clear();
    buttonToCharacterMap.clear();
    qCInfo(lcApp).noquote() << PREFIX + "已清空所有角色配置";
}

// Tries the record, then the configs, and falls back to the id itself, so an unknown character
// still gets a text.
QString CompanionManager::GetCharacterDisplayName(const QString& characterId) const {
    if (const auto* record = characterDurations.find(characterId))
        return record->characterName;
    for (const CharacterConfig* c : characterConfigs)
        if (c->characterId == characterId)
            return c->characterName;
    return characterId;
}

std::vector<CharacterDurationData> CompanionManager::GetAllCharacterDurations() const {
    std::vector<CharacterDurationData> all;
    for (const auto& [id, record] : characterDurations)
        all.push_back(record);
    // Longest first; the stable sort leaves equal totals in the map's order.
    std::stable_sort(all.begin(), all.end(),
                     [](const auto& a, const auto& b) { return a.totalSeconds > b.totalSeconds; });
    return all;
}

// Makes Default current and gives it the whole duration, counted as one selection. Callers pass 0
// on a fresh start and the loaded total when the save lists no characters.
void CompanionManager::InitializeDefaultCharacterWithDuration(float duration) {
    currentCharacterId = DEFAULT_ID;
    currentCharacterSessionStart = Now();
    characterDurations.insert(DEFAULT_ID, {DEFAULT_ID, QStringLiteral("默认角色"), duration, UnixNow(), 1});
    qCInfo(lcApp).noquote() << PREFIX + "已初始化默认角色，时长: " + FormatDuration(duration);
}

// Each number is what the larger unit leaves over: 200000 s shows 2 days, 7 hours (27200 s left)
// and 33 minutes (2000 s left).
void CompanionManager::UpdateDurationDisplay() {
    const qint64 s = qint64(totalCompanionDuration);
    SetText(companionPage.dayNumberText, Number(statistics.dayNumberFormat, s / 86400));
    SetText(companionPage.hoursNumberText, Number(statistics.hoursNumberFormat, (s % 86400) / 3600));
    SetText(companionPage.minutesNumberText, Number(statistics.minutesNumberFormat, (s % 3600) / 60));
    UpdateCharacterDisplay();
}

void CompanionManager::UpdateCharacterDisplay() {
    SetText(currentCharacterNameText, GetCurrentCharacterName());
    UpdateCharacterDurationUI(currentCharacterId);
    UpdateAllCharacterDurationsUI();
}

// Shows the shared total, not the character's own seconds. A matching config ends the method, so
// the joined label is filled only for a current character that has no config.
void CompanionManager::UpdateCharacterDurationUI(const QString& characterId) {
    const qint64 s = qint64(totalCompanionDuration);
    const QString d = Number(statistics.dayNumberFormat, s / 86400);
    const QString h = Number(statistics.hoursNumberFormat, (s % 86400) / 3600);
    const QString m = Number(statistics.minutesNumberFormat, (s % 3600) / 60);
    for (const CharacterConfig* c : std::as_const(characterConfigs))
        if (c->characterId == characterId) {
            SetText(c->daysText, d);
            SetText(c->hoursText, h);
            SetText(c->minutesText, m);
            return;
        }
    if (characterId == currentCharacterId)
        SetText(currentCharacterDurationText, d + "天" + h + "小时" + m + "分");
}

void CompanionManager::UpdateAllCharacterDurationsUI() {
    for (const CharacterConfig* c : std::as_const(characterConfigs))
        UpdateCharacterDurationUI(c->characterId);
}

void CompanionManager::ForceUpdateAllDisplays() {
    UpdateDurationDisplay();
    qCInfo(lcApp).noquote() << PREFIX + "更新显示: " + FormatDuration(totalCompanionDuration);
}

} // namespace Backpack
