pragma ComponentBehavior: Bound

import QtQuick
import Velmora.Sky
import Velmora.Ui

// The sky behind the window pane, in the period that the room was opened in: its picture,
// the fade layer that a change of period shows over it (hidden at rest), and the clouds,
// birds and stars in their bands of layout.json. They lie behind the wall, so only what is
// in the pane shows. Counts and cloud colour come from the period.
Item {
    id: root
    required property RoomPeriod period
    width: 1080
    height: 1920

    Piece {
        objectName: "sky"
        file: root.period.key ? "room/sky_" + root.period.key + ".svg" : ""
        area: Qt.rect(110, 190, 560, 700)
    }
    Piece {
        objectName: "skyFade"
        file: root.period.key ? "room/sky_" + root.period.key + "_fade.svg" : ""
        area: Qt.rect(110, 190, 560, 700)
        visible: false
    }
    Item {
        objectName: "skyClouds"
        anchors.fill: parent
        Repeater {
            // Cloud band: x -260 to 800, y 210 to 570.
            model: [Qt.rect(150, 250, 300, 110), Qt.rect(470, 330, 160, 76), Qt.rect(540, 470, 220, 100),
                Qt.rect(60, 420, 160, 76), Qt.rect(300, 520, 220, 100)]
            SpriteImage {
                required property rect modelData
                required property int index
                visible: index < root.period.clouds
                x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
                preserveAspect: false
                source: visible ? "qrc:/assets/art/room/cloud_" + (index % 3 + 1) + ".svg" : ""
                color: root.period.cloudColor
            }
        }
    }
    Item {
        objectName: "skyBirds"
        anchors.fill: parent
        Repeater {
            // Bird band: x 60 to 720, y 220 to 520; wings up and down, a nearer and a farther one.
            model: [Qt.rect(250, 420, 48, 24), Qt.rect(316, 452, 36, 18), Qt.rect(470, 280, 30, 15)]
            Piece {
                required property rect modelData
                required property int index
                visible: index < root.period.birds
                file: visible ? "room/bird_" + (index % 2 + 1) + ".svg" : ""
                area: modelData
            }
        }
    }
    Item {
        objectName: "skyStars"
        anchors.fill: parent
        Repeater {
            // Star band: x 130 to 650, y 210 to 590; alpha as a twinkle would leave it.
            model: [Qt.rect(160, 240, 34, 34), Qt.rect(300, 300, 22, 22), Qt.rect(240, 420, 28, 28),
                Qt.rect(420, 230, 18, 18), Qt.rect(150, 520, 20, 20), Qt.rect(380, 470, 26, 26),
                Qt.rect(560, 250, 24, 24), Qt.rect(500, 360, 16, 16), Qt.rect(610, 430, 20, 20),
                Qt.rect(330, 390, 14, 14), Qt.rect(200, 340, 16, 16), Qt.rect(460, 540, 18, 18),
                Qt.rect(270, 560, 12, 12), Qt.rect(580, 530, 14, 14), Qt.rect(350, 220, 14, 14)]
            Piece {
                required property rect modelData
                required property int index
                visible: index < root.period.stars
                file: visible ? "room/stars.svg" : ""
                area: modelData
                opacity: 0.45 + 0.55 * ((index * 7) % 5) / 4
            }
        }
    }
}
