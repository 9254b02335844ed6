import QtQuick
import Velmora.Host
import Velmora.Ui
import Velmora.Login

// The login overlay over the whole main screen: the staff badge on a paper card over the
// dimmed room, the account's name, a neutral line while the platform checks the account,
// the platform's message when it holds the user back, and the login button. It lets the
// user in (fades out) once the compliance check has passed.
SceneObject {
    id: root
    objectName: "logPanel"
    anchors.fill: parent

    GroupAlpha {}
    ModalPanel {}

    Rectangle {
        anchors.fill: parent
        color: Theme.dim
        MouseArea { anchors.fill: parent }
    }
    SpriteImage {
        x: 120
        y: 420
        width: 840
        height: 1080
        source: "qrc:/assets/art/ui/card.svg"
        preserveAspect: false
    }
    SpriteImage {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 470
        width: 300
        height: 360
        source: "qrc:/assets/art/login/badge.svg"
    }
    Label {
        anchors.horizontalCenter: parent.horizontalCenter
        y: 850
        text: "欢迎来到 Velmora"
        font: Theme.titleFont
    }
    Rectangle {
        x: 210
        y: 950
        width: 660
        height: 112
        // A little under half the height: a radius of exactly half leaves a seam at the
        // pill's ends when the page is scaled down.
        radius: 54
        color: Theme.oat
        border.color: Theme.outline
        border.width: 3
        Label {
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            text: "账号"
            font: Theme.smallFont
            color: Theme.inkSoft
        }
        Label {
            id: userName
            objectName: "UserNameText"
            x: 130
            width: parent.width - 170
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            font: Theme.bodyFont
        }
        Label {
            x: 130
            anchors.verticalCenter: parent.verticalCenter
            // Said only once the platform knows of no account: a device signed in without a
            // stored name shows an empty field while it is checked and let in.
            visible: userName.text.length === 0 && !login.checking && !login.signedIn
            text: "尚未登录"
            font: Theme.bodyFont
            color: Theme.inkSoft
        }
    }
    Label {
        id: waiting
        objectName: "waitingText"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1090
        font: Theme.smallFont
        color: Theme.inkSoft
    }
    Label {
        id: message
        objectName: "Text_Msg"
        x: 170
        y: 1150
        width: 740
        height: 150
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.Wrap
        maximumLineCount: 3
        elide: Text.ElideRight
        font: Theme.smallFont
        color: Theme.inkDeep
    }
    VButton {
        id: loginButton
        objectName: "loginButton"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 1330
        width: 400
        text: "登录"
        fill: Theme.coral
        ink: Theme.inkDeep
        onClicked: login.ClickLogin()
    }

    PlatformLogin {
        id: login
        userNameText: userName
        textMsg: message
        logPanel: root
        waitingText: waiting
        loginButton: loginButton
    }
}
