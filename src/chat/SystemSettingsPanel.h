#pragma once
#include "chat/SettingsForm.h"
#include "host/Component.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include "ui/GroupAlpha.h"
#include "ui/Label.h"
#include "ui/TooltipPlayer.h"
#include <QPointF>
#include <memory>

namespace DeepSeek {

class DeepSeekChatWindow;

/// The settings panel over `SettingsForm`: its fields (the key masked), the fades of the panel
/// and of its two confirmation dialogs, and the tooltip. The chat-clear dialog's confirmation
/// clears the chat; the settings-clear dialog's clears nothing. Main thread only.
class SystemSettingsPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* settingsPanel MEMBER settingsPanel NOTIFY changed)
    Q_PROPERTY(Ui::GroupAlpha* panelGroup MEMBER panelGroup NOTIFY changed)
    Q_PROPERTY(QQuickItem* apiKeyInput MEMBER apiKeyInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* apiUrlInput MEMBER apiUrlInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* modelInput MEMBER modelInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* personaInput MEMBER personaInput NOTIFY changed)
    Q_PROPERTY(QQuickItem* personaInput2 MEMBER personaInput2 NOTIFY changed)
    Q_PROPERTY(QQuickItem* aiNameInput MEMBER aiNameInput NOTIFY changed)
    Q_PROPERTY(Ui::Button* saveSettingsButton MEMBER saveSettingsButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Ui::TooltipPlayer* saveTooltip MEMBER saveTooltip NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* chatClearConfirmPanel MEMBER chatClearConfirmPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* chatConfirmDeleteButton MEMBER chatConfirmDeleteButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* chatCancelDeleteButton MEMBER chatCancelDeleteButton NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* clearConfirmPanel MEMBER clearConfirmPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* confirmDeleteButton MEMBER confirmDeleteButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* cancelDeleteButton MEMBER cancelDeleteButton NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(Ui::Label* saveTooltipText MEMBER saveTooltipText NOTIFY changed)
    Q_PROPERTY(double tooltipFadeDuration MEMBER tooltipFadeDuration NOTIFY changed)
    Q_PROPERTY(double tooltipRiseDistance MEMBER tooltipRiseDistance NOTIFY changed)
    Q_PROPERTY(double tooltipDisplayDuration MEMBER tooltipDisplayDuration NOTIFY changed)
    Q_PROPERTY(bool isPanelVisible READ IsPanelVisible NOTIFY visibilityChanged)

public:
    static constexpr double DIALOG_FADE = 0.25, DIALOG_RISE = 30;

    explicit SystemSettingsPanel(QObject* parent = nullptr);
    ~SystemSettingsPanel() override;

    Q_INVOKABLE void ShowPanel();
    Q_INVOKABLE void ClosePanel();
    Q_INVOKABLE void OnSaveSettings();
    /// Fills every field from the store again.
    Q_INVOKABLE void RefreshSettings();
    Q_INVOKABLE void ShowChatClearConfirmPanel();
    Q_INVOKABLE void HideChatClearConfirmPanel();
    Q_INVOKABLE void ClearAllSettings();
    /// Clears nothing: clearing the settings is switched off, and the log says so.
    Q_INVOKABLE void ExecuteClearAllSettings();
    void ShowSaveTooltip(const QString& text = QStringLiteral("设置已保存"));
    void SetApiUrlField(const QString& url);
    /// The fields' texts now; a missing field gives a null text.
    SettingsValues Captured() const;
    bool IsPanelVisible() const { return isPanelVisible; }
    SettingsForm* Form() const { return form.get(); }

    void Start() override;

    QPointer<Host::SceneObject> settingsPanel, chatClearConfirmPanel, clearConfirmPanel;
    QPointer<Ui::GroupAlpha> panelGroup;
    QPointer<QQuickItem> apiKeyInput, apiUrlInput, modelInput, personaInput, personaInput2, aiNameInput;
    QPointer<Ui::Button> saveSettingsButton, closeButton;
    QPointer<Ui::Button> chatConfirmDeleteButton, chatCancelDeleteButton, confirmDeleteButton,
        cancelDeleteButton;
    QPointer<Ui::TooltipPlayer> saveTooltip;
    /// The tooltip's text; when the scene sets none, the first label under the tooltip.
    QPointer<Ui::Label> saveTooltipText;
    double fadeDuration = 0.3;
    /// The tooltip fades in over `tooltipFadeDuration` while rising `tooltipRiseDistance`,
    /// stays `tooltipDisplayDuration`, and fades out while rising half as far again.
    double tooltipFadeDuration = 0.3, tooltipRiseDistance = 50, tooltipDisplayDuration = 1.5;

Q_SIGNALS:
    void changed();
    void visibilityChanged();
    /// Every value of the form was stored, the key included. Not raised for a save whose key
    /// the secrets store refused, nor for a refused or undecided content check.
    void settingsSaved();

private:
    struct Dialog {
        QPointer<Host::SceneObject> panel;
        QPointer<Ui::GroupAlpha> group;
        QPointF start;
        Host::SequenceHandle animation = 0;
    };
    void Fill(const SettingsValues& values);
    void PrepareDialog(Dialog& dialog, Host::SceneObject* panel);
    void ShowDialog(Dialog& dialog);
    void HideDialog(Dialog& dialog);
    Host::Sequence FadeDialog(Dialog* dialog, bool in);
    Host::Sequence FadePanel(bool in);

    std::unique_ptr<SettingsForm> form;
    QPointer<DeepSeekChatWindow> chatWindow;
    Dialog chatClear, settingsClear;
    Host::SequenceHandle panelFade = 0;
    bool isPanelVisible = false;
};

} // namespace DeepSeek
