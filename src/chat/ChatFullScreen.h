#pragma once
#include "chat/ChatBubbleView.h"
#include "host/Component.h"
#include "ui/Button.h"
#include <QPointer>

namespace DeepSeek {

/// The chat's full-screen switch: the message area grows to `fullScreenRatio` of its
/// parent's height (400 without a parent) and a dimming overlay fades in behind it; the
/// next press restores the height taken at start and fades the overlay out. A new fade
/// stops the one that runs. Either way the chat jumps to its newest bubble.
class ChatFullScreen : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* messageArea MEMBER messageArea NOTIFY changed)
    Q_PROPERTY(QQuickItem* fadeImage MEMBER fadeImage NOTIFY changed)
    Q_PROPERTY(Ui::Button* fullScreenButton MEMBER fullScreenButton NOTIFY changed)
    Q_PROPERTY(DeepSeek::ChatBubbleView* chatView MEMBER chatView NOTIFY changed)
    Q_PROPERTY(double fadeDuration MEMBER fadeDuration NOTIFY changed)
    Q_PROPERTY(double targetAlpha MEMBER targetAlpha NOTIFY changed)
    Q_PROPERTY(double fullScreenRatio MEMBER fullScreenRatio NOTIFY changed)
    Q_PROPERTY(bool isFullScreen READ IsFullScreen NOTIFY fullScreenChanged)

public:
    using Host::Component::Component;

    Q_INVOKABLE void ToggleFullScreen();
    bool IsFullScreen() const { return isFullScreen; }
    double OriginalHeight() const { return originalHeight; }

    void Start() override;

    QPointer<QQuickItem> messageArea, fadeImage;
    QPointer<Ui::Button> fullScreenButton;
    QPointer<ChatBubbleView> chatView;
    double fadeDuration = 0.3, targetAlpha = 0.5, fullScreenRatio = 0.5;

Q_SIGNALS:
    void changed();
    void fullScreenChanged();

private:
    Host::Sequence FadeImageAlpha(double from, double to, bool hideAtEnd);

    double originalHeight = 414.5741, fullScreenHeight = 0;
    bool isFullScreen = false;
    Host::SequenceHandle fade = 0;
};

} // namespace DeepSeek
