#pragma once
#include <QString>

namespace DeepSeek {

/// Where the settings form hands what it has stored: the chat window.
class SettingsTarget {
public:
    virtual ~SettingsTarget() = default;
    /// Stores the key; false when the secrets store refused it (the old key stays).
    virtual bool UpdateApiKey(const QString& newApiKey) = 0;
    virtual void UpdateApiUrl(const QString& newUrl) = 0;
    virtual void UpdateCombinedPersona(const QString& persona1, const QString& persona2) = 0;
    virtual void UpdateAiName(const QString& newAiName) = 0;
};

} // namespace DeepSeek
