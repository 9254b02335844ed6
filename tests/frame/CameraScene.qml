import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Frame

// The camera helpers on one orthographic and one perspective camera, out of the shipped scenes.
Item {
    id: root
    width: 1080
    height: 1920

    SceneObject {
        objectName: "flatCamera"
        Camera {
            objectName: "flat"
        }
        MainCameraAdapter {
            objectName: "flatAdapter"
        }
    }
    SceneObject {
        objectName: "deepCamera"
        Camera {
            objectName: "deep"
            orthographic: false
            depth: -10
        }
        MainCameraAdapter {
            objectName: "deepAdapter"
            autoAdapt: false
        }
    }
}
