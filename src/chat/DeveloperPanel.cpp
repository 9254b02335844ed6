/*
 * Unlocks a panel by password and runs two resets from it. Start reads the configured hash once
 * and ties the buttons to the methods. A matching password sets isDevMode, which both resets test
 * before they touch anything, and closing the panel drops it again. Each reset changes the
 * settings store before it raises its static event, so handlers that read the store find the new
 * state.
 */
#include "chat/DeveloperPanel.h"
#include "chat/ChatKeys.h"
#include "chat/ChatMemory.h"
#include "chat/DeepSeekChatWindow.h"
#include "chat/DevPassword.h"
#include "chat/SystemSettingsPanel.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "platform/Log.h"
#include "service/Config.h"
#include "service/Endpoint.h"
#include "ui/Button.h"
#include "ui/TextField.h"

namespace DeepSeek {

void DeveloperPanel::Start() {
    configuredHash = DevPassword::ConfiguredHash();
    if (developerPanel)
        developerPanel->SetActive(false);
    if (passwordRow)
        passwordRow->setVisible(!configuredHash.isEmpty()); // no password, no developer panel
    if (devConfirmButton)
        devConfirmButton->AddListener(this, [this] { CheckDeveloperPassword(); });
    if (clearDiaryButton)
        clearDiaryButton->AddListener(this, [this] { ClearAllDiaryData(); });
    if (resetSettingsButton)
        resetSettingsButton->AddListener(this, [this] { ResetToDefaultSettings(); });
    if (closeDevPanelButton)
        closeDevPanelButton->AddListener(this, [this] { CloseDevPanel(); });
}

// A wrong password leaves the mode as it was: an already open panel stays open, and changed is not
// emitted.
void DeveloperPanel::CheckDeveloperPassword() {
    Ui::TextField* field = devPasswordInput ? Ui::TextField::OnItem(devPasswordInput) : nullptr;
    if (!field || configuredHash.isEmpty())
        return;
    const bool right = DevPassword::Matches(field->Text(), configuredHash);
    field->SetText(QString()); // the password never stays on screen, right or wrong
    if (!right)
        return;
    isDevMode = true;
    if (developerPanel)
        developerPanel->SetActive(true);
    Q_EMIT changed();
}

void DeveloperPanel::ClearAllDiaryData() {
    if (!isDevMode)
        return;
    auto& settings = Host()->Settings();
    settings.DeleteKey(ChatKeys::DIARY_PAGES);
    settings.Save();
    // Raised after the save, so a diary that reloads on this event finds no stored pages.
    Host::StaticEvent<DiaryPagesCleared>().Raise();
    qCInfo(lcApp) << "所有日记数据已清除";
    auto* window = Host()->FindObjectOfType<DeepSeekChatWindow>();
    if (ChatMemory* memory = window ? window->Memory() : nullptr)
        memory->ClearAllMemory();
    qCInfo(lcApp) << "所有记忆数据已清除";
}

void DeveloperPanel::ResetToDefaultSettings() {
    if (!isDevMode)
        return;
    auto& settings = Host()->Settings();
    auto* window = Host()->FindObjectOfType<DeepSeekChatWindow>();
    // Deletes the secret; a store that refuses keeps the old key, and the log says so.
    const bool keyCleared = Config::SetApiKey(ServiceKeys::PLACEHOLDER_KEY);
    settings.SetString(ServiceKeys::API_URL, Endpoint::DEFAULT_URL);
    // ResetPersona stores the persona as well as changing the live window; with no window in the
    // scene, the default text goes straight to the store.
    if (window)
        window->ResetPersona();
    else
        settings.SetString(ChatKeys::PERSONA, ChatKeys::EDITOR_PERSONA);
    settings.Save();
    if (auto* panel = Host()->FindObjectOfType<SystemSettingsPanel>())
        panel->RefreshSettings(); // the whole form shows what is stored now
    // A refused key deletion does not stop the reset: endpoint and persona are already stored, and
    // the event below is still raised.
    if (!keyCleared)
        qCWarning(lcApp) << "API Key未能清除（密钥存储拒绝），其余设置已重置";
    Host::StaticEvent<SettingsForm::SettingsSaved>().Raise();
    qCInfo(lcApp) << "设置已重置为默认状态，系统设置面板已更新（聊天记录未受影响）";
}

void DeveloperPanel::CloseDevPanel() {
    if (!developerPanel)
        return;
    developerPanel->SetActive(false);
    isDevMode = false;
    Q_EMIT changed();
}

} // namespace DeepSeek
