#pragma once
#include "chat/DeepSeekChatWindow.h"
#include "wardrobe/InventoryRecords.h"
#include <QColor>
#include <QQmlComponent>
#include <QUrl>

// The wardrobe's grouped scene settings (`panelConfig.openButton: …` in QML) and its skin rows.

/// One chat-bubble skin: its id (part of its stored key), button, state, sound and template.
class ChatBubbleTemplateItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString bubbleId MEMBER bubbleId NOTIFY changed)
    Q_PROPERTY(Ui::Button* toggleButton MEMBER toggleButton NOTIFY changed)
    Q_PROPERTY(bool isEquipped MEMBER isEquipped NOTIFY changed)
    Q_PROPERTY(InventoryItem::ButtonSoundType soundType MEMBER soundType NOTIFY changed)
    Q_PROPERTY(QQmlComponent* bubbleTemplate MEMBER bubbleTemplate NOTIFY changed)

public:
    using QObject::QObject;
    QString bubbleId;
    QPointer<Ui::Button> toggleButton;
    bool isEquipped = false;
    InventoryItem::ButtonSoundType soundType = InventoryItem::Default;
    QPointer<QQmlComponent> bubbleTemplate;

Q_SIGNALS:
    void changed();
};

/// The panel's buttons, the panel with its group alpha and the layer it cross-fades against.
class PanelConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(Ui::Button* openButton MEMBER openButton NOTIFY changed)
    Q_PROPERTY(Ui::Button* closeButton MEMBER closeButton NOTIFY changed)
    Q_PROPERTY(Host::SceneObject* panelObject MEMBER panelObject NOTIFY changed)
    Q_PROPERTY(QQuickItem* fixedLayer MEMBER fixedLayer NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Ui::Button> openButton, closeButton;
    QPointer<Host::SceneObject> panelObject; ///< its group alpha is the panel's
    QPointer<QQuickItem> fixedLayer;

Q_SIGNALS:
    void changed();
};

/// The worn image of item and skin buttons (none: they never change) and the tab colours.
class ButtonSpriteConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QUrl itemSelectedSprite MEMBER itemSelectedSprite NOTIFY changed)
    Q_PROPERTY(QColor tabNormalColor MEMBER tabNormalColor NOTIFY changed)
    Q_PROPERTY(QColor tabSelectedColor MEMBER tabSelectedColor NOTIFY changed)

public:
    using QObject::QObject;
    QUrl itemSelectedSprite;
    QColor tabNormalColor = QColor::fromRgbF(1, 1, 1, 1);
    QColor tabSelectedColor = QColor::fromRgbF(0.5, 0.5, 0.5, 1);

Q_SIGNALS:
    void changed();
};

/// Whether equips and unequips post a line, where, and its two formats.
class ChatBubbleConfig : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool enableItemChangeMessages MEMBER enableItemChangeMessages NOTIFY changed)
    Q_PROPERTY(DeepSeek::DeepSeekChatWindow* chatWindow MEMBER chatWindow NOTIFY changed)
    Q_PROPERTY(QString equipMessageFormat MEMBER equipMessageFormat NOTIFY changed)
    Q_PROPERTY(QString unequipMessageFormat MEMBER unequipMessageFormat NOTIFY changed)

public:
    using QObject::QObject;
    bool enableItemChangeMessages = false;
    QPointer<DeepSeek::DeepSeekChatWindow> chatWindow;
    QString equipMessageFormat = QStringLiteral("装备了 {itemName}");
    QString unequipMessageFormat = QStringLiteral("卸下了 {itemName}");

Q_SIGNALS:
    void changed();
};
