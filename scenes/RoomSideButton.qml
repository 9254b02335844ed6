import QtQuick
import Velmora.Ui

// A round icon button of the room's sides, its short label below.
Button {
    id: root
    required property string icon
    required property string label
    /// Moves the label pill sideways, so that a long label stays on the screen.
    property real labelOffset: 0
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
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: root.labelOffset
            y: 134
            width: caption.implicitWidth + 24
            height: 42
            radius: 21
            color: Theme.paper
            opacity: 0.92
            border.color: Theme.outline
            border.width: 2
        }
        Label {
            id: caption
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.horizontalCenterOffset: root.labelOffset
            y: 136
            text: root.label
            font: Theme.smallFont
        }
    }
}
