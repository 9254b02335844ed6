#pragma once
#include "host/SceneObject.h"
#include "ui/Button.h"
#include <QObject>
#include <QPointer>
#include <QQmlListProperty>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The wardrobe's scene-set records: one item, its looks under particular heads, and one
// category's page and tab. Rows are small objects so that QML lists of them load their fields.

/// The categories, in the order every walk over the wardrobe takes.
enum class ItemCategory : qint32 { Head, Accessory, Tie, Background, DeskItem, UserBubble, AiBubble };
QString CategoryName(ItemCategory category);

/// The objects shown instead of an item's own while the head `headItemId` is worn.
class HeadSpriteOverride : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString headItemId MEMBER headItemId NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Host::SceneObject> overrideSpriteRenderers READ Renderers)

public:
    using QObject::QObject;
    QQmlListProperty<Host::SceneObject> Renderers() { return {this, &overrideSpriteRenderers}; }
    QString headItemId;
    QList<Host::SceneObject*> overrideSpriteRenderers;

Q_SIGNALS:
    void changed();
};

/// One wardrobe item: its id (also its name in the chat lines), its button, its objects,
/// whether it is worn, its looks under heads, its sound and the items it requires.
class InventoryItem : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString itemId MEMBER itemId NOTIFY changed)
    Q_PROPERTY(Ui::Button* toggleButton MEMBER toggleButton NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<Host::SceneObject> itemObjects READ Objects)
    Q_PROPERTY(bool isEquipped MEMBER isEquipped NOTIFY changed)
    Q_PROPERTY(int itemBitIndex MEMBER itemBitIndex NOTIFY changed)
    Q_PROPERTY(QQmlListProperty<HeadSpriteOverride> headSpriteOverrides READ Overrides)
    Q_PROPERTY(ButtonSoundType soundType MEMBER soundType NOTIFY changed)
    Q_PROPERTY(QStringList requiredItemIds MEMBER requiredItemIds NOTIFY changed)

public:
    /// The effect played when an item is put on or a skin chosen.
    enum ButtonSoundType : qint32 {
        Default,
        Chexiao,
        Seal1,
        Seal2,
        Seal3,
        Snowman,
        Firecracker,
        Chocolate,
        None
    };
    Q_ENUM(ButtonSoundType)

    using QObject::QObject;
    QQmlListProperty<Host::SceneObject> Objects() { return {this, &itemObjects}; }
    QQmlListProperty<HeadSpriteOverride> Overrides() { return {this, &headSpriteOverrides}; }

    QString itemId;
    QPointer<Ui::Button> toggleButton;
    QList<Host::SceneObject*> itemObjects;
    bool isEquipped = false;
    int itemBitIndex = 0;
    QList<HeadSpriteOverride*> headSpriteOverrides;
    ButtonSoundType soundType = Default;
    QStringList requiredItemIds;

Q_SIGNALS:
    void changed();
};

/// One category's page and tab in the wardrobe panel.
class CategoryInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("part of the wardrobe")
    Q_PROPERTY(Host::SceneObject* contentPanel MEMBER contentPanel NOTIFY changed)
    Q_PROPERTY(Ui::Button* tabButton MEMBER tabButton NOTIFY changed)
    Q_PROPERTY(bool allowMultipleSelection MEMBER allowMultipleSelection NOTIFY changed)

public:
    using QObject::QObject;
    QPointer<Host::SceneObject> contentPanel;
    QPointer<Ui::Button> tabButton;
    bool allowMultipleSelection = true;

Q_SIGNALS:
    void changed();
};
