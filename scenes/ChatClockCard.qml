import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Chat

// The chat's clock on the wall: China time, the AM and PM marks and the weekday, on a small
// card that refreshes the time when pressed.
Button {
    id: root
    objectName: "timeSyncButton"
    width: 300
    height: 176
    Accessible.role: Accessible.Button
    Accessible.name: "时间"

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: -6
        radius: Theme.radius
        color: Theme.outline
        opacity: 0.2
    }
    Rectangle {
        anchors.fill: parent
        scale: root.pressed ? 0.97 : 1
        opacity: root.disabled ? 0.45 : 1
        radius: Theme.radius
        color: root.pressed ? Theme.oat : Theme.paper
        border.color: Theme.outline
        border.width: 3

        Row {
            x: 28
            y: 18
            Label { id: hour; objectName: "hourText"; font: Theme.titleFont; text: "00:" }
            Label { id: minute; objectName: "minuteText"; font: Theme.titleFont; text: "00" }
        }
        Column {
            anchors.right: parent.right
            anchors.rightMargin: 26
            y: 18
            Label { id: am; objectName: "amText"; font: Theme.smallFont; text: "AM" }
            Label { id: pm; objectName: "pmText"; font: Theme.smallFont; text: "PM" }
        }
        Label {
            id: weekday
            objectName: "weekdayText"
            x: 28
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 18
            font: Theme.smallFont
            color: Theme.inkSoft
        }
    }
    ChatClock {
        hourText: hour
        minuteText: minute
        amText: am
        pmText: pm
        weekdayText: weekday
        timeSyncButton: root
    }
}
