import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Memo

// The memo list's parts as the main scene places them, with a plain row template.
Item {
    width: 1080
    height: 1920

    Button { id: openButton; objectName: "openButton"; width: 100; height: 100 }
    Item { objectName: "outside"; x: 900; y: 1800; width: 100; height: 100 }
    SceneObject {
        id: panel
        objectName: "memoPanel"
        active: false
        y: 200
        width: 1080
        height: 1500
        GroupAlpha { id: panelGroup; alpha: 0 }
        Button { id: closeButton; objectName: "closeButton"; x: 900; width: 100; height: 100 }
        Button { id: createButton; objectName: "createButton"; x: 700; width: 100; height: 100 }
        Column {
            id: container
            objectName: "container"
            y: 200
            width: 900
        }
    }
    SceneObject {
        MemoManager {
            objectName: "manager"
            memoPanel: panel
            openButton: openButton
            closeButton: closeButton
            createTaskButton: createButton
            taskContainer: container
            panelAlphaGroup: panelGroup
            taskItemTemplate: Component {
                SceneObject {
                    objectName: "TaskItem"
                    width: 900
                    height: 120
                    Button { objectName: "CheckButton"; width: 100; height: 100; SpriteImage { width: 96; height: 96 } }
                    VTextField { objectName: "field"; x: 120; width: 560 }
                    Rectangle { objectName: "StrikeLine"; x: 150; y: 50; height: 5 }
                    Button { objectName: "DeleteButton"; x: 700; width: 100; height: 100 }
                    MemoTaskItem {}
                }
            }
        }
        MemoDialogManager { objectName: "lines" }
    }
}
