import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Wardrobe

// The older accessory toggles on a stand-in character: three toggles, one object outside
// the character, a panel that cross-fades against a fixed layer.
SceneObject {
    id: root
    objectName: "AccessoryScene"
    width: 1080
    height: 1920

    SceneObject {
        id: character
        objectName: "character"
        width: 600
        height: 800
        Animator { id: animator }
        SceneObject { id: hat; objectName: "hat"; active: false }
        SceneObject { id: scarf; objectName: "scarf"; active: true }
        SceneObject { id: pin; objectName: "pin"; active: false }
    }
    SceneObject { id: stray; objectName: "stray"; active: false }
    SceneObject {
        id: fixedLayer
        GroupAlpha { id: fixedGroup }
    }
    SceneObject {
        id: panel
        objectName: "accessoryPanel"
        GroupAlpha {}
        VButton { id: hatButton; objectName: "hatButton"; text: "帽子" }
        VButton { id: scarfButton; objectName: "scarfButton"; text: "围巾"; y: 120 }
        VButton { id: pinButton; objectName: "pinButton"; text: "别针"; y: 240 }
    }
    VButton { id: openButton; objectName: "openButton"; text: "打开"; y: 1000 }
    VButton { id: closeButton; objectName: "closeButton"; text: "关闭"; y: 1200 }

    AccessoryManager {
        characterAnimator: animator
        openButton: openButton
        closeButton: closeButton
        accessoryPanel: panel
        fixedLayerAlphaGroup: fixedGroup
        accessories: [
            AccessoryItem { toggleButton: hatButton; accessoryObjects: [hat] },
            AccessoryItem { toggleButton: scarfButton; accessoryObjects: [scarf]; isWearing: true },
            AccessoryItem { toggleButton: pinButton; accessoryObjects: [pin, stray] }
        ]
    }
}
