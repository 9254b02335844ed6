import QtQuick
import Velmora.Ui

// One row of the settings form: its name on the left, its field on the right.
Item {
    id: root
    required property string name
    property alias field: field
    property alias placeholder: field.placeholder
    property alias password: field.password
    property alias fieldName: field.objectName

    width: 864
    height: 112

    Label {
        anchors.verticalCenter: parent.verticalCenter
        width: 196
        text: root.name
        elide: Text.ElideRight
    }
    VTextField {
        id: field
        x: 220
        width: root.width - 220
        Accessible.name: root.name
    }
}
