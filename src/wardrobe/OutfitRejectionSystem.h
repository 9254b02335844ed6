#pragma once
#include "chat/DeepSeekChatWindow.h"
#include "host/Component.h"
#include "ui/Button.h"
#include <QPointer>
#include <QQmlListProperty>
#include <QSet>

namespace DeepSeek {

/// One wardrobe button that Brimmo objects to, with its line and the refused item's id.
class RejectionButtonConfig : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Ui::Button* targetButton MEMBER targetButton NOTIFY changed)
    Q_PROPERTY(QString customRejectionLine MEMBER customRejectionLine NOTIFY changed)
    Q_PROPERTY(QString itemId MEMBER itemId NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Ui::Button> targetButton;
    QString customRejectionLine, itemId;

Q_SIGNALS:
    void changed();
};

/// Makes chosen buttons object when pressed: the button's face shakes, Brimmo says a line
/// with the click sound. It comes on top of what the button does: the shake moves the
/// button's first visual child, never the button, so its own click still lands.
class OutfitRejectionSystem : public Host::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(DeepSeek::DeepSeekChatWindow* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(QString defaultRejectionLine MEMBER defaultRejectionLine NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<DeepSeek::RejectionButtonConfig> rejectionButtons READ Buttons)
    Q_PROPERTY(bool playRejectionSound MEMBER playRejectionSound NOTIFY changed)
    Q_PROPERTY(double shakeMagnitude MEMBER shakeMagnitude NOTIFY changed)
    Q_PROPERTY(double shakeDuration MEMBER shakeDuration NOTIFY changed)

public:
    using Host::Component::Component;

    void AddRejectionButton(Ui::Button* button, const QString& customLine = {}, const QString& itemId = {});
    void RemoveRejectionButton(Ui::Button* button);
    void TriggerRejection(const QString& customLine = {});
    void TriggerRejectionForItem(const QString& itemId, const QString& customLine = {});
    bool IsItemRejected(const QString& itemId) const;
    /// The item being shaken, or nothing.
    QQuickItem* Shaking() const { return shaking; }

    QQmlListProperty<RejectionButtonConfig> Buttons() { return {this, &rejectionButtons}; }
    QPointer<DeepSeekChatWindow> chatWindow;
    QString defaultRejectionLine = QStringLiteral("这就是你的审美吗……");
    QList<RejectionButtonConfig*> rejectionButtons;
    bool playRejectionSound = true;
    double shakeMagnitude = 10, shakeDuration = 0.3;

Q_SIGNALS:
    void changed();

protected:
    void Start() override;

private:
    void Attach(RejectionButtonConfig* config);
    void OnPressed(RejectionButtonConfig* config);
    void Shake(Ui::Button* button);
    void ShowLine(const RejectionButtonConfig* config);
    void StopShake();
    Host::Sequence ShakeSequence(QPointer<QQuickItem> target);

    QSet<QString> rejectedItemIds;
    QHash<RejectionButtonConfig*, QMetaObject::Connection> connections;
    QPointer<QQuickItem> shaking;
    QPointF rest;
    Host::SequenceHandle shake = 0;
};

} // namespace DeepSeek
