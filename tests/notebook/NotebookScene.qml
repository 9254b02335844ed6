import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Notebook

// The notebook's book and page view on plain controls; the test puts a diary writer beside
// the book.
SceneObject {
    id: root
    objectName: "NotebookScene"
    width: 1080
    height: 1920

    SceneObject {
        id: bookObject
        objectName: "bookObject"
        NewMemoryBook { id: book }
        NewMemorySummarizer {}
    }
    SceneObject {
        id: panel
        objectName: "notebookPanel"
        Button { id: closeButton; width: 100; height: 100 }
        Button { id: saveButton; width: 100; height: 100 }
        Button { id: prevPageButton; width: 100; height: 100 }
        Button { id: nextPageButton; width: 100; height: 100 }
        Label { id: pageNumberText }
    }
    Button { id: openButton; objectName: "openButton"; width: 100; height: 100 }
    SceneObject {
        id: notice
        width: 400
        height: 100
        Label { id: noticeText }
        TooltipPlayer { label: noticeText }
    }
    SceneObject {
        NewMemoryUIManager {
            memoryPanel: panel
            pageTemplate: Component {
                SceneObject {
                    Label { objectName: "PageTitle" }
                    Label { objectName: "AIText" }
                    TextEdit { objectName: "UserInput"; property bool interactable: false; width: 600; height: 800 }
                }
            }
            openButton: openButton
            closeButton: closeButton
            prevPageButton: prevPageButton
            nextPageButton: nextPageButton
            saveButton: saveButton
            pageNumberText: pageNumberText
            tooltipPanel: notice
            tooltipText: noticeText
        }
    }
}
