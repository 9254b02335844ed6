import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Music

// The first scene: the title over Brimmo dozing at its desk, a mug whose steam curls while
// the music is loaded, the load's status and percentage, and a button that skips the wait.
// The preloader and the screen each sit on a small object of their own, which lives on
// into the main scene; the music stays loaded there for the player.
SceneObject {
    id: root
    objectName: "LoadingScene"
    width: 1080
    height: 1920

    Piece { file: "loading/title.svg"; area: Qt.rect(0, 0, 1080, 1920) }
    Text {
        objectName: "title"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 300
        text: "Velmora"
        color: Theme.ink
        font: Theme.titleFont
        scale: 1.6
    }
    SpriteImage {
        id: mug
        objectName: "loadingMug"
        x: 790
        y: 1100
        width: 150
        height: 180
        source: "qrc:/assets/art/loading/mug_0.svg"
    }
    // A long line (a failure names the clip and the reason) wraps and grows upwards.
    Label {
        id: status
        objectName: "status"
        x: 60
        width: 960
        anchors.bottom: percentage.top
        anchors.bottomMargin: 16
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        font: Theme.bodyFont
        color: Theme.inkSoft
    }
    Label {
        id: percentage
        objectName: "percentage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1750
        font: Theme.bodyFont
    }
    VButton {
        id: skip
        objectName: "skipButton"
        anchors.right: parent.right
        anchors.rightMargin: 48
        y: 1770
        text: "跳过"
        onClicked: screen.SkipLoading()
    }

    SceneObject {
        objectName: "[MusicPreloader]"
        MusicPreloader {
            musicClipsToPreload: MusicLists.songs
            whiteNoise1ClipsToPreload: MusicLists.whiteNoise1
            whiteNoise2ClipsToPreload: MusicLists.whiteNoise2
        }
    }
    SceneObject {
        objectName: "loadingScreen"
        MusicPreloadSceneUI {
            id: screen
            statusText: status
            progressText: percentage
            loadingAnimationImage: mug
            animationFrames: [
                "qrc:/assets/art/loading/mug_0.svg", "qrc:/assets/art/loading/mug_1.svg",
                "qrc:/assets/art/loading/mug_2.svg", "qrc:/assets/art/loading/mug_3.svg",
                "qrc:/assets/art/loading/mug_4.svg", "qrc:/assets/art/loading/mug_5.svg",
                "qrc:/assets/art/loading/mug_6.svg", "qrc:/assets/art/loading/mug_7.svg"
            ]
            statusTextColor: Theme.inkSoft
            progressTextColor: Theme.ink
            completionTextColor: Theme.inkDeep
            errorTextColor: Qt.darker(Theme.coral, 1.9)
            showSkipButton: true
            skipButton: skip
        }
    }
}
