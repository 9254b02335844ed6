import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Memo

// The memo list: a paper card of small tasks over the dimmed room, with 新建 and 关闭, and
// Brimmo's lines about it in the chat. The rows are made from `MemoRow`.
Item {
    id: root
    required property Button openButton
    readonly property SceneObject panelObject: panel
    readonly property MemoManager manager: manager
    readonly property MemoDialogManager lines: lines
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "memoPanel"
        width: 1080
        height: 1920
        active: false
        ModalPanel {}
        GroupAlpha { id: panelGroup; alpha: 0; interactable: false; blocksInput: false }

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 50
            y: 300
            width: 980
            height: 1300
            source: "qrc:/assets/art/ui/card.svg"
            preserveAspect: false
        }
        SpriteImage {
            x: 104
            y: 350
            width: 84
            height: 84
            source: "qrc:/assets/art/ui/icons/memo.svg"
        }
        Label {
            x: 204
            y: 358
            text: "备忘录"
            font: Theme.titleFont
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 836
            y: 344
            width: 150
            text: "关闭"
        }
        Rectangle {
            x: 100
            y: 470
            width: 880
            height: 3
            radius: 1.5
            color: Theme.oat
        }
        ScrollView {
            id: scroll
            objectName: "memoScroll"
            x: 110
            y: 490
            width: 880
            height: 930
            content: Column {
                id: container
                objectName: "taskContainer"
                spacing: 8
            }
        }
        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 640
            visible: container.children.length === 0
            text: "还没有任务，点「新建」记下一件吧"
            color: Theme.inkSoft
        }
        VButton {
            id: createButton
            objectName: "createTaskButton"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 1450
            width: 360
            text: "新建"
            fill: Theme.sage
            ink: Theme.inkDeep
        }
    }

    SceneObject {
        objectName: "memoManager"
        MemoManager {
            id: manager
            memoPanel: panel
            openButton: root.openButton
            closeButton: closeButton
            taskContainer: container
            createTaskButton: createButton
            taskItemTemplate: Component { MemoRow {} }
            panelAlphaGroup: panelGroup
        }
        MemoDialogManager {
            id: lines
            memoManager: manager
        }
    }
}
