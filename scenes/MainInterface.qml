import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

// The interface over the room: the side buttons and the panels. A swipe fades this group.
SceneObject {
    id: root
    objectName: "ui"
    anchors.fill: parent

    /// The group alpha that the swipe fades.
    property alias group: uiGroup
    /// The diary's side buttons, for the diary beside the chat.
    property Button diaryLockButton: null
    property Button diaryButton: null
    /// The developer panel's reset of the unlock progress.
    readonly property Button cleanupAllButton: settings.cleanupAllButton
    /// The chat window of the chat panel.
    readonly property QtObject chatWindow: chatPanel.chatWindow

    GroupAlpha {
        id: uiGroup
    }

    // The story button, in the column of round buttons on the right wall, clear of the
    // window's curtains and of Brimmo.
    Button {
        id: openStory
        objectName: "open_story"
        x: 928
        y: 820
        width: 140
        height: 178
        Accessible.role: Accessible.Button
        Accessible.name: "故事"

        Item {
            anchors.fill: parent
            opacity: openStory.disabled ? 0.45 : 1
            SpriteImage {
                x: 6
                width: 128
                height: 136
                source: "qrc:/assets/art/ui/" + (openStory.pressed ? "icon_button_pressed.svg" : "icon_button_normal.svg")
            }
            SpriteImage {
                x: 22
                y: openStory.pressed ? 20 : 14
                width: 96
                height: 96
                source: "qrc:/assets/art/ui/icons/story.svg"
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: 134
                width: caption.implicitWidth + 24
                height: 42
                radius: 21
                color: Theme.paper
                opacity: 0.92
                border.color: Theme.outline
                border.width: 2
            }
            Label {
                id: caption
                anchors.horizontalCenter: parent.horizontalCenter
                y: 136
                text: "故事"
                font: Theme.smallFont
            }
        }
        ButtonCooldown {
            onAccepted: storyTransition.OnClickGoToTargetScene()
        }
        SceneTransitionButton {
            id: storyTransition
            targetSceneName: "VN"
        }
    }

    ChatPanel {
        id: chatPanel
        diaryLockButton: root.diaryLockButton
        diaryButton: root.diaryButton
    }
    SettingsPanel {
        id: settings
    }
}
