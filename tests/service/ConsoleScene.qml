import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Service

// The standalone client and the text console, kept out of the shipped scenes.
SceneObject {
    id: root
    width: 1080
    height: 1920

    Config {
        id: config
        xingge: "你是Brimmo。"
        ainame: "Brimmo"
    }
    APIManager {
        id: api
        config: config
    }
    VTextField {
        id: input
        objectName: "userInput"
        x: 40
        y: 1700
        width: 1000
    }
    Label {
        id: display
        objectName: "chatDisplay"
        x: 40
        y: 80
        width: 1000
        wrapMode: Text.Wrap
    }
    UIController {
        objectName: "console"
        config: config
        apiManager: api
        userInput: input
        chatDisplay: display
    }
    DeepSeekAI {
        objectName: "client"
        userInputField: input
        chatOutputText: display
    }
}
