import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame
import Velmora.Chat

// The main screen: the room with Brimmo and the chat.
SceneObject {
    id: root
    objectName: "MainScene"
    width: 1080
    height: 1920

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 160
        text: "Velmora"
        color: Theme.ink
        font: Theme.titleFont
    }

    // The interface over the room: what a swipe hides.
    SceneObject {
        id: ui
        objectName: "ui"
        anchors.fill: parent
        GroupAlpha {
            id: uiGroup
        }
        VButton {
            objectName: "open_story"
            x: 40
            y: 720
            text: "故事"
            icon: "qrc:/art/ui/icons/story.svg"
            ButtonCooldown {
                onAccepted: storyTransition.OnClickGoToTargetScene()
            }
            SceneTransitionButton {
                id: storyTransition
                targetSceneName: "VN"
            }
        }
    }

    // Brimmo welcomes a new colleague in the chat, once.
    SceneObject {
        FirstVisitDialog {}
    }

    SwipeToHide {
        uiGroup: uiGroup
    }
    ScreenFrame {}
}
