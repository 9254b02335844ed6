import QtQuick
import Velmora.Host
import Velmora.Ui

// One page of the memory book: its date as the title and the page's entries, one
// paragraph each, in a writing area the user may edit.
SceneObject {
    id: root
    width: 760
    height: 1000

    Label {
        objectName: "PageTitle"
        x: 0
        y: 0
        width: root.width
        font: Theme.titleFont
        color: Theme.inkDeep
    }
    Rectangle {
        x: 0
        y: 76
        width: root.width
        height: 3
        radius: 1.5
        color: Theme.coral
        opacity: 0.6
    }
    BookTextArea {
        objectName: "UserInput"
        x: 0
        y: 100
        width: root.width
        height: root.height - 100
        placeholder: "写下今天想记住的事…"
    }
}
