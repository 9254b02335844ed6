import QtQuick
import Velmora.Ui

// One of Brimmo's drawings over the whole 720 x 960 viewBox, shown by its opacity. It holds
// and draws only the part that its drawing covers, at the pixel size it covers in the window;
// a hidden one is decoded ahead, so that showing it costs no decoding.
TrimmedImage {
    id: root
    required property string file
    width: 720
    height: 960
    opacity: 0
    visible: opacity > 0
    decodeAhead: true
    source: "qrc:/assets/art/character/" + file + ".svg"
    sourceSize.width: Math.ceil(width * pixelScale)
    sourceSize.height: Math.ceil(height * pixelScale)
    readonly property real pixelScale: Math.min(Window.width / 1080, Window.height / 1920) * Screen.devicePixelRatio
}
