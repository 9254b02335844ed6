#pragma once
#include "host/Component.h"
#include "host/Event.h"
#include "host/SceneObject.h"
#include "ui/Button.h"
#include <QPointer>

namespace DeepSeek {

/// The developer panel inside the settings panel. Its password row shows only when a
/// password hash is configured; the typed password is compared with it in constant time and
/// the masked field is emptied after every try. The panel clears the diary's pages and the
/// memory, or resets key, endpoint and persona; it is not remembered across runs.
class DeveloperPanel : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Host::SceneObject* developerPanel MEMBER developerPanel NOTIFY changed)
    Q_PROPERTY(QQuickItem* passwordRow MEMBER passwordRow NOTIFY changed)
    Q_PROPERTY(QQuickItem* devPasswordInput MEMBER devPasswordInput NOTIFY changed)
    Q_PROPERTY(Ui::Button* devConfirmButton MEMBER devConfirmButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* clearDiaryButton MEMBER clearDiaryButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* resetSettingsButton MEMBER resetSettingsButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeDevPanelButton MEMBER closeDevPanelButton NOTIFY changed)
    Q_PROPERTY(bool isDevMode READ IsDevMode NOTIFY changed)

public:
    /// Raised after the developer clear deleted the diary's stored pages, so that a diary
    /// holding them in memory drops them and the clear lasts.
    struct DiaryPagesCleared {
        using Type = Host::Event<>;
    };

    using Host::Component::Component;

    Q_INVOKABLE void CheckDeveloperPassword();
    Q_INVOKABLE void ClearAllDiaryData();
    Q_INVOKABLE void ResetToDefaultSettings();
    Q_INVOKABLE void CloseDevPanel();
    bool IsDevMode() const { return isDevMode; }

    void Start() override;

    QPointer<Host::SceneObject> developerPanel;
    QPointer<QQuickItem> passwordRow, devPasswordInput;
    QPointer<Ui::Button> devConfirmButton, clearDiaryButton, resetSettingsButton, closeDevPanelButton;

Q_SIGNALS:
    void changed();

private:
    QString configuredHash;
    bool isDevMode = false;
};

} // namespace DeepSeek
