import QtQuick
import Velmora.Ui

// One row of the settings form with a multi-line field: its name on the left, level with the
// field's first line, and the field on the right.
Item {
    id: root
    required property string name
    property alias field: field
    property alias placeholder: field.placeholder
    property alias fieldName: field.objectName
    property real fieldHeight: 240

    width: 864
    height: root.fieldHeight

    Label {
        y: 28
        width: 196
        text: root.name
        elide: Text.ElideRight
    }
    VTextArea {
        id: field
        x: 220
        width: root.width - 220
        height: root.fieldHeight
        Accessible.name: root.name
    }
}
