import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Memo

// One memo row: its tick box, its text in a quiet field, the coral strike line across a
// ticked text, and the delete button that shows once the row is ticked.
SceneObject {
    id: root
    objectName: "TaskItem"
    width: 860
    height: 120

    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        radius: 24
        color: Theme.paper
        opacity: 0.7
    }
    Button {
        id: check
        objectName: "CheckButton"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 104
        height: 104
        Accessible.role: Accessible.CheckBox
        Accessible.name: "完成"
        SpriteImage {
            id: checkImage
            anchors.centerIn: parent
            width: 96
            height: 96
            scale: check.pressed ? 0.92 : 1
            source: "qrc:/assets/art/memo/check_empty.svg"
        }
    }
    VTextField {
        id: field
        objectName: "inputField"
        x: 120
        anchors.verticalCenter: parent.verticalCenter
        width: deleteButton.active ? 564 : 730
        placeholder: "写下要做的事…"
        Accessible.name: "任务内容"
    }
    // The strike line keeps its measured width; what passes the field is cut off.
    Item {
        anchors.fill: field
        anchors.leftMargin: 32
        anchors.rightMargin: 24
        clip: true
        Rectangle {
            id: strike
            objectName: "StrikeLine"
            anchors.verticalCenter: parent.verticalCenter
            height: 5
            radius: 2.5
            visible: false
            color: Theme.coral
        }
    }
    VButton {
        id: deleteButton
        objectName: "DeleteButton"
        x: 700
        anchors.verticalCenter: parent.verticalCenter
        width: 150
        text: "删除"
        fill: Theme.oat
    }
    MemoTaskItem {
        checkButton: check
        checkButtonImage: checkImage
        inputField: field.input
        strikeLineImage: strike
        deleteButton: deleteButton
        defaultHeight: 120
        strikeLineColor: Theme.coral
        tickedColor: "#eef4e8"
        untickedColor: "white"
        selectedSprite: "qrc:/assets/art/memo/check_done.svg"
        defaultSprite: "qrc:/assets/art/memo/check_empty.svg"
    }
}
