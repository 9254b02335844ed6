import QtQuick
import Velmora.Host
import Velmora.Ui

// One page of the notebook: its date, the reply area with what Brimmo summed up of that
// day, and the user's own notes in a writing area.
SceneObject {
    id: root
    width: 760
    height: 940

    Label {
        objectName: "PageTitle"
        width: root.width
        font: Theme.titleFont
        color: Theme.inkDeep
    }
    Rectangle {
        y: 76
        width: root.width
        height: 3
        radius: 1.5
        color: Theme.sage
    }
    Rectangle {
        y: 100
        width: root.width
        height: reply.height + 48
        radius: 24
        color: "#eef2e6"
        border.color: Theme.sage
        border.width: 3
        Label {
            id: reply
            objectName: "AIText"
            x: 28
            y: 24
            width: parent.width - 56
            wrapMode: Text.Wrap
            color: Theme.ink
            font: Theme.smallFont
            text: ""
        }
    }
    Label {
        id: notesCaption
        y: 100 + reply.height + 48 + 28
        text: "我的笔记"
        font: Theme.smallFont
        color: Theme.inkSoft
    }
    BookTextArea {
        objectName: "UserInput"
        y: notesCaption.y + 52
        width: root.width
        height: root.height - y
        placeholder: "在这一天写点什么…"
    }
}
