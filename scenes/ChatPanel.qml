import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Service
import Velmora.Chat
import Velmora.Diary
import Velmora.Notebook

// The chat over the lower part of the room: the clock on the wall, the bubbles, the input
// field and send button, and 「系统设置」, full screen and clear along the bottom; the quit
// button at the top left. Behind the chat, the overlay that dims the room in full screen.
SceneObject {
    id: root
    objectName: "chatPanel"
    /// The chat window, for the features that speak through it.
    readonly property QtObject chatWindow: chatWindowComponent
    /// Whether the diary's book is open.
    readonly property bool diaryOpen: diaryBook.active
    width: 1080
    height: 1920
    /// The diary's two side buttons, placed with the room's others.
    property Button diaryLockButton: null
    property Button diaryButton: null

    ChatClockCard {
        x: 748
        y: 32
    }

    Rectangle {
        id: fadeImage
        objectName: "fadeImage"
        anchors.fill: parent
        color: Theme.inkDeep
        visible: false
    }

    Item {
        id: messageArea
        objectName: "messageArea"
        x: 32
        width: 1016
        height: 420
        anchors.bottom: inputField.top
        anchors.bottomMargin: 20

        Rectangle {
            anchors.fill: parent
            radius: Theme.radius
            color: Qt.rgba(Theme.paper.r, Theme.paper.g, Theme.paper.b, 0.94)
            border.color: Theme.outline
            border.width: 3
        }
        // While the bubbles glide, the see-through panel and the room behind are drawn once;
        // not while the room dims behind the full-screen chat.
        ScrollBackdrop {
            anchors.fill: chatScroll
            view: chatScroll
            active: !fadeImage.visible
        }
        ScrollView {
            id: chatScroll
            objectName: "chatScroll"
            anchors.fill: parent
            anchors.topMargin: 16
            anchors.bottomMargin: 16
            content: Item {}
        }
        Label {
            id: loadingIndicator
            objectName: "loadingIndicator"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 24
            font: Theme.smallFont
            color: Theme.inkSoft
        }
    }

    VTextField {
        id: inputField
        objectName: "inputField"
        x: 32
        y: 1644
        width: 760
        placeholder: "想和 Brimmo 说点什么…"
    }
    VButton {
        id: sendButton
        objectName: "sendButton"
        anchors.left: inputField.right
        anchors.leftMargin: 24
        y: inputField.y
        width: 232
        text: "发送"
        icon: "qrc:/assets/art/ui/icons/send.svg"
        fill: Theme.coral
        ink: Theme.inkDeep
    }

    Row {
        x: 32
        y: 1780
        spacing: 24
        VButton {
            id: systemSettingsButton
            objectName: "systemSettingsButton"
            width: 328
            text: "系统设置"
            icon: "qrc:/assets/art/ui/icons/settings.svg"
        }
        VButton {
            id: fullScreenButton
            objectName: "fullScreenButton"
            width: 272
            text: "全屏"
            icon: "qrc:/assets/art/ui/icons/fullscreen.svg"
        }
        VButton {
            id: clearButton
            objectName: "clearButton"
            width: 272
            text: "清空"
            icon: "qrc:/assets/art/ui/icons/clear.svg"
        }
    }

    // Leaving: the history and the scroll position are written before the app ends.
    VButton {
        id: quitButton
        objectName: "quit"
        x: 32
        y: 24
        width: 200
        text: "退出"
        icon: "qrc:/assets/art/ui/icons/quit.svg"
    }

    // The conversation keeps the last six turns.
    Config {
        id: config
        maxHistoryLength: 6
    }
    APIManager {
        id: apiManager
        config: config
    }
    ChatBubbleView {
        id: chatView
        chatScroll: chatScroll
        loadingIndicator: loadingIndicator
        userBubbleTemplate: Component { ChatBubbleCard { user: true } }
        aiBubbleTemplate: Component { ChatBubbleCard {} }
        bubblePadding: 22
        bubbleSpacing: 20
        minBubbleHeight: 96
        textWidth: 720
    }
    DeepSeekChatWindow {
        id: chatWindowComponent
        apiManager: apiManager
        chatView: chatView
        inputField: inputField
        sendButton: sendButton
        systemSettingsButton: systemSettingsButton
        clearButton: clearButton
        quitButton: quitButton
        defaultAiName: "Brimmo"
    }
    // The diary's book, over the chat.
    DiaryBook {
        id: diaryBook
    }
    Diary {
        id: diary
        diaryPanel: diaryBook
        textPanelTemplate: diaryBook.pageTemplate
        pageParent: diaryBook.pageArea
        diaryLockButton: root.diaryLockButton
        diaryButton: root.diaryButton
        closeButton: diaryBook.closeButton
        prevPageButton: diaryBook.prevButton
        nextPageButton: diaryBook.nextButton
        pageNumberText: diaryBook.pageNumber
        saveAllButton: diaryBook.saveButton
    }
    // The second memory book sits with the chat window, whose diary request sums it up.
    NewMemoryBook {}
    NewMemorySummarizer {}
    ChatFullScreen {
        messageArea: messageArea
        fadeImage: fadeImage
        fullScreenButton: fullScreenButton
        chatView: chatView
    }
}
