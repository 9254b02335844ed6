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
    /// Whether the settings card is open, and the top edge of the card.
    readonly property bool settingsOpen: settings.open
    readonly property real settingsCardTop: settings.cardTop
    /// The chat window of the chat panel.
    readonly property QtObject chatWindow: chatPanel.chatWindow
    /// Whether the diary's book is open.
    readonly property bool diaryOpen: chatPanel.diaryOpen

    GroupAlpha {
        id: uiGroup
    }

    // The story button, in the row of round buttons along the top of the wall.
    RoomSideButton {
        objectName: "open_story"
        x: 250
        y: 8
        icon: "story"
        label: "故事"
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
