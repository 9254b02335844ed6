import QtQuick
import Velmora.Ui

// A round icon button of the room's sides and top, its short label below. Compact, so that
// the twelve side buttons fit beside Brimmo without covering it or the desk; the touch
// target stays above 96 units.
Button {
    id: root
    required property string icon
    required property string label
    /// Moves the label pill sideways, so that a long label stays on the screen.
    property real labelOffset: 0
    width: 132
    height: 146
    Accessible.role: Accessible.Button
    Accessible.name: root.label

    // Only the round icon dims when the button is not usable: the label pill stays
    // opaque, so that a notice set as the label (the diary lock's) stays readable.
    Item {
        objectName: "iconArea"
        width: root.width
        height: root.height
        opacity: root.disabled ? 0.45 : 1
        SpriteImage {
            x: 16
            width: 100
            height: 106
            source: "qrc:/assets/art/ui/" + (root.pressed ? "icon_button_pressed.svg" : "icon_button_normal.svg")
        }
        SpriteImage {
            x: 30
            y: root.pressed ? 16 : 11
            width: 72
            height: 72
            source: "qrc:/assets/art/ui/icons/" + root.icon + ".svg"
        }
    }
    Rectangle {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: root.labelOffset
        y: 102
        width: caption.implicitWidth + 24
        height: 42
        radius: 21
        color: Theme.paper
        border.color: Theme.outline
        border.width: 2
    }
    Label {
        id: caption
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.horizontalCenterOffset: root.labelOffset
        y: 104
        text: root.label
        font: Theme.smallFont
    }
}
