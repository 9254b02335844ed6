#pragma once
#include "chat/ContentCheck.h"
#include "chat/WordFilter.h"
#include "host/Event.h"
#include <QPointer>

namespace DeepSeek {

class SettingsTarget;

/// The values of the settings form; a null text stands for a field the form lacks.
struct SettingsValues {
    QString apiKey, apiUrl, model, persona, persona2, aiName;
};

/// What the settings panel does behind its fields: fills them from the store, and saves
/// exactly the values captured when save was pressed, after the word filter and the content
/// check. A press while a check runs does nothing. The key goes to the secrets store only.
class SettingsForm : public QObject {
    Q_OBJECT

public:
    /// Raised once new settings are stored (a save, or the developer reset), so that what
    /// depends on the key or the persona looks again.
    struct SettingsSaved {
        using Type = Host::Event<>;
    };

    explicit SettingsForm(SettingsTarget* target = nullptr, QObject* parent = nullptr);

    /// Shows a short feedback text ("设置已保存", "网络并非法外之地", ...).
    std::function<void(const QString&)> showTooltip;
    QString editorPersona, editorPersona2, defaultAiName, defaultModel;

    /// The stored values, the first persona normalised (and stored back).
    SettingsValues LoadSavedSettings();
    void OnSaveSettings(const SettingsValues& captured);
    bool IsChecking() const { return check.IsRunning(); }
    WordFilter& Filter() { return filter; }

    /// URL, personas, name and model joined by spaces; never the key.
    static QString CheckText(const SettingsValues& values);

private:
    void ShowTooltip(const QString& text);
    void PerformSave(const SettingsValues& values);

    SettingsTarget* target;
    WordFilter filter;
    ContentCheck check;
};

} // namespace DeepSeek
