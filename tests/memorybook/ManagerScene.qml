import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.MemoryBook.Views

// The memory-book manager's panel, built in code under the interface root, its open
// button, and a controller that opens a placed panel at once.
SceneObject {
    id: root
    objectName: "ManagerScene"
    width: 1080
    height: 1920

    Item { id: uiRoot; objectName: "uiRoot"; anchors.fill: parent }
    SceneObject {
        MemoryBookManager {
            uiRoot: uiRoot
            itemTemplate: Component {
                SceneObject {
                    width: 1000
                    height: 600
                    Label { objectName: "PageTitle" }
                    TextEdit { objectName: "UserInput"; property bool interactable: false; y: 60; width: 1000; height: 500 }
                }
            }
        }
    }
    Button {
        objectName: "managerOpenButton"
        x: 900
        y: 1800
        width: 120
        height: 96
        MemoryBookOpenButton {}
    }
}
