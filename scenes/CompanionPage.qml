import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Chat
import Velmora.Wardrobe

// The companion page: how long the user has kept Brimmo company, in days, hours and
// minutes, opened by `openButton`. Its clock opens the striped tie at 30 and the scarf at
// 120 minutes of company, each with the one unlock tooltip and a first-equip line.
Item {
    id: root
    required property WardrobePages wardrobe
    required property Button openButton
    required property SceneObject tooltip
    required property Label tooltipLabel
    property DeepSeekChatWindow chatWindow: null
    readonly property SceneObject pageObject: page
    width: 1080
    height: 1920

    // One number of the count on its tinted card, its unit below.
    component NumberBox: Column {
        id: box
        required property string unit
        required property color fill
        required property string numberName
        readonly property Label number: numberLabel
        spacing: 8
        Rectangle {
            width: 200
            height: 160
            radius: 32
            color: box.fill
            border.color: Theme.outline
            border.width: 3
            Label {
                id: numberLabel
                objectName: box.numberName
                anchors.centerIn: parent
                text: "0"
                font: Theme.titleFont
                scale: 1.3
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: box.unit
            font: Theme.bodyFont
        }
    }

    SceneObject {
        id: page
        objectName: "companionPage"
        width: 1080
        height: 1920
        ModalPanel {}
        GroupAlpha { id: group; alpha: 0 }

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 120
            y: 560
            width: 840
            height: 760
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        SpriteImage {
            x: 430
            y: 600
            width: 220
            height: 220
            source: "qrc:/assets/art/ui/icons/companion.svg"
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 830
            text: "Brimmo 已经陪了你"
            font: Theme.bodyFont
            color: Theme.inkSoft
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 900
            spacing: 28
            NumberBox { id: days; unit: "天"; fill: "#eef2e6"; numberName: "dayNumberText" }
            NumberBox { id: hours; unit: "小时"; fill: "#e4ecf3"; numberName: "hoursNumberText" }
            NumberBox { id: minutes; unit: "分钟"; fill: "#f8e3da"; numberName: "minutesNumberText" }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1140
            width: 700
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "陪伴满 30 分钟和 120 分钟，衣柜里会多出新东西。"
            font: Theme.smallFont
            color: Theme.inkSoft
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 770
            y: 590
            width: 150
            text: "关闭"
        }
    }

    CompanionManager {
        chatWindow: root.chatWindow
        companionPage.companionPanel: page
        companionPage.openButton: root.openButton
        companionPage.closeButton: closeButton
        companionPage.dayNumberText: days.number
        companionPage.hoursNumberText: hours.number
        companionPage.minutesNumberText: minutes.number
        companionGroup: group
        unlockTooltip: root.tooltip
        tooltipText: root.tooltipLabel
        unlockConditions: [
            UnlockCondition {
                targetButton: root.wardrobe.stripedTie.button
                lockButton: root.wardrobe.stripedTie.lock
                requiredMinutes: 30
                displayName: "条纹领带"
                firstEquipBubbleText: WardrobeCatalog.Line("条纹领带")
            },
            UnlockCondition {
                targetButton: root.wardrobe.knitScarf.button
                lockButton: root.wardrobe.knitScarf.lock
                requiredMinutes: 120
                displayName: "围巾"
                firstEquipBubbleText: WardrobeCatalog.Line("围巾")
            }
        ]
    }
}
