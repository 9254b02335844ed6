#pragma once
#include "host/Component.h"

namespace DeepSeek {

/// The chat settings the client reads: the API key (behind the secrets store, never in the
/// stored settings), the model name and the conversation bound.
class Config : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int maxHistoryLength MEMBER maxHistoryLength NOTIFY changed)
    Q_PROPERTY(QString xingge MEMBER xingge NOTIFY changed)
    Q_PROPERTY(QString xingge2 MEMBER xingge2 NOTIFY changed)
    Q_PROPERTY(QString ainame MEMBER ainame NOTIFY changed)

public:
    explicit Config(QObject* parent = nullptr);

    static constexpr const char* chatdisplay = "喵";
    /// Turns the conversation keeps; the bound on stored messages is twice this.
    int maxHistoryLength = 6;
    QString xingge, xingge2, ainame; ///< persona texts and name of the console

    /// The stored key, or the placeholder "cfyd pmv how" when none is stored.
    static QString ApiKey();
    /// Whether a key can go into a header as it is: no line break or other control character.
    static bool IsUsableKey(const QString& key);
    /// Stores the key trimmed; an empty key or the placeholder deletes the secret.
    /// False when the secrets store could not take it.
    static bool SetApiKey(const QString& key);
    /// The stored key for a request to `url`: the key when it was saved for that URL's host,
    /// else an empty text with `elsewhere` set. A key saved before keys were bound is bound
    /// now, to the endpoint stored now.
    static QString ApiKeyFor(const QString& url, bool* elsewhere = nullptr);
    /// Binds the stored key to the endpoint stored now (or the default one when none is);
    /// with `onlyUnbound`, only a key that is bound to nothing yet (at start).
    static void BindKey(bool onlyUnbound);
    static QString Model();
    static void SetModel(const QString& model);

Q_SIGNALS:
    void changed();
};

} // namespace DeepSeek
