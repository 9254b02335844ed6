import QtQuick
import Velmora.Host
import Velmora.Ui

// Brimmo's diary as a book over the dimmed room: one page at a time with its date and
// weekday, Brimmo's text on ruled lines and the user's own note below, the page turners
// with the page number, 保存 and 合上. The page views are made from `pageTemplate`.
SceneObject {
    id: root
    objectName: "diaryPanel"
    width: 1080
    height: 1920
    active: false
    readonly property Component pageTemplate: page
    readonly property Item pageArea: pages
    readonly property Button closeButton: closeButton
    readonly property Button prevButton: prevButton
    readonly property Button nextButton: nextButton
    readonly property Button saveButton: saveButton
    readonly property Label pageNumber: pageNumber
    ModalPanel {}

    Rectangle {
        anchors.fill: parent
        color: Theme.dim
        MouseArea { anchors.fill: parent }
    }
    SpriteImage {
        x: 50
        y: 160
        width: 980
        height: 1400
        source: "qrc:/assets/art/diary/book.svg"
        preserveAspect: false
    }
    Item {
        id: pages
        objectName: "diaryPages"
        x: 190
        y: 232
        width: 740
        height: 1050
    }
    Label {
        id: pageNumber
        objectName: "pageNumberText"
        anchors.horizontalCenter: pages.horizontalCenter
        y: 1325
        color: Theme.inkSoft
    }
    VButton {
        id: prevButton
        objectName: "prevPageButton"
        x: 170
        y: 1300
        width: 200
        text: "上一页"
    }
    VButton {
        id: nextButton
        objectName: "nextPageButton"
        x: 760
        y: 1300
        width: 200
        text: "下一页"
    }
    VButton {
        id: saveButton
        objectName: "saveAllButton"
        x: 300
        y: 1592
        width: 220
        text: "保存"
        fill: Theme.sage
        ink: Theme.inkDeep
    }
    VButton {
        id: closeButton
        objectName: "diaryCloseButton"
        x: 560
        y: 1592
        width: 220
        text: "合上"
    }

    Component {
        id: page
        SceneObject {
            width: 740
            height: 1050
            Label {
                objectName: "DateText"
                y: 10
                font: Theme.titleFont
            }
            Label {
                objectName: "WeekdayText"
                anchors.right: parent.right
                anchors.rightMargin: 130
                y: 26
                color: Theme.inkSoft
            }
            DiaryTextArea {
                objectName: "DiaryInput"
                y: 110
                width: parent.width
                height: 560
                placeholder: "这一页还空着"
            }
            Label {
                y: 720
                text: "我的批注"
                font: Theme.smallFont
                color: Theme.dustyBlue
            }
            DiaryTextArea {
                objectName: "UserComment"
                y: 770
                width: parent.width
                height: 270
                color: Theme.inkSoft
                ruleColor: Theme.sage
                placeholder: "想对这一天说点什么…"
            }
        }
    }
}
