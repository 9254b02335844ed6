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
/// check. A press while a check runs does nothing. The key goes to the secrets store only;
/// when that store refuses it, the other values are still stored, the chat keeps the key it
/// had, the tooltip says the key was not kept, and the save does not count as a success.
class SettingsForm : public QObject {
    Q_OBJECT

public:
    /// The tooltip when the secrets store refused the key.
    static const QString KEY_NOT_KEPT;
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

Q_SIGNALS:
    /// A save ran to its end: `complete` when every value, the key included, was stored.
    /// Refusals and undecided checks store nothing and raise nothing.
    void saveFinished(bool complete);

private:
    void ShowTooltip(const QString& text);
    void PerformSave(const SettingsValues& values);

    SettingsTarget* target;
    WordFilter filter;
    ContentCheck check;
};

} // namespace DeepSeek
