#pragma once
#include "host/Component.h"
#include "service/APIManager.h"
#include "service/Config.h"
#include "ui/Label.h"
#include <QPointer>

class QQuickItem;

/// A minimal text console over the chat client: Return or the send button posts the input,
/// the first message with the persona and a fixed instruction in front; the reply is typed
/// into the display one whole character a frame. Everything shown is plain text.
class UIController : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeepSeek::Config* config MEMBER config NOTIFY changed)
    Q_PROPERTY(DeepSeek::APIManager* apiManager MEMBER apiManager NOTIFY changed)
    Q_PROPERTY(QQuickItem* userInput MEMBER userInput NOTIFY changed)
    Q_PROPERTY(Ui::Label* chatDisplay MEMBER chatDisplay NOTIFY changed)

public:
    explicit UIController(QObject* parent = nullptr);

    Q_INVOKABLE void OnSendButtonClick();
    bool IsTyping() const { return isTyping; }

    void Start() override;
    void Update() override;

    QPointer<DeepSeek::Config> config;
    QPointer<DeepSeek::APIManager> apiManager;
    QPointer<QQuickItem> userInput;
    QPointer<Ui::Label> chatDisplay;

Q_SIGNALS:
    void changed();

private:
    void Append(const QString& text);
    void StartTypingEffect(const QString& message);
    bool isFirstMessage = true;
    bool isTyping = false;
    QString currentTypingMessage;
    int currentTypingIndex = 0;
};
