import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Wardrobe

// One place on a wardrobe page: the item's button (its picture and name) and, in its place
// while the item is locked, the lock (the picture's silhouette and how to earn it).
Item {
    id: root
    required property string itemId
    required property int buttonNumber
    required property int lockNumber
    required property string art
    required property rect crop
    property size artSize: Qt.size(720, 960)
    property bool locked: false
    /// The item stays in place behind its lock, which takes its pointer input (rules that
    /// only switch the item's interactable state).
    property bool coveredWhileLocked: false
    property string hint: WardrobeCatalog.Hint(itemId)
    readonly property Button button: itemButton
    readonly property Button lock: lockButton
    width: 290
    height: 250

    Button {
        id: itemButton
        objectName: "item_" + root.itemId
        buttonId: root.buttonNumber
        active: !root.locked || root.coveredWhileLocked
        interactable: !root.locked
        width: root.width
        height: root.height
        Accessible.role: Accessible.Button
        Accessible.name: root.itemId

        // The face is what a refusal shakes; the button itself stays put under the pointer.
        Item {
            width: itemButton.width
            height: itemButton.height
            opacity: itemButton.disabled ? 0.45 : 1
            scale: itemButton.pressed ? 0.96 : 1
            Rectangle {
                anchors.fill: parent
                anchors.topMargin: 8
                radius: 30
                color: Theme.outline
                opacity: 0.18
            }
            Rectangle {
                anchors.fill: parent
                anchors.bottomMargin: 8
                radius: 30
                color: itemButton.pressed ? Theme.oat : (itemButton.selected ? "#eef2e6" : Theme.paper)
                border.color: Theme.outline
                border.width: 3
            }
            WardrobeIcon {
                x: 24
                y: 16
                width: 242
                height: 150
                source: "qrc:/assets/art/" + root.art
                crop: root.crop
                artSize: root.artSize
            }
            Label {
                x: 10
                y: 180
                width: 270
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: root.itemId
                font: Theme.smallFont
            }
            SpriteImage {
                anchors.fill: parent
                visible: itemButton.selected && String(itemButton.selectedSprite) !== ""
                source: itemButton.selectedSprite
                preserveAspect: false
            }
        }
    }
    Button {
        id: lockButton
        objectName: "lock_" + root.itemId
        buttonId: root.lockNumber
        active: root.locked
        width: root.width
        height: root.height
        Accessible.role: Accessible.StaticText
        Accessible.name: root.itemId + "：" + root.hint

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 8
            radius: 30
            color: Theme.oat
            border.color: Theme.inkSoft
            border.width: 3
        }
        WardrobeIcon {
            x: 85
            y: 12
            width: 120
            height: 96
            source: "qrc:/assets/art/" + root.art
            crop: root.crop
            artSize: root.artSize
            tint: "#8c5b4032"
        }
        // A small padlock over the silhouette.
        Rectangle {
            x: 186; y: 72; width: 40; height: 32; radius: 8
            color: Theme.coral
            border.color: Theme.outline
            border.width: 3
            Rectangle {
                x: 8; y: -18; width: 24; height: 26; radius: 12
                color: "transparent"
                border.color: Theme.outline
                border.width: 5
                z: -1
            }
        }
        Label {
            x: 12
            y: 110
            width: 266
            height: 128
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            text: root.hint
            font: Theme.smallFont
            color: Theme.ink
            lineHeight: 0.9
        }
    }
}
