import QtQuick
import Velmora.Ui

// A slider: an oat groove filled with dusty blue up to a paper thumb.
Slider {
    id: root
    property string name: ""

    implicitWidth: 600
    implicitHeight: Theme.touchTarget
    thumbSize: 72
    Accessible.role: Accessible.Slider
    Accessible.name: root.name

    Item {
        anchors.fill: parent
        opacity: root.interactable ? 1 : 0.45

        Rectangle {
            id: groove
            anchors.verticalCenter: parent.verticalCenter
            x: root.thumbSize / 2 - height / 2
            width: parent.width - root.thumbSize + height
            height: 28
            radius: height / 2
            color: Theme.oat
            border.color: Theme.outline
            border.width: 3
        }
        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            x: groove.x
            width: thumb.x + thumb.width / 2 - groove.x
            height: groove.height
            radius: height / 2
            color: Theme.dustyBlue
            border.color: Theme.outline
            border.width: 3
        }
        Rectangle {
            id: thumb
            anchors.verticalCenter: parent.verticalCenter
            x: root.normalizedValue * (root.width - root.thumbSize)
            width: root.thumbSize
            height: root.thumbSize
            radius: width / 2
            color: root.pressed ? Qt.darker(Theme.paper, 1.08) : Theme.paper
            border.color: Theme.outline
            border.width: 3
        }
    }
}
