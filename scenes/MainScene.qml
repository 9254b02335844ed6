import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Sky
import Velmora.Sound
import Velmora.Chat
import Velmora.Focus

// The main screen: the room, Brimmo behind its desk, and the sound effects.
SceneObject {
    id: root
    objectName: "MainScene"
    width: 1080
    height: 1920

    RoomPeriod { id: roomPeriod }

    Room { id: room; period: roomPeriod }
    Brimmo { id: brimmo; front: characterFront }
    Piece { id: desk; objectName: "desk"; file: "room/desk.svg"; area: Qt.rect(0, 1180, 1080, 520) }
    Item {
        id: characterFront
        objectName: "characterFront"
        x: 280
        y: 480
        width: 720
        height: 960
    }
    WardrobeOutfit { id: outfit; layers: brimmo.drawings; room: room; desk: desk }

    SceneObject {
        objectName: "SoundManager"
        SoundManager {
            baocun: "qrc:/assets/audio/sfx/baocun.ogg"
            huanjingyin: "qrc:/assets/audio/sfx/huanjingyin.ogg"
            huanjingyue: "qrc:/assets/audio/sfx/huanjingyue.ogg"
            tanwuandanchu1: "qrc:/assets/audio/sfx/tanwuandanchu1.ogg"
            tanwuandanchu2: "qrc:/assets/audio/sfx/tanwuandanchu2.ogg"
            chexiao: "qrc:/assets/audio/sfx/chexiao.ogg"
            fanjihui: "qrc:/assets/audio/sfx/fanjihui.ogg"
            xuanzhong: "qrc:/assets/audio/sfx/xuanzhong.ogg"
            seal1: "qrc:/assets/audio/sfx/seal1.ogg"
            seal2: "qrc:/assets/audio/sfx/seal2.ogg"
            seal3: "qrc:/assets/audio/sfx/seal3.ogg"
            pomodoroComplete: "qrc:/assets/audio/sfx/pomodoroComplete.ogg"
            bubblePop: "qrc:/assets/audio/sfx/bubblePop.ogg"
            snowman: "qrc:/assets/audio/sfx/snowman.ogg"
            firecracker: "qrc:/assets/audio/sfx/firecracker.ogg"
            chocolate: "qrc:/assets/audio/sfx/chocolate.ogg"
            pomodoroPanelOpen: "qrc:/assets/audio/sfx/pomodoroPanelOpen.ogg"
        }
    }

    // The interface over the room, and what frames the screen.
    MainInterface {
        id: ui
    }
    // The wardrobe and the companion page: side buttons in the interface, panels over it.
    RoomSideButton { id: openWardrobe; parent: ui; z: -1; objectName: "open_wardrobe"; x: 936; y: 430; icon: "wardrobe"; label: "衣柜" }
    RoomSideButton { id: openCompanion; parent: ui; z: -1; objectName: "open_companion"; x: 936; y: 580; icon: "companion"; label: "陪伴" }
    WardrobePanel { id: wardrobe; outfit: outfit; openButton: openWardrobe }
    CompanionPage { id: companion; wardrobe: wardrobe.wardrobePages; openButton: openCompanion; tooltip: unlockTooltip; tooltipLabel: unlockTooltip.player.label }
    // The focus timer: its side button and its panel.
    RoomSideButton {
        id: openFocus
        parent: ui
        z: -1
        objectName: "open_focus"
        x: 12
        y: 150
        icon: "focus"
        label: "专注"
        ButtonCooldown {}
    }
    FocusPanel { id: focus; openButton: openFocus; costumeButton: openWardrobe; animator: brimmo.animator }
    // The music player: its side button in the interface, its panel over it.
    RoomSideButton { id: openMusic; parent: ui; z: -1; objectName: "open_music"; x: 936; y: 730; icon: "music"; label: "音乐" }
    MusicPanel { id: music; openButton: openMusic }
    VTooltip { id: unlockTooltip; objectName: "unlockTooltip"; x: 540 - width / 2; y: 300 }
    // Brimmo welcomes a new colleague in the chat, once.
    SceneObject {
        FirstVisitDialog {}
    }

    // Every open panel (each carries a ModalPanel) stops the swipe and Brimmo's touch.
    SwipeToHide {
        uiGroup: ui.group
    }
    // On top of everything but the screen's covers: the user signs in first.
    LoginOverlay {}
    ScreenFrame {}
}
