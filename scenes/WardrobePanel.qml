import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Chat
import Velmora.Wardrobe

// The wardrobe: its panel, opened by `openButton`, over the dimmed room, with seven tabs and
// their pages. The wardrobe component dresses Brimmo from `outfit`; Brimmo objects to the
// neon sunglasses. An open panel takes every press, so none reaches Brimmo behind it.
Item {
    id: root
    required property WardrobeOutfit outfit
    required property Button openButton
    property DeepSeekChatWindow chatWindow: null
    readonly property WardrobePages wardrobePages: pages
    readonly property SceneObject panelObject: panel
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "wardrobePanel"
        width: 1080
        height: 1920
        GroupAlpha { alpha: 0; interactable: false; blocksInput: false }
        ModalPanel {}

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 50
            y: 290
            width: 980
            height: 1420
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        Label {
            x: 110
            y: 350
            text: "衣柜"
            font: Theme.titleFont
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 828
            y: 352
            width: 140
            text: "关闭"
        }
        // Seven tabs in the small font, clear of each other and of the card's dashed edge.
        Row {
            x: 107
            y: 470
            spacing: 9
                VButton { id: tabHead; objectName: "tab_Head"; text: "头部"; width: 100; height: 96; font: Theme.smallFont }
                VButton { id: tabAccessory; objectName: "tab_Accessory"; text: "配饰"; width: 100; height: 96; font: Theme.smallFont }
                VButton { id: tabTie; objectName: "tab_Tie"; text: "领带"; width: 100; height: 96; font: Theme.smallFont }
                VButton { id: tabBackground; objectName: "tab_Background"; text: "背景"; width: 100; height: 96; font: Theme.smallFont }
                VButton { id: tabDeskItem; objectName: "tab_DeskItem"; text: "桌面"; width: 100; height: 96; font: Theme.smallFont }
                VButton { id: tabUserBubble; objectName: "tab_UserBubble"; text: "我的气泡"; width: 156; height: 96; font: Theme.smallFont }
                VButton { id: tabAiBubble; objectName: "tab_AiBubble"; text: "它的气泡"; width: 156; height: 96; font: Theme.smallFont }
        }
        WardrobePages {
            id: pages
            x: 90
            y: 600
        }
    }

    InventoryManager {
        panelConfig.openButton: root.openButton
        panelConfig.closeButton: closeButton
        panelConfig.panelObject: panel
        buttonSpriteConfig.itemSelectedSprite: "qrc:/assets/art/wardrobe/worn.svg"
        buttonSpriteConfig.tabNormalColor: Theme.paper
        buttonSpriteConfig.tabSelectedColor: Theme.sage
        chatBubbleConfig.chatWindow: root.chatWindow
        backgroundCategory.allowMultipleSelection: true
        headCategory.contentPanel: pages.headPage
        headCategory.tabButton: tabHead
        accessoryCategory.contentPanel: pages.accessoryPage
        accessoryCategory.tabButton: tabAccessory
        tieCategory.contentPanel: pages.tiePage
        tieCategory.tabButton: tabTie
        backgroundCategory.contentPanel: pages.backgroundPage
        backgroundCategory.tabButton: tabBackground
        deskItemCategory.contentPanel: pages.deskPage
        deskItemCategory.tabButton: tabDeskItem
        userBubbleCategory.contentPanel: pages.userBubblePage
        userBubbleCategory.tabButton: tabUserBubble
        aiBubbleCategory.contentPanel: pages.aiBubblePage
        aiBubbleCategory.tabButton: tabAiBubble
        headItems: [
            InventoryItem { itemId: "纸袋头"; toggleButton: pages.paperBag.button; itemObjects: [root.outfit.paperBag] },
            InventoryItem { itemId: "颜表情头"; toggleButton: pages.kaomoji.button; itemObjects: [root.outfit.kaomoji] },
            InventoryItem { itemId: "闹钟头"; toggleButton: pages.clockHead.button; itemObjects: [root.outfit.clockHead] },
            InventoryItem { itemId: "月亮灯头"; toggleButton: pages.moonHead.button; itemObjects: [root.outfit.moonHead] }
        ]
        accessoryItems: [
            InventoryItem {
                itemId: "圆框眼镜"
                toggleButton: pages.glasses.button
                itemObjects: [root.outfit.glasses]
                headSpriteOverrides: [
                    HeadSpriteOverride { headItemId: "纸袋头"; overrideSpriteRenderers: [root.outfit.glassesOnBag] },
                    HeadSpriteOverride { headItemId: "月亮灯头"; overrideSpriteRenderers: [root.outfit.glassesOnMoon] }
                ]
            },
            InventoryItem { itemId: "荧光墨镜"; toggleButton: pages.neonGlasses.button; itemObjects: [root.outfit.neonGlasses] },
            InventoryItem { itemId: "工牌"; toggleButton: pages.badge.button; itemObjects: [root.outfit.badge] },
            InventoryItem { itemId: "蝴蝶结"; toggleButton: pages.bow.button; itemObjects: [root.outfit.bow] },
            InventoryItem { itemId: "铃铛"; toggleButton: pages.bell.button; itemObjects: [root.outfit.bell]; requiredItemIds: ["蝴蝶结"] },
            InventoryItem { itemId: "眼罩"; toggleButton: pages.sleepMask.button; itemObjects: [root.outfit.sleepMask] },
            InventoryItem { itemId: "胸针"; toggleButton: pages.brooch.button; itemObjects: [root.outfit.brooch] },
            InventoryItem { itemId: "耳机"; toggleButton: pages.headphones.button; itemObjects: [root.outfit.headphones] },
            InventoryItem { itemId: "围巾"; toggleButton: pages.knitScarf.button; itemObjects: [root.outfit.knitScarf] }
        ]
        tieItems: [
            InventoryItem { itemId: "素色领带"; toggleButton: pages.plainTie.button; itemObjects: [root.outfit.plainTie]; isEquipped: true },
            InventoryItem { itemId: "条纹领带"; toggleButton: pages.stripedTie.button; itemObjects: [root.outfit.stripedTie] },
            InventoryItem { itemId: "鱼领带"; toggleButton: pages.fishTie.button; itemObjects: [root.outfit.fishTie] },
            InventoryItem { itemId: "星星领带"; toggleButton: pages.starTie.button; itemObjects: [root.outfit.starTie] }
        ]
        backgroundItems: [
            InventoryItem { itemId: "绿植"; toggleButton: pages.plant.button; itemObjects: [root.outfit.plant]; isEquipped: true },
            InventoryItem { itemId: "灯串"; toggleButton: pages.stringLights.button; itemObjects: [root.outfit.stringLights] },
            InventoryItem { itemId: "挂画"; toggleButton: pages.picture.button; itemObjects: [root.outfit.picture] }
        ]
        deskItemItems: [
            InventoryItem { itemId: "马克杯"; toggleButton: pages.mug.button; itemObjects: [root.outfit.mug]; isEquipped: true },
            InventoryItem { itemId: "桌面配饰"; toggleButton: pages.cake.button; itemObjects: [root.outfit.cake] },
            InventoryItem { itemId: "便签板"; toggleButton: pages.memoBoard.button; itemObjects: [root.outfit.memoBoard] },
            InventoryItem { itemId: "文件架"; toggleButton: pages.fileRack.button; itemObjects: [root.outfit.fileRack] },
            InventoryItem { itemId: "小海豹"; toggleButton: pages.seal.button; itemObjects: [root.outfit.seal]; soundType: InventoryItem.Seal1 },
            InventoryItem { itemId: "瞌睡海豹"; toggleButton: pages.sleepySeal.button; itemObjects: [root.outfit.sleepySeal]; soundType: InventoryItem.Seal2 },
            InventoryItem { itemId: "海豹抱枕"; toggleButton: pages.sealCushion.button; itemObjects: [root.outfit.sealCushion]; soundType: InventoryItem.Seal3 },
            InventoryItem { itemId: "雪人"; toggleButton: pages.snowman.button; itemObjects: [root.outfit.snowman]; soundType: InventoryItem.Snowman },
            InventoryItem { itemId: "鞭炮"; toggleButton: pages.firecrackers.button; itemObjects: [root.outfit.firecrackers]; soundType: InventoryItem.Firecracker },
            InventoryItem { itemId: "巧克力"; toggleButton: pages.chocolate.button; itemObjects: [root.outfit.chocolate]; soundType: InventoryItem.Chocolate }
        ]
        userBubbleItems: [
            ChatBubbleTemplateItem { bubbleId: pages.userPlain.bubbleId; toggleButton: pages.userPlain.button; bubbleTemplate: pages.userPlain.bubble },
            ChatBubbleTemplateItem { bubbleId: pages.userMint.bubbleId; toggleButton: pages.userMint.button; bubbleTemplate: pages.userMint.bubble },
            ChatBubbleTemplateItem { bubbleId: pages.userTea.bubbleId; toggleButton: pages.userTea.button; bubbleTemplate: pages.userTea.bubble }
        ]
        aiBubbleItems: [
            ChatBubbleTemplateItem { bubbleId: pages.aiPlain.bubbleId; toggleButton: pages.aiPlain.button; bubbleTemplate: pages.aiPlain.bubble },
            ChatBubbleTemplateItem { bubbleId: pages.aiCard.bubbleId; toggleButton: pages.aiCard.button; bubbleTemplate: pages.aiCard.bubble },
            ChatBubbleTemplateItem { bubbleId: pages.aiSpring.bubbleId; toggleButton: pages.aiSpring.button; bubbleTemplate: pages.aiSpring.bubble }
        ]
    }
    OutfitRejectionSystem {
        chatWindow: root.chatWindow
        rejectionButtons: [
            RejectionButtonConfig { targetButton: pages.neonGlasses.button; itemId: "荧光墨镜"; customRejectionLine: WardrobeCatalog.Line("荧光墨镜") }
        ]
    }
}
