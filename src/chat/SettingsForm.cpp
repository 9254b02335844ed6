/*
 * Carries the settings between the store and the form, and takes a save through stages: key and
 * URL present, local word filter, content check, then the write. A save writes nothing until the
 * check passes. After the write the chat window is updated, SettingsSaved is raised for other
 * listeners, and saveFinished reports whether the key was kept.
 */
#include "chat/SettingsForm.h"
#include "chat/ChatKeys.h"
#include "chat/PromptBuilder.h"
#include "chat/SettingsTarget.h"
#include "host/Engine.h"
#include "platform/Log.h"
#include "service/Config.h"
#include "service/Endpoint.h"

namespace DeepSeek {

namespace {
const QString REFUSED = QStringLiteral("网络并非法外之地");
}

const QString SettingsForm::KEY_NOT_KEPT = QStringLiteral("API Key 没能存下，其他设置已保存");

SettingsForm::SettingsForm(SettingsTarget* t, QObject* parent)
    : QObject(parent)
    , editorPersona(ChatKeys::EDITOR_PERSONA)
    , editorPersona2(ChatKeys::EDITOR_PERSONA)
    , defaultAiName(QStringLiteral("Brimmo"))
    , defaultModel(ServiceKeys::DEFAULT_MODEL)
    , target(t)
    , check(this) {}

void SettingsForm::ShowTooltip(const QString& text) {
    if (showTooltip)
        showTooltip(text);
}

SettingsValues SettingsForm::LoadSavedSettings() {
    auto& settings = Host::Engine::Current()->Settings();
    // The values are matched by position, so their order must follow the declaration of
    // SettingsValues: key, URL, model, persona, second persona, name.
    SettingsValues v{
        Config::ApiKey(),
        Endpoint::StoredUrl(settings),
        settings.GetString(ServiceKeys::MODEL, defaultModel),
        PromptBuilder::NormalizePersona(settings.GetString(ChatKeys::PERSONA, editorPersona), editorPersona),
        settings.GetString(ChatKeys::PERSONA2, editorPersona2),
        settings.GetString(ChatKeys::AI_NAME, defaultAiName)};
    // Writing the normalised persona back removes an old placeholder from the store as well, so
    // reading the settings also changes and saves them.
    settings.SetString(ChatKeys::PERSONA, v.persona);
    settings.Save();
    return v;
}

QString SettingsForm::CheckText(const SettingsValues& v) {
    return QStringList{v.apiUrl, v.persona, v.persona2, v.aiName, v.model}.join(QLatin1Char(' '));
}

void SettingsForm::OnSaveSettings(const SettingsValues& captured) {
    if (check.IsRunning())
        return;
    // A null text counts as empty too, so a form lacking its key or URL field can't save at all.
    // These two refusals only reach the log.
    if (captured.apiKey.isEmpty()) {
        qCWarning(lcApp) << "API Key不能为空！";
        return;
    }
    if (captured.apiUrl.isEmpty()) {
        qCWarning(lcApp) << "API URL不能为空！";
        return;
    }
    const QString checkText = CheckText(captured);
    // The local filter runs first, so a text it refuses never reaches the content check.
    if (filter.ContainsSensitiveWords(checkText)) {
        qCWarning(lcApp) << "本地检测到敏感词，拒绝保存并显示警告";
        ShowTooltip(REFUSED);
        return;
    }
    ShowTooltip(QStringLiteral("正在安全检测..."));
    // The callback holds its own copy of the values: edits made in the fields during the check are
    // not part of this save.
    check.Run(checkText, [this, captured](ContentCheck::Outcome outcome) {
        switch (outcome) {
        case ContentCheck::Outcome::Pass:
            PerformSave(captured);
            break;
        case ContentCheck::Outcome::Refuse:
            ShowTooltip(REFUSED);
            break;
        case ContentCheck::Outcome::Undecided:
            ShowTooltip(QStringLiteral("安全检测未完成，设置未保存"));
            break;
        }
    });
}

void SettingsForm::PerformSave(const SettingsValues& v) {
    auto& settings = Host::Engine::Current()->Settings();
    // Null means the form has no such field and the default is stored; an empty text is a user's
    // choice and is stored as it is.
    const QString persona = v.persona.isNull() ? editorPersona : v.persona;
    const QString persona2 = v.persona2.isNull() ? editorPersona2 : v.persona2;
    // A key the secrets store refuses (a locked keyring, an unwritable sealed file) is not
    // kept; the rest of the form still is, and the chat goes on with the key it had. The URL
    // is stored first: the key binds to the endpoint stored when it is written.
    settings.SetString(ServiceKeys::API_URL, v.apiUrl);
    const bool keyKept = Config::SetApiKey(v.apiKey);
    settings.SetString(ChatKeys::PERSONA, persona);
    settings.SetString(ChatKeys::PERSONA2, persona2);
    settings.SetString(ChatKeys::AI_NAME, v.aiName.isNull() ? defaultAiName : v.aiName);
    settings.SetString(ServiceKeys::MODEL, v.model.isNull() ? defaultModel : v.model);
    settings.Save();
    if (target) {
        // A refused key is not passed on, so the chat and the secrets store stay with the same old
        // key.
        if (keyKept)
            target->UpdateApiKey(v.apiKey);
        target->UpdateApiUrl(v.apiUrl);
        target->UpdateCombinedPersona(persona, persona2);
        // Without a name field the chat is not renamed.
        if (!v.aiName.isNull())
            target->UpdateAiName(v.aiName);
    }
    // Raised only after the store and the chat window hold the new values, so a listener that
    // reads them sees the new state.
    Host::StaticEvent<SettingsSaved>().Raise(); // the persona and the rest are stored either way
    if (!keyKept) {
        qCWarning(lcApp) << "API Key未能保存（密钥存储拒绝），其余设置已保存";
        ShowTooltip(KEY_NOT_KEPT);
        Q_EMIT saveFinished(false);
        return;
    }
    qCInfo(lcApp) << "所有设置已保存（API Key、API URL、合并人设、AI名称）";
    ShowTooltip(QStringLiteral("设置已保存"));
    Q_EMIT saveFinished(true);
}

} // namespace DeepSeek
