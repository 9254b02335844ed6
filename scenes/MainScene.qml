import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Sound
import Velmora.Chat
import Velmora.Notices
import Velmora.Wardrobe
import Velmora.Unlocks
import Velmora.MemoryBook
import Velmora.Notebook
import Velmora.AnswerBook
import Velmora.Focus
import Velmora.Memo

// The main screen: the room, Brimmo behind its desk, and the sound effects.
SceneObject {
    id: root
    objectName: "MainScene"
    width: 1080
    height: 1920

    Room { id: room }
    Brimmo { id: brimmo; front: characterFront }
    // A seal's tail peeps out from behind the desk; one click on it opens the little seal.
    Button {
        id: sealTail
        objectName: "seal_tail"
        buttonId: WardrobeCatalog.TriggerButton("seal_tail")
        x: 196
        y: 1078
        width: 110
        height: 120
        Accessible.role: Accessible.Button
        Accessible.name: "海豹尾巴"
        Piece { file: "room/seal_tail.svg"; area: Qt.rect(0, sealTail.pressed ? 4 : 0, 110, 120) }
    }
    // Drawn whole, as the floor: only a pose's fade or the chat opening repaints it.
    Piece { id: desk; objectName: "desk"; file: "room/desk.svg"; area: Qt.rect(0, 1180, 1080, 520); drawnWhole: true }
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
        diaryLockButton: openDiary
        diaryButton: openDiaryBook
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
    FocusPanel { id: focus; openButton: openFocus; costumeButton: openWardrobe; animator: brimmo.animator; songs: music.player }
    // The memo list: its side button, which also asks Brimmo for a line, and its panel.
    RoomSideButton {
        id: openMemo
        parent: ui
        z: -1
        objectName: "open_memo"
        x: 12
        y: 300
        icon: "memo"
        label: "备忘录"
        onClicked: memo.lines.TriggerOpenPanelDialog()
    }
    MemoPanel { id: memo; openButton: openMemo }
    // The diary's buttons: 写日记 writes yesterday's page, 日记本 takes its place (the same
    // slot; one of them shows at a time) once it is written. The diary itself sits with the
    // chat window.
    RoomSideButton {
        id: openDiary
        parent: ui
        z: -1
        objectName: "open_diary"
        x: 12
        y: 450
        icon: "diary"
        label: "写日记"
        labelOffset: label.length > 4 ? 170 : 0 // the lock's long notice stays on the screen
    }
    RoomSideButton { id: openDiaryBook; parent: ui; z: -1; objectName: "open_diarybook"; x: 12; y: 450; icon: "diarybook"; label: "日记本" }
    // The music player: its side button in the interface, its panel over it.
    RoomSideButton { id: openMusic; parent: ui; z: -1; objectName: "open_music"; x: 936; y: 730; icon: "music"; label: "音乐" }
    MusicPanel { id: music; openButton: openMusic }
    // The memory book: its side button holds the create and open buttons, one shown at a time.
    SceneObject {
        id: openMemoryBook
        parent: ui
        z: -1
        objectName: "open_memorybook"
        x: 936
        y: 880
        width: createMemoryPage.width
        height: createMemoryPage.height
        RoomSideButton { id: createMemoryPage; objectName: "createPageButton"; icon: "memorybook"; label: "创建今日记忆"; labelOffset: -32 }
        RoomSideButton { id: openMemoryPages; objectName: "openButton"; icon: "memorybook"; label: "打开记忆簿"; labelOffset: -18; active: false }
    }
    MemoryBook { id: memoryBook; openButton: openMemoryPages; createPageButton: createMemoryPage }
    RoomSideButton { id: openNotebook; parent: ui; z: -1; objectName: "open_notebook"; x: 936; y: 1030; icon: "notebook"; label: "笔记本" }
    NotebookPanel { id: notebook; openButton: openNotebook }
    // Files every message of the chat into the memory book and the day files.
    SceneObject {
        objectName: "MemoryBookAutoRecorder"
        MemoryBookAutoRecorder {
            enableAutoRecord: true
            dailyMemoryFilePath: "每日记忆"
        }
    }
    // The credits: its button on the top row, its panel over the room.
    RoomSideButton { id: openCredits; parent: ui; z: -1; objectName: "open_credits"; x: 400; y: 8; icon: "credits"; label: "致谢" }
    CreditsCard { id: credits; openButton: openCredits }
    // The one unfinished button, and its notice.
    RoomSideButton { id: openTrial; parent: ui; z: -1; objectName: "open_trial"; x: 550; y: 8; icon: "trial"; label: "新功能" }
    TrialNotice { id: trialNotice }
    SceneObject {
        objectName: "DevTrialManager"
        DevTrialManager {
            tooltipObject: trialNotice
            tooltipTitleText: trialNotice.title
            tooltipContentText: trialNotice.body
            trialButtons: [ TrialButtonConfig { button: openTrial } ]
        }
    }
    // The one unlock notice rests over the sky. While the settings card is open it moves, with
    // its resting place, to the right of the card's title, so it never covers the key field;
    // while a book is open (the diary, the memory book, the notebook) or a panel whose card
    // reaches up to the sky (the wardrobe, focus, memos, music, the credits: each can announce
    // an unlock while open) it stands above it, clear of its edge, its title row and the
    // book's own notices.
    Item {
        objectName: "unlockSpot"
        readonly property bool bookOpen: ui.diaryOpen || memoryBook.panelObject.active || notebook.panelObject.active
        readonly property bool tallCardOpen: wardrobe.panelObject.active || focus.panelObject.active
                                             || memo.panelObject.active || music.panelObject.active
                                             || credits.panelObject.active
        x: ui.settingsOpen ? 120 : 0
        y: ui.settingsOpen ? ui.settingsCardTop + 70 - unlockTooltip.restTop
                           : bookOpen || tallCardOpen ? 36 - unlockTooltip.restTop : 0
        width: parent.width
        height: parent.height
        VTooltip {
            id: unlockTooltip
            readonly property real restTop: 300
            objectName: "unlockTooltip"
            x: 540 - width / 2
            y: restTop
        }
    }
    UnlockRules {
        id: rules
        wardrobe: wardrobe.wardrobePages
        tooltip: unlockTooltip
        tooltipLabel: unlockTooltip.player.label
        headButton: brimmo.headButton
        chestButton: brimmo.chestButton
        handButton: brimmo.handButton
        sealTail: sealTail
        animator: brimmo.animator
        cleanupButton: ui.cleanupAllButton
        focusTimer: focus.timer
        focusPanel: focus.panelObject
        focusOpenButton: openFocus
        musicPlayer: music.player
        memoList: memo.manager
        chatWindow: ui.chatWindow
    }
    // Opening the wardrobe also runs the linkage check; the wardrobe keeps listeners set here.
    Connections {
        target: openWardrobe
        function onClicked() { rules.linkage.ForceCheck() }
    }
    // Brimmo's own lines to keywords, songs and silence, and the history it replays at start.
    SceneObject {
        objectName: "AnswerBook"
        AnswerBookManager {}
    }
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
