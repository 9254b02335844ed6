import QtQuick
import Velmora.Host
import Velmora.Ui

// One part of the focus duration: a short field for two digits, its unit beside it.
Row {
    id: root
    required property string unit
    required property string name
    readonly property VTextField field: input
    spacing: 12

    VTextField {
        id: input
        objectName: root.name
        width: 180
        height: 140
        horizontalAlignment: TextInput.AlignHCenter
        placeholder: "0"
        input.inputMethodHints: Qt.ImhDigitsOnly
        Accessible.name: root.unit
    }
    Label {
        anchors.verticalCenter: input.verticalCenter
        text: root.unit
        font: Theme.titleFont
        color: Theme.inkSoft
    }
}
