import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.MemoryBook
import Velmora.MemoryBook.Views

// The memory book's panel on plain controls, opened by a controller as it wakes: pages with a title and a
// multi-line field, the buttons, the page number and the notice card.
SceneObject {
    id: root
    objectName: "ControllerScene"
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "memoryPanel"
        width: 1080
        height: 1920
        Item { id: pageContainer; width: 800; height: 1000 }
        Button { id: closeButton; objectName: "closeButton"; width: 100; height: 100 }
        Button { id: saveButton; objectName: "saveButton"; width: 100; height: 100 }
        Button { id: prevPageButton; objectName: "prevPageButton"; width: 100; height: 100 }
        Button { id: nextPageButton; objectName: "nextPageButton"; width: 100; height: 100 }
        Label { id: pageNumberText; objectName: "pageNumberText" }
    }
    Button { id: openButton; objectName: "openButton"; width: 100; height: 100 }
    Button { id: createPageButton; objectName: "createPageButton"; width: 100; height: 100 }
    SceneObject {
        id: notice
        objectName: "notice"
        width: 400
        height: 100
        Label { id: noticeText }
        TooltipPlayer { label: noticeText }
    }
    SceneObject {
        id: panelHolder
        MemoryBookPanel {
            memoryPanel: panel
            pageContainer: pageContainer
            pageTemplate: Component {
                SceneObject {
                    Label { objectName: "PageTitle" }
                    TextEdit { objectName: "UserInput"; property bool interactable: false; width: 600; height: 800 }
                }
            }
            openButton: openButton
            createPageButton: createPageButton
            closeButton: closeButton
            saveButton: saveButton
            prevPageButton: prevPageButton
            nextPageButton: nextPageButton
            pageNumberText: pageNumberText
            tooltipPanel: notice
            tooltipText: noticeText
        }
    }
    // Opens the book as it wakes, before the panel has started.
    SceneObject {
        MemoryBookPanelController {
            panelObject: panelHolder
            showOnStart: true
        }
    }
}
