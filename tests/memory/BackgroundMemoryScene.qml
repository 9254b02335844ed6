import QtQuick
import Velmora.Host
import Velmora.Memory
import Velmora.Ui

// The background memory engine as this scene's engine, watched by the monitor; the button writes
// the monitor's diagnostic report to the data folder.
SceneObject {
    id: root
    objectName: "BackgroundMemoryScene"
    width: 1080
    height: 1920

    AsyncMemorySystem { objectName: "engine" }
    MemorySystemMonitor { id: monitor; objectName: "monitor" }

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Column {
        x: 48; y: 48
        spacing: 24

        Label { text: "记忆引擎：后台处理"; font: Theme.titleFont }
        VButton {
            objectName: "reportButton"; width: 496; text: "诊断报告"
            onClicked: monitor.GenerateDiagnosticReport()
        }
    }
}
