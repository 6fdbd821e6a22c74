import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/textOrEmail": the phone number (channel "text") or the e-mail address
// for the receipt link, typed only on the panel below: the page's number
// pad or the on-screen keyboard.
Rectangle {
    id: page
    objectName: "TextOrEmailPage"
    property TextOrEmailPageController controller
    property string channel
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool textView: controller ? controller.textView : channel === "text"
    readonly property string field: controller ? (textView ? controller.phone : controller.email.text) : ""
    readonly property string error: controller ? controller.error : ""
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    Column {
        objectName: page.textView ? "textView" : "emailView"
        anchors.top: top.bottom
        anchors.bottom: panel.top
        width: parent.width
        spacing: 26 * page.u
        Item { width: 1; height: 20 * page.u }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("thankYou")
            color: Theme.primary
            font.pixelSize: 80 * page.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "textEmailTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 80 * page.u, 960 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr(page.textView ? "kiosk.textEmail.textTitle" : "kiosk.textEmail.emailtitle")
            color: Theme.textSelection
            font.pixelSize: 40 * page.u
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200 * page.u
            height: 200 * page.u
            source: page.textView ? "qrc:/assets/images/sms.png" : "qrc:/assets/images/email.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 214
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(800 * page.u, parent.width - 40 * page.u)
            height: card.height + 40 * page.u
            radius: 16 * page.u
            color: "white"
            border.width: Math.max(1, 2 * page.u)
            border.color: "#CFD8DC"
            Column {
                id: card
                anchors.centerIn: parent
                width: parent.width - 48 * page.u
                spacing: 8 * page.u
                KelthText {
                    width: parent.width
                    text: I18n.tr(page.textView ? "kiosk.textEmail.yourNumber" : "kiosk.textEmail.yourEmail")
                    color: "#757575"
                    font.pixelSize: Math.max(28 * page.u, 14)
                }
                Item {
                    width: parent.width
                    height: 64 * page.u
                    KelthText {
                        objectName: "textEmailField"
                        anchors.fill: parent
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: page.field
                        color: Theme.textSelection
                        font.pixelSize: 44 * page.u
                        font.weight: Font.DemiBold
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: Math.max(1, 2 * page.u)
                        color: page.error.length > 0 ? Theme.error : Theme.primary
                    }
                }
                KelthText {
                    objectName: "textEmailError"
                    visible: page.error.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: page.error.length > 0 ? I18n.tr(page.error) : ""
                    color: Theme.error
                    font.pixelSize: Math.max(26 * page.u, 14)
                }
                KelthText {
                    objectName: "textEmailOutcome"
                    readonly property string key: page.controller ? page.controller.outcome : ""
                    visible: key.length > 0
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: key.length > 0 ? I18n.tr(key) : ""
                    color: key === "kiosk.textEmail.notSent" ? Theme.error : Theme.primary
                    font.pixelSize: Math.max(26 * page.u, 14)
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60 * page.u
            Button {
                objectName: "textEmailBack"
                width: 284 * page.u
                height: 80 * page.u
                text: I18n.tr("back")
                fontSize: 34 * page.u
                textColor: "black"
                backgroundColor: "white"
                borderColor: "black"
                onPressed: if (page.controller) page.controller.backClick()
            }
            Button {
                objectName: "textEmailConfirm"
                width: 284 * page.u
                height: 80 * page.u
                text: I18n.tr("confirm")
                fontSize: 34 * page.u
                bold: true
                backgroundColor: Theme.primaryDark
                borderColor: Theme.primaryDark
                enabled: !(page.controller && page.controller.sending)
                onPressed: if (page.controller) page.controller.confirmClick(page.textView ? "text" : "email")
            }
        }
    }
    Rectangle {
        id: panel
        objectName: "textEmailPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 400 * DesignScale.heightFactor
        color: "#ECEFF1"
        NumberKeyPad {
            objectName: "textEmailPad"
            visible: page.textView
            anchors.fill: parent
            onKeyPress: (key) => { if (page.controller) page.controller.numberKey(key) }
        }
        VirtualKeyboard {
            objectName: "textEmailKeyboard"
            visible: !page.textView
            anchors.centerIn: parent
            width: parent.width
            height: 330 * DesignScale.heightFactor
            textColor: Theme.textSelection
            fontSize: 30 * DesignScale.fontFactor
            controller.target: page.controller ? page.controller.email : null
        }
    }
}
