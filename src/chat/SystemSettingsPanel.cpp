/*
 * Connects the settings form to the scene. Start finds the chat window, creates the form, fills
 * the fields, wires the buttons and hides the panel and both dialogs; before it has run, saving
 * and refreshing do nothing. A save hands the fields' texts to the form, which answers through the
 * tooltip callback and the saveFinished signal. Each fade is a sequence whose handle is kept, and
 * a new fade first stops the one before it, so two never drive the same panel at once.
 */
#include "chat/SystemSettingsPanel.h"
#include "chat/DeepSeekChatWindow.h"
#include "host/Engine.h"
#include "host/SceneObject.h"
#include "platform/Log.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/TextField.h"
#include "ui/TooltipPlayer.h"
#include "ui/Tween.h"

namespace DeepSeek {

namespace {
// Null both for a missing item and for an item without a text field, so callers need one test
// only.
Ui::TextField* Field(const QQuickItem* item) {
    return item ? Ui::TextField::OnItem(item) : nullptr;
}

// A field's text, never null while the field exists: null stands for a missing field.
QString TextOf(const QQuickItem* item) {
    Ui::TextField* field = Field(item);
    if (!field)
        return {};
    const QString text = field->Text();
    // A cleared field must give an empty text: a null one would make the form store its default in
    // place of what the user erased.
    return text.isNull() ? QStringLiteral("") : text;
}

void Put(const QQuickItem* item, const QString& text) {
    if (Ui::TextField* field = Field(item)) {
        field->SetText(text);
        field->SetCaretPosition(0); // a long URL or persona shows its start
    }
}

void Bind(Ui::Button* button, QObject* owner, const char* missing, std::function<void()> fn) {
    if (button)
        button->AddListener(owner, std::move(fn));
    else
        qCWarning(lcApp) << missing;
}
} // namespace

SystemSettingsPanel::SystemSettingsPanel(QObject* parent)
    : Host::Component(parent) {}

SystemSettingsPanel::~SystemSettingsPanel() = default;

void SystemSettingsPanel::Start() {
    chatWindow = Host()->FindObjectOfType<DeepSeekChatWindow>();
    // With no chat window in the scene the form gets a null target: it still stores the settings
    // but updates no chat.
    form = std::make_unique<SettingsForm>(chatWindow.data());
    form->showTooltip = [this](const QString& text) { ShowSaveTooltip(text); };
    connect(form.get(), &SettingsForm::saveFinished, this, [this](bool complete) {
        if (complete)
            Q_EMIT settingsSaved();
    });
    if (saveSettingsButton)
        saveSettingsButton->AddListener(this, [this] { OnSaveSettings(); });
    if (closeButton)
        closeButton->AddListener(this, [this] { ClosePanel(); });
    // Has to follow the creation of the form, since it does nothing without one.
    RefreshSettings();
    if (!saveTooltip) {
        qCWarning(lcApp) << "saveTooltip未设置";
    } else {
        if (!saveTooltipText && saveTooltip->Item())
            saveTooltipText = saveTooltip->Item()->findChild<Ui::Label*>();
        qCInfo(lcApp) << "保存按钮Tooltip初始化完成";
    }
    PrepareDialog(settingsClear, clearConfirmPanel);
    if (clearConfirmPanel) {
        Bind(confirmDeleteButton, this, "confirmDeleteButton未设置！", [this] {
            qCInfo(lcApp) << "清屏确认已收到（清屏功能已禁用）";
            HideDialog(settingsClear);
            ShowSaveTooltip();
        });
        Bind(cancelDeleteButton, this, "cancelDeleteButton未设置！", [this] {
            qCInfo(lcApp) << "取消删除操作";
            HideDialog(settingsClear);
        });
        qCInfo(lcApp) << "清屏确认对话框初始化完成";
    }
    PrepareDialog(chatClear, chatClearConfirmPanel);
    if (chatClearConfirmPanel) {
        Bind(chatConfirmDeleteButton, this, "chatConfirmDeleteButton未设置！", [this] {
            qCInfo(lcApp) << "确认清除聊天记录...";
            HideDialog(chatClear);
            if (chatWindow)
                chatWindow->ExecuteClearAllMessages();
        });
        Bind(chatCancelDeleteButton, this, "chatCancelDeleteButton未设置！", [this] {
            qCInfo(lcApp) << "取消清除聊天记录";
            HideDialog(chatClear);
        });
        qCInfo(lcApp) << "聊天记录清除确认对话框初始化完成";
    }
    // Hides the panel at once, without a fade, which matches the initial false of isPanelVisible.
    if (settingsPanel) {
        settingsPanel->SetActive(false);
        if (panelGroup)
            panelGroup->Set(0, false, false);
    }
}

SettingsValues SystemSettingsPanel::Captured() const {
    // Matched by position with the members of SettingsValues; a swapped pair would compile and
    // store one text as the other.
    return {TextOf(apiKeyInput),  TextOf(apiUrlInput),   TextOf(modelInput),
            TextOf(personaInput), TextOf(personaInput2), TextOf(aiNameInput)};
}

void SystemSettingsPanel::Fill(const SettingsValues& v) {
    Put(apiKeyInput, v.apiKey);
    Put(apiUrlInput, v.apiUrl);
    Put(modelInput, v.model);
    Put(personaInput, v.persona);
    Put(personaInput2, v.persona2);
    Put(aiNameInput, v.aiName);
}

void SystemSettingsPanel::RefreshSettings() {
    if (form)
        Fill(form->LoadSavedSettings());
}

void SystemSettingsPanel::OnSaveSettings() {
    if (form)
        form->OnSaveSettings(Captured()); // exactly what the fields hold at the press
}

void SystemSettingsPanel::SetApiUrlField(const QString& url) {
    Put(apiUrlInput, url);
}

void SystemSettingsPanel::ShowSaveTooltip(const QString& text) {
    if (!saveTooltip)
        return;
    saveTooltip->Clear(); // a new note replaces the one on show
    // With the default values the note rises 50 while fading in and 25 more while fading out, and
    // is on show for 0.3 + 1.5 + 0.3 = 2.1 seconds.
    saveTooltip->Show(
        text, tooltipDisplayDuration,
        {tooltipFadeDuration, tooltipRiseDistance, tooltipRiseDistance * 0.5, Ui::Ease::SmoothStep},
        saveTooltipText);
}

void SystemSettingsPanel::ShowPanel() {
    if (!settingsPanel) {
        qCCritical(lcApp) << "系统设置面板对象未设置！";
        return;
    }
    // The flag turns true when the fade in begins and false only when the fade out has ended, so a
    // call during either fade returns here.
    if (isPanelVisible)
        return;
    StopSequence(panelFade);
    settingsPanel->SetActive(true);
    isPanelVisible = true;
    Q_EMIT visibilityChanged();
    // Only the URL is taken afresh from the chat window; the other fields keep the texts they
    // hold.
    if (chatWindow)
        SetApiUrlField(chatWindow->GetCurrentApiUrl());
    panelFade = StartSequence(FadePanel(true));
    qCInfo(lcApp) << "系统设置面板正在打开...";
}

void SystemSettingsPanel::ClosePanel() {
    if (!settingsPanel || !isPanelVisible) {
        qCCritical(lcApp) << "settingsPanel未设置！";
        return;
    }
    StopSequence(panelFade);
    panelFade = StartSequence(FadePanel(false));
    qCInfo(lcApp) << "系统设置面板正在关闭...";
}

Host::Sequence SystemSettingsPanel::FadePanel(bool in) {
    // Without a group there is nothing to fade, and the panel simply appears or goes.
    if (panelGroup) {
        if (in)
            panelGroup->Set(panelGroup->Alpha(), true, true);
        // Starting from the present alpha avoids a jump when a fade was interrupted: closing at
        // 0.6 runs from 0.6 to 0, passing 0.3 at e = 0.5, and still takes the full fadeDuration.
        const double from = panelGroup->Alpha(), to = in ? 1.0 : 0.0;
        // Plain values only in the awaited step: g++ 12 may destroy its temporaries twice.
        std::function<void(float)> step = [this, from, to](float e) {
            if (panelGroup)
                panelGroup->SetAlpha(from + (to - from) * double(e));
        };
        co_await Ui::Tween(fadeDuration, Ui::Ease::SmoothStep, std::move(step));
        if (panelGroup && !in)
            panelGroup->Set(0, false, false);
    }
    // The panel is deactivated only after the tween, as it has to stay active to be seen fading.
    if (!in) {
        if (settingsPanel)
            settingsPanel->SetActive(false);
        isPanelVisible = false;
        Q_EMIT visibilityChanged();
    }
    panelFade = 0;
}

void SystemSettingsPanel::PrepareDialog(Dialog& dialog, Host::SceneObject* panel) {
    dialog.panel = panel;
    if (!panel) {
        qCInfo(lcApp) << "确认对话框未设置";
        return;
    }
    dialog.group = Ui::GroupAlpha::On(panel);
    // The resting place is read once, before a fade has moved the dialog; each later showing
    // begins from it.
    dialog.start = panel->position();
    dialog.group->Set(0, false, false);
    panel->SetActive(false);
}

void SystemSettingsPanel::ShowChatClearConfirmPanel() {
    ShowDialog(chatClear);
}
void SystemSettingsPanel::HideChatClearConfirmPanel() {
    HideDialog(chatClear);
}
// Only opens the confirmation dialog.
void SystemSettingsPanel::ClearAllSettings() {
    ShowDialog(settingsClear);
}

void SystemSettingsPanel::ExecuteClearAllSettings() {
    qCInfo(lcApp) << "清屏操作已禁用，系统设置不会被清除";
}

void SystemSettingsPanel::ShowDialog(Dialog& dialog) {
    // Also covers a dialog the scene never set: PrepareDialog then left both pointers null.
    if (!dialog.panel || !dialog.group)
        return;
    StopSequence(dialog.animation);
    dialog.animation = StartSequence(FadeDialog(&dialog, true));
}

void SystemSettingsPanel::HideDialog(Dialog& dialog) {
    if (!dialog.panel || !dialog.group)
        return;
    StopSequence(dialog.animation);
    dialog.animation = StartSequence(FadeDialog(&dialog, false));
}

// For a dialog resting at y = 200, fading in moves it to 170 and fading out to 155; the next
// showing puts it back at 200 first. The pointer leads to a member of this component, so it stays
// valid across the wait.
Host::Sequence SystemSettingsPanel::FadeDialog(Dialog* d, bool in) {
    // Rises by DIALOG_RISE while it fades in, and by half as much more while it fades out.
    const QPointF from = in ? d->start : d->panel->position();
    const double rise = in ? DIALOG_RISE : DIALOG_RISE / 2;
    if (in) {
        d->panel->SetActive(true);
        d->panel->setPosition(d->start);
        d->group->Set(0, false, false);
    }
    // Built outside the awaited step for the same reason as in FadePanel. The scene objects may go
    // away during the fade, hence the test at each step.
    std::function<void(float)> step = [d, from, rise, in](float e) {
        if (!d->panel || !d->group)
            return;
        d->group->SetAlpha(in ? e : 1 - e);
        // Item coordinates grow downwards, so subtracting from y moves the dialog up.
        d->panel->setPosition(from - QPointF(0, double(e) * rise));
    };
    co_await Ui::Tween(DIALOG_FADE, Ui::Ease::SmoothStep, std::move(step));
    if (d->panel && d->group) {
        // Both flags turn on only once the dialog is fully shown, unlike the panel, which has them
        // on from the start of its fade.
        d->group->Set(in ? 1 : 0, in, in);
        if (!in)
            d->panel->SetActive(false);
    }
    d->animation = 0;
}

} // namespace DeepSeek
