import QtQuick
import Velmora.Host
import Velmora.Ui

// A confirmation card over the dimmed room: a question and two buttons. The settings panel
// fades it in and out; the dimmer reaches past the card so that it covers the room as the
// card rises.
SceneObject {
    id: root
    required property string question
    property string confirmText: "确定"
    property alias confirmName: confirm.objectName
    property alias cancelName: cancel.objectName
    property alias confirmButton: confirm
    property alias cancelButton: cancel

    x: 120
    y: 930 - height / 2
    width: 840
    // As tall as the question and the buttons need, with even margins.
    height: question.y + question.height + 64 + buttons.height + 48
    active: false
    ModalPanel {}

    MouseArea {
        x: -root.x - 200
        y: -root.y - 200
        width: 1480
        height: 2320
    }
    Rectangle {
        x: -root.x - 200
        y: -root.y - 200
        width: 1480
        height: 2320
        color: Theme.inkDeep
        opacity: 0.45
    }
    Rectangle {
        anchors.fill: parent
        radius: Theme.radius
        color: Theme.paper
        border.color: Theme.outline
        border.width: 3
    }
    Label {
        id: question
        x: 56
        y: 64
        width: parent.width - 112
        text: root.question
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        id: buttons
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 48
        spacing: 32
        VButton { id: cancel; width: 300; text: "取消" }
        VButton { id: confirm; width: 300; text: root.confirmText; fill: Theme.coral; ink: Theme.inkDeep }
    }
}
