import QtQuick

// One of Brimmo's drawings over the whole 720 x 960 viewBox, shown by its opacity. Its
// picture is loaded only while it shows, at the pixel size it covers in the window.
Image {
    id: root
    required property string file
    width: 720
    height: 960
    opacity: 0
    visible: opacity > 0
    source: visible ? "qrc:/assets/art/character/" + file + ".svg" : ""
    sourceSize.width: Math.ceil(width * pixelScale)
    sourceSize.height: Math.ceil(height * pixelScale)
    readonly property real pixelScale: Math.min(Window.width / 1080, Window.height / 1920) * Screen.devicePixelRatio
}
