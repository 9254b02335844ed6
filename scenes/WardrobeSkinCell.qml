import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Wardrobe

// One chat-bubble skin: its button shows a bubble in the skin's colours; a skin that is
// earned has a lock in its place until then.
Item {
    id: root
    required property string side // "user" or "ai"
    required property string bubbleId
    required property string title
    required property int buttonNumber
    property int lockNumber: 0
    property bool locked: false
    required property color fill
    required property color edge
    readonly property Button button: skinButton
    readonly property Button lock: lockButton
    // The bubble the chat makes while this skin is chosen.
    required property Component bubble
    width: 290
    height: 220

    Button {
        id: skinButton
        objectName: "skin_" + root.side + "_" + root.bubbleId
        buttonId: root.buttonNumber
        active: !root.locked
        width: root.width
        height: root.height
        Accessible.role: Accessible.Button
        Accessible.name: root.title

        Item {
            width: skinButton.width
            height: skinButton.height
            scale: skinButton.pressed ? 0.96 : 1
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 8
                radius: 30
                color: skinButton.pressed ? Theme.oat : Theme.paper
                border.color: Theme.outline
                border.width: 3
            }
            Rectangle {
                x: 30; y: 28; width: 230; height: 96; radius: 34
                color: root.fill
                border.color: root.edge
                border.width: 4
                Label { anchors.centerIn: parent; text: "你好呀～"; color: Theme.ink }
            }
            Label {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 148
                text: root.title
                font: Theme.smallFont
            }
            SpriteImage {
                anchors.fill: parent
                visible: skinButton.selected && String(skinButton.selectedSprite) !== ""
                source: skinButton.selectedSprite
                preserveAspect: false
            }
        }
    }
    Button {
        id: lockButton
        objectName: "lock_skin_" + root.side + "_" + root.bubbleId
        buttonId: root.lockNumber
        active: root.locked
        width: root.width
        height: root.height
        Accessible.role: Accessible.StaticText
        Accessible.name: root.title + "：" + WardrobeCatalog.SkinHint(root.bubbleId)

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 8
            radius: 30
            color: Theme.oat
            border.color: Theme.inkSoft
            border.width: 3
        }
        Rectangle {
            x: 30; y: 24; width: 230; height: 80; radius: 30
            color: "#33000000"
            Rectangle {
                anchors.centerIn: parent
                width: 40; height: 32; radius: 8
                color: Theme.coral
                border.color: Theme.outline
                border.width: 3
            }
        }
        Label {
            x: 14; y: 112; width: 262; height: 92
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            text: WardrobeCatalog.SkinHint(root.bubbleId)
            font: Theme.smallFont
        }
    }
}
