import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.MemoryBook

// The memory book: `openButton` (a side button) holds the create and open buttons, one of
// which shows; the book opens over the dimmed room, one page per date, with previous and
// next, the page number, save and close. The notice card and the book's component sit
// outside `memoryPanel`, so a notice fades while the book is closed.
Item {
    id: root
    readonly property SceneObject panelObject: panel
    required property Button openButton
    required property Button createPageButton
    width: 1080
    height: 1920

    SceneObject {
        id: panel
        objectName: "memoryPanel"
        ModalPanel {}
        width: 1080
        height: 1920
        GroupAlpha { alpha: 0; interactable: false; blocksInput: false }

        Rectangle {
            anchors.fill: parent
            color: Theme.dim
            MouseArea { anchors.fill: parent }
        }
        SpriteImage {
            x: 40
            y: 250
            width: 1000
            height: 1400
            source: "qrc:/assets/art/book/memorybook.svg"
            preserveAspect: false
        }
        Label {
            x: 150
            y: 340
            text: "记忆簿"
            font: Theme.titleFont
            color: Theme.inkSoft
        }
        VButton {
            id: closeButton
            objectName: "closeButton"
            x: 796
            y: 326
            width: 140
            text: "关闭"
        }
        Item {
            id: pageContainer
            objectName: "pageContainer"
            x: 170
            y: 460
            width: 760
            height: 940
        }
        VButton {
            id: prevPageButton
            objectName: "prevPageButton"
            x: 150
            y: 1450
            width: 200
            text: "上一页"
        }
        Label {
            id: pageNumberText
            objectName: "pageNumberText"
            x: 360
            y: 1450
            width: 160
            height: 112
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "0/0"
        }
        VButton {
            id: nextPageButton
            objectName: "nextPageButton"
            x: 530
            y: 1450
            width: 200
            text: "下一页"
        }
        VButton {
            id: saveButton
            objectName: "saveButton"
            x: 750
            y: 1450
            width: 186
            text: "保存"
            fill: Theme.sage
        }
    }
    VTooltip {
        id: notice
        objectName: "memoryBookNotice"
        x: 540 - width / 2
        y: 150
    }
    SceneObject {
        objectName: "MemoryBookPanel"
        MemoryBookPanel {
            memoryPanel: panel
            pageContainer: pageContainer
            pageTemplate: Component { MemoryBookPage {} }
            openButton: root.openButton
            createPageButton: root.createPageButton
            closeButton: closeButton
            saveButton: saveButton
            prevPageButton: prevPageButton
            nextPageButton: nextPageButton
            pageNumberText: pageNumberText
            tooltipPanel: notice
            tooltipText: notice.player.label
        }
    }
}
