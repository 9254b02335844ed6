import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Notebook

// The notebook, the second memory book: pages newest date first with Brimmo's summary and
// the user's notes, previous and next, the page number, save and close, and a one-line
// field with its button that adds a note. While Brimmo sums up, it does not open and a
// rising notice says so.
Item {
    id: root
    required property Button openButton
    readonly property SceneObject panelObject: panel
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "notebookPanel"
        ModalPanel {}
        width: 1080
        height: 1920

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 40
            y: 180
            width: 1000
            height: 1540
            source: "qrc:/assets/art/book/notebook.svg"
            preserveAspect: false
        }
        Label {
            x: 150
            y: 270
            text: "笔记本"
            font: Theme.titleFont
            color: Theme.inkSoft
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 796
            y: 256
            width: 140
            text: "关闭"
        }
        VButton { id: prevPageButton; objectName: "prevPageButton"; x: 150; y: 1344; width: 200; text: "上一页" }
        Label {
            id: pageNumberText
            objectName: "pageNumberText"
            x: 360
            y: 1344
            width: 160
            height: 112
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "0/0"
        }
        VButton { id: nextPageButton; objectName: "nextPageButton"; x: 530; y: 1344; width: 200; text: "下一页" }
        VButton { id: saveButton; objectName: "saveButton"; x: 750; y: 1344; width: 186; text: "保存"; fill: Theme.sage }
        VTextField {
            id: noteField
            objectName: "noteField"
            x: 150
            y: 1480
            width: 590
            placeholder: "记一笔…"
            // Return files the note, as the button beside does.
            Connections {
                target: noteField.adapter
                function onSubmitted() { noteInput.AddNote() }
            }
        }
        VButton {
            id: addNoteButton
            objectName: "addNoteButton"
            x: 756
            y: 1480
            width: 180
            text: "记下"
            fill: Theme.coral
            ink: Theme.paper
            onClicked: noteInput.AddNote()
        }
        NoteInputController {
            id: noteInput
            field: noteField
        }
    }
    VTooltip {
        id: notice
        objectName: "notebookNotice"
        x: 540 - width / 2
        y: 150
    }
    SceneObject {
        objectName: "NewMemoryUIManager"
        NewMemoryUIManager {
            memoryPanel: panel
            pageTemplate: Component { NotebookPage { x: 170; y: 380 } }
            openButton: root.openButton
            closeButton: closeButton
            prevPageButton: prevPageButton
            nextPageButton: nextPageButton
            saveButton: saveButton
            pageNumberText: pageNumberText
            tooltipPanel: notice
            tooltipText: notice.player.label
        }
    }
}
