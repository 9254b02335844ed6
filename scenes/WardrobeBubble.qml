import QtQuick

// The look of a chat bubble in one skin's colours; the chat makes its bubbles from it.
Rectangle {
    property color fill: "white"
    property color edge: "black"
    radius: 28
    color: fill
    border.color: edge
    border.width: 3
}
