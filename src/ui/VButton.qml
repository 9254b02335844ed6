import QtQuick
import Velmora.Ui

// A paper-card button: an optional icon beside a label. Pressed, the card darkens and sinks
// onto its shadow; when it can't be used it fades.
Button {
    id: root
    property string text: ""
    property url icon: ""
    property color fill: Theme.paper
    property color ink: Theme.ink
    property font font: Theme.bodyFont

    implicitWidth: Math.max(Theme.touchTarget, content.implicitWidth + 72)
    implicitHeight: Math.max(Theme.touchTarget, 112)
    Accessible.role: Accessible.Button
    Accessible.name: root.text

    Item {
        id: face
        anchors.fill: parent
        opacity: root.disabled ? 0.45 : 1
        scale: root.pressed ? 0.97 : 1

        Rectangle {
            id: shadow
            anchors.fill: parent
            anchors.topMargin: 8
            radius: card.radius
            color: Theme.outline
            opacity: 0.22
        }
        Rectangle {
            id: card
            anchors.fill: parent
            anchors.topMargin: root.pressed ? 6 : 0
            anchors.bottomMargin: root.pressed ? 2 : 8
            radius: Math.min(Theme.radius, height / 2)
            color: root.pressed ? Qt.tint(root.fill, "#2e5b4032") : root.fill
            border.color: Theme.outline
            border.width: 3
        }
        SpriteImage {
            anchors.fill: card
            visible: root.selected && String(root.selectedSprite) !== ""
            source: root.selectedSprite
            preserveAspect: false
        }
        Row {
            id: content
            anchors.centerIn: card
            spacing: 16
            SpriteImage {
                anchors.verticalCenter: parent.verticalCenter
                visible: String(root.icon) !== ""
                source: root.icon
                width: 56
                height: 56
                color: root.ink
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.text.length > 0
                text: root.text
                color: root.ink
                font: root.font
            }
        }
    }
}
