import QtQuick
import Velmora.Ui

// A switch on a pill: sage and knob to the right when on, oat when off; the label beside it.
Toggle {
    id: root
    property string text: ""

    implicitWidth: track.width + (root.text.length > 0 ? caption.implicitWidth + 24 : 0)
    implicitHeight: Theme.touchTarget
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checked: root.isOn

    Item {
        anchors.fill: parent
        opacity: root.disabled ? 0.45 : 1

        Rectangle {
            id: track
            anchors.verticalCenter: parent.verticalCenter
            width: 152
            height: 80
            radius: height / 2
            color: root.isOn ? Theme.sage : Theme.oat
            border.color: Theme.outline
            border.width: 3
            Rectangle {
                id: knob
                width: 60
                height: 60
                radius: 30
                y: 10
                x: root.isOn ? track.width - width - 10 : 10
                color: root.pressed ? Qt.darker(Theme.paper, 1.08) : Theme.paper
                border.color: Theme.outline
                border.width: 3
            }
        }
        Label {
            id: caption
            anchors.left: track.right
            anchors.leftMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            visible: root.text.length > 0
            text: root.text
        }
    }
}
