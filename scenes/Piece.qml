import QtQuick
import Velmora.Ui

// A drawing of the room at its rectangle of layout.json, drawn at the pixel size it covers
// in the window so that it stays crisp. It is decoded once that size is known, beside the
// frame's other pictures, and holds only the part its drawing covers. The start decodes the
// loading scene's backdrop at this same size before the scene exists (App::FirstPictures):
// the two sizes are kept alike, and a test holds them so.
TrimmedImage {
    id: root
    required property string file
    required property rect area
    x: area.x
    y: area.y
    width: area.width
    height: area.height
    source: file ? "qrc:/assets/art/" + file : ""
    sourceSize.width: Math.ceil(width * pixelScale)
    sourceSize.height: Math.ceil(height * pixelScale)
    readonly property real pixelScale: Math.min(Window.width / 1080, Window.height / 1920) * Screen.devicePixelRatio
}
