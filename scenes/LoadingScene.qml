import QtQuick
import Velmora.Host
import Velmora.Ui

// The first scene: the title over Brimmo dozing at its desk, a mug whose steam curls while
// the main scene is opened, the load's status and percentage, and a button that skips the
// wait and opens the main scene at once.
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
    SceneObject {
        id: mug
        objectName: "loadingMug"
        property real frame: 0
        x: 790
        y: 1100
        width: 150
        height: 180
        Piece {
            file: "loading/mug_" + Math.floor(mug.frame) + ".svg"
            area: Qt.rect(0, 0, 150, 180)
        }
        Animator {
            AnimatorLayer {
                name: "Base Layer"
                states: [
                    // Eight frames at eight a second, looping.
                    AnimatorState {
                        name: "steam"
                        duration: 1
                        loop: true
                        AnimatorTrack {
                            target: mug
                            property: "frame"
                            times: [0, 0.125, 0.25, 0.375, 0.5, 0.625, 0.75, 0.875]
                            values: [0, 1, 2, 3, 4, 5, 6, 7]
                            ease: AnimatorTrack.Step
                        }
                    }
                ]
            }
        }
    }
    Text {
        objectName: "status"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1680
        text: "正在打开房间…"
        color: Theme.inkSoft
        font: Theme.bodyFont
    }
    Text {
        objectName: "percentage"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1750
        text: Math.round(opener.progress * 100) + "%"
        color: Theme.ink
        font: Theme.bodyFont
    }
    VButton {
        objectName: "skipButton"
        anchors.right: parent.right
        anchors.rightMargin: 48
        y: 1770
        text: "跳过"
        onClicked: opener.OpenNow()
    }
    SceneOpener {
        id: opener
        sceneName: "MainScene"
        delay: 1
    }
}
