import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.MemoryBook.Views

// The categorised memory book: the folders in their colours, today's page of the chosen
// folder as a page view and as entry views, the statistics, a search and an import button.
SceneObject {
    id: root
    objectName: "CategorisedBookScene"
    width: 1080
    height: 1920

    Rectangle { anchors.fill: parent; color: Theme.paper }
    Flow {
        x: 40
        y: 40
        width: 1000
        spacing: 12
        Repeater {
            model: book.folders
            Button {
                id: chip
                required property var modelData
                required property int index
                objectName: "folder_" + index
                width: 180
                height: 96
                onClicked: book.ShowFolder(chip.index)
                Rectangle { anchors.fill: parent; radius: 24; color: chip.modelData.color; border.color: Theme.outline; border.width: book.currentFolder === chip.index ? 6 : 2 }
                Label { anchors.centerIn: parent; text: chip.modelData.name + " " + chip.modelData.entries }
            }
        }
    }
    Label { id: stats; objectName: "statsText"; x: 40; y: 300 }
    Button {
        id: importButton
        objectName: "importButton"
        x: 760
        y: 280
        width: 280
        height: 96
        onClicked: book.Import()
        Rectangle { anchors.fill: parent; radius: 24; color: Theme.sage }
        Label { anchors.centerIn: parent; text: "导入记忆" }
    }
    TextEdit { id: search; objectName: "searchField"; x: 40; y: 400; width: 600; height: 60; font: Theme.bodyFont; onTextChanged: book.Search(search.text) }
    Label { id: found; objectName: "searchResultText"; x: 680; y: 400 }
    Item { id: pages; objectName: "pageContainer"; x: 40; y: 500; width: 1000; height: 400 }
    Column { id: entries; objectName: "entryContainer"; x: 40; y: 940; width: 1000; spacing: 8 }
    SceneObject {
        CategorisedBookView {
            id: book
            entryTemplate: Component {
                SceneObject {
                    width: 1000
                    height: 80
                    MemoryBookItem {}
                    Label { objectName: "ContentText"; width: 1000 }
                    TextEdit { objectName: "InputField"; width: 1000; height: 80; visible: false; font: Theme.bodyFont }
                }
            }
            pageTemplate: Component {
                SceneObject {
                    width: 1000
                    height: 400
                    MemoryBookPageItem {}
                    Label { objectName: "ContentText"; width: 1000 }
                    TextEdit { objectName: "InputField"; width: 1000; height: 400; visible: false; font: Theme.bodyFont }
                }
            }
            entryContainer: entries
            pageContainer: pages
            statsText: stats
            searchResultText: found
        }
    }
}
