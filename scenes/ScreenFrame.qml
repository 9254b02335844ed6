import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

// What frames every screen: the camera and its portrait fit, the black cover that fades out
// when the scene opens, and the cover with its "Loading" caption that a scene change fades to.
// Placed last in a scene, so that the covers lie over everything.
SceneObject {
    id: root
    objectName: "screenFrame"
    anchors.fill: parent
    z: 1000

    SceneObject {
        id: cameraObject
        objectName: "mainCamera"
        Camera {
            id: camera
        }
        // A taller window than 9:16 shows the full width of the room and the panels, down to
        // a window three and a half times as tall as it is wide.
        AspectRatioController {
            mainCamera: camera
            maxOrthographicSize: 10
        }
    }

    SceneObject {
        id: entryCover
        objectName: "entryCover"
        anchors.fill: parent
        // Faded out, the cover draws nothing and leaves the scene graph.
        Rectangle {
            visible: entryCover.opacity > 0
            anchors.fill: parent
            color: "black"
        }
        GroupAlpha {
            id: entryGroup
        }
        SceneEntryFadeIn {
            coverGroup: entryGroup
        }
    }

    SceneObject {
        id: transitionCover
        objectName: "transitionCover"
        anchors.fill: parent
        Rectangle {
            visible: transitionCover.opacity > 0
            anchors.fill: parent
            color: "black"
        }
        GroupAlpha {
            id: transitionGroup
        }
        SceneObject {
            id: caption
            objectName: "loadingCaption"
            active: false
            anchors.centerIn: parent
            width: loadingText.width
            height: loadingText.height
            Label {
                id: loadingText
                objectName: "loadingText"
                // Wide enough for three dots, so that the word stays put as they come.
                width: 320
                text: "Loading"
                color: Theme.paper
                font: Theme.titleFont
            }
        }
        SceneTransitionController {
            coverGroup: transitionGroup
            loadingText: loadingText
        }
    }
}
