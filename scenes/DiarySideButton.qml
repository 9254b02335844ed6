import QtQuick
import Velmora.Ui

// A round icon button beside the chat, its label below; a label wider than the button
// wraps and stands to the left of the icon instead, so that it stays on the screen and
// clear of the chat.
Button {
    id: root
    required property string icon
    required property string label
    width: 140
    height: 178
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    Item {
        width: root.width
        height: root.height
        opacity: root.disabled ? 0.45 : 1
        SpriteImage {
            x: 6
            width: 128
            height: 136
            source: "qrc:/assets/art/ui/" + (root.pressed ? "icon_button_pressed.svg" : "icon_button_normal.svg")
        }
        SpriteImage {
            x: 22
            y: root.pressed ? 20 : 14
            width: 96
            height: 96
            source: "qrc:/assets/art/ui/icons/" + root.icon + ".svg"
        }
    }
    // The label stays at full strength: when the button can't be used it says why.
    Item {
        width: root.width
        height: root.height
        Rectangle {
            x: caption.x - 12
            y: caption.y - 2
            width: caption.width + 24
            height: caption.height + 6
            radius: 21
            color: Theme.paper
            opacity: 0.92
            border.color: Theme.outline
            border.width: 2
        }
        Label {
            id: caption
            width: Math.min(implicitWidth, 236)
            readonly property bool wide: implicitWidth > root.width - 24
            x: wide ? -width - 18 : (root.width - width) / 2
            y: wide ? 68 - height / 2 : 136
            text: root.label
            font: Theme.smallFont
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
