import QtQuick
import Velmora.Host
import Velmora.Memory
import Velmora.Ui

// The memory test harness on a small panel of its own: it runs once by itself after start,
// F1 to F3 repeat its commands, and the buttons do the same. It writes into the profile, so
// it only ever runs on a throw-away data folder.
SceneObject {
    id: root
    objectName: "HarnessScene"
    width: 1080
    height: 1920

    MemorySystemTest { id: harness }

    Rectangle {
        anchors.fill: parent
        color: Theme.wall
    }
    Rectangle {
        id: panel
        x: 10; y: 10
        width: 560
        height: content.height + 64
        radius: Theme.radius
        color: Theme.paper
        border.color: Theme.outline
        border.width: 3

        Column {
            id: content
            x: 32; y: 32
            spacing: 16

            Label { text: "记忆系统测试"; font: Theme.titleFont }
            Label {
                objectName: "harnessState"
                text: harness.refused ? "数据目录不是临时目录，测试没有运行" : harness.isTesting ? "测试中…" : "就绪"
                font: Theme.smallFont
            }
            VButton {
                objectName: "runAllButton"; width: 496; text: "运行完整测试 (F1)"
                interactable: !harness.isTesting && !harness.refused
                onClicked: harness.RunFullTest()
            }
            VButton {
                objectName: "statsButton"; width: 496; text: "显示统计信息 (F2)"
                interactable: !harness.refused
                onClicked: harness.ShowStatistics()
            }
            VButton {
                objectName: "clearButton"; width: 496; text: "清空记忆数据 (F3)"
                interactable: !harness.refused
                onClicked: harness.ClearMemory()
            }
            VButton {
                objectName: "singleButton"; width: 496; text: "测试单条消息"
                interactable: !harness.refused
                onClicked: harness.TestSingleMessage()
            }
        }
    }
}
