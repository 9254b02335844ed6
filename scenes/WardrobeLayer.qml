import QtQuick
import Velmora.Host

// One wardrobe drawing on Brimmo, over the character's whole 720 x 960 viewBox so that it
// stacks with the slot it is put in. The wardrobe switches it on and off.
SceneObject {
    id: root
    required property string file
    width: 720
    height: 960
    objectName: "wear_" + file
    active: false

    Layer {
        file: root.file
        opacity: 1
        decodeAhead: false // most are never worn
        source: "qrc:/assets/art/wardrobe/" + root.file + ".svg"
    }
}
