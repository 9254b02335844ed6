import QtQuick
import Velmora.Ui

// The part `crop` of a drawing of `artSize` units, fitted and centred in this box. A tint
// multiplies it (a dark, faded tint makes the silhouette of a locked item).
Item {
    id: root
    required property url source
    required property rect crop
    property size artSize: Qt.size(720, 960)
    property color tint: "white"
    readonly property real fit: Math.min(width / crop.width, height / crop.height)
    clip: true

    SpriteImage {
        source: root.source
        color: root.tint
        width: root.artSize.width * root.fit
        height: root.artSize.height * root.fit
        x: (root.width - root.crop.width * root.fit) / 2 - root.crop.x * root.fit
        y: (root.height - root.crop.height * root.fit) / 2 - root.crop.y * root.fit
    }
}
