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

    GroupAlpha {
        id: uiGroup
    }

    VButton {
        objectName: "open_story"
        x: 40
        y: 720
        text: "故事"
        icon: "qrc:/assets/art/ui/icons/story.svg"
        ButtonCooldown {
            onAccepted: storyTransition.OnClickGoToTargetScene()
        }
        SceneTransitionButton {
            id: storyTransition
            targetSceneName: "VN"
        }
    }

    ChatPanel {}
    SettingsPanel {}
}
