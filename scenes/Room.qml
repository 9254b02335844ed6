import QtQuick
import Velmora.Host
import Velmora.Sky
import Velmora.Ui

// The room behind Brimmo, back to front as layout.json lays it out: the sky that follows
// the time of day, the wall with its window opening, the floor, the desk's shadow, the
// window frame, the light through the window in the period's colour, and the wall clock
// showing the local time.
Item {
    id: root
    readonly property DynamicSky sky: skyLayers.sky
    width: 1080
    height: 1920

    Sky {
        id: skyLayers
        objectName: "skyLayers"
        windowLight: windowLight
    }
    Piece { objectName: "wall"; file: "room/wall.svg"; area: Qt.rect(0, 0, 1080, 1920) }
    // Below Brimmo's breath and behind the chat: repainted only as a whole region changes.
    Piece { objectName: "floor"; file: "room/floor.svg"; area: Qt.rect(0, 1540, 1080, 380); drawnWhole: true }
    Piece { objectName: "deskShadow"; file: "room/desk_shadow.svg"; area: Qt.rect(0, 1640, 1080, 200); drawnWhole: true }
    Piece { objectName: "windowFrame"; file: "room/window_frame.svg"; area: Qt.rect(40, 120, 700, 860) }
    SpriteImage {
        id: windowLight
        objectName: "windowLight"
        width: 1080
        height: 1920
        preserveAspect: false
        source: "qrc:/assets/art/room/window_light.svg"
    }
    SceneObject {
        objectName: "clock"
        x: 800
        y: 220
        width: 200
        height: 200
        Piece { file: "room/clock_face.svg"; area: Qt.rect(0, 0, 200, 200) }
        Piece { id: hourHand; objectName: "clockHour"; file: "room/clock_hour.svg"; area: Qt.rect(0, 0, 200, 200) }
        Piece { id: minuteHand; objectName: "clockMinute"; file: "room/clock_minute.svg"; area: Qt.rect(0, 0, 200, 200) }
        WallClock {
            hourHand: hourHand
            minuteHand: minuteHand
        }
    }
}
