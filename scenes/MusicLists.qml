pragma Singleton
import QtQuick

// The three music lists, written out once for the loading scene's preloader and the main
// scene's player. The order of the white noise is kept for good: an unlock rule reads the
// two indices (海浪 is white noise 1's index 1, 时钟 white noise 2's index 2).
QtObject {
    readonly property list<url> songs: [
        "qrc:/assets/audio/music/晨光便签 - Velmora.ogg",
        "qrc:/assets/audio/music/午后茶歇 - Velmora.ogg",
        "qrc:/assets/audio/music/不存在的骑士 - Velmora.ogg",
        "qrc:/assets/audio/music/窗边的云 - Velmora.ogg"
    ]
    readonly property list<url> whiteNoise1: [
        "qrc:/assets/audio/white1/雨声.ogg",
        "qrc:/assets/audio/white1/海浪.ogg",
        "qrc:/assets/audio/white1/微风.ogg"
    ]
    readonly property list<url> whiteNoise2: [
        "qrc:/assets/audio/white2/键盘.ogg",
        "qrc:/assets/audio/white2/空调.ogg",
        "qrc:/assets/audio/white2/时钟.ogg"
    ]
}
