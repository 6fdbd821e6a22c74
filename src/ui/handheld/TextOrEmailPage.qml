import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The receipt by text message (the phone field over its own keypad) or by
// e-mail (the system keyboard), the whole screen.
Rectangle {
    id: page
    objectName: "textOrEmailPage"
    signal done(var value)
    property HandheldTextOrEmailController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool phone: !!(controller && controller.receiptChannel === "text")
    readonly property real key: Math.max(DesignScale.minTapTarget, 110 * hf)
    implicitWidth: 720 * wf
    implicitHeight: parent && parent.parent ? parent.parent.height : 1280 * hf
    color: "white"

    Column {
        id: form
        y: 60 * page.hf
        x: 40 * page.wf
        width: parent.width - 80 * page.wf
        spacing: 30 * page.hf
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.phone ? "Please enter phone number" : "Please enter your email"
            font.bold: true
            font.pixelSize: 38 * page.ff
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200 * Math.min(page.wf, page.hf)
            height: width
            sourceSize.width: width
            fillMode: Image.PreserveAspectFit
            source: page.phone ? "qrc:/assets/images/sms.png" : "qrc:/assets/images/email.png"
        }
        Rectangle {
            width: parent.width
            height: Math.max(DesignScale.minTapTarget, 100 * page.hf)
            radius: 12
            color: "white"
            border.color: "#E0E0E0"
            InputTextField {
                id: field
                objectName: page.phone ? "receiptPhone" : "receiptEmail"
                anchors.fill: parent
                anchors.margins: 8
                border.width: 0
                fontSize: 32 * page.ff
                hintText: page.phone ? "Your Number *" : "Your Email *"
                readOnly: page.phone
                autofocus: !page.phone
                inputMethodHints: page.phone ? Qt.ImhNone : Qt.ImhEmailCharactersOnly
                text: page.controller ? (page.phone ? page.controller.phone : page.controller.email) : ""
                onChanged: (t) => { if (!page.phone && page.controller) page.controller.email = t }
            }
        }
        KelthText {
            objectName: "receiptContactError"
            width: parent.width
            visible: text !== ""
            wrapMode: Text.WordWrap
            text: page.controller ? page.controller.error : ""
            color: Theme.error
            font.pixelSize: 26 * page.ff
        }
        Row {
            width: parent.width
            spacing: 30 * page.wf
            Button {
                objectName: "receiptContactBack"
                width: (parent.width - parent.spacing) / 2
                height: Math.max(DesignScale.minTapTarget, 90 * page.hf)
                text: I18n.tr("back")
                textColor: "black"
                fontSize: 30 * page.ff
                backgroundColor: "white"
                borderColor: "black"
                onPressed: page.controller.backClick()
            }
            Button {
                objectName: "receiptContactConfirm"
                width: (parent.width - parent.spacing) / 2
                height: Math.max(DesignScale.minTapTarget, 90 * page.hf)
                text: I18n.tr("confirm")
                fontSize: 30 * page.ff
                backgroundColor: Theme.primaryDark
                noBorder: true
                onPressed: page.controller.confirmClick()
            }
        }
    }

    Rectangle {
        objectName: "receiptPhoneKeypad"
        visible: page.phone
        anchors.bottom: parent.bottom
        width: parent.width
        height: keypad.height + 40 * page.hf
        color: "#ECEFF1"
        Grid {
            id: keypad
            anchors.centerIn: parent
            columns: 3
            readonly property real cell: (page.width - 80 * page.wf) / 3
            Repeater {
                model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "backspace"]
                Item {
                    required property string modelData
                    objectName: "phoneKey_" + (modelData === "" ? "blank" : modelData)
                    width: keypad.cell
                    height: page.key
                    KelthText {
                        anchors.centerIn: parent
                        visible: modelData !== "backspace"
                        text: modelData
                        font.pixelSize: 44 * page.ff
                    }
                    KeySymbol {
                        anchors.centerIn: parent
                        visible: modelData === "backspace"
                        kind: "backspace"
                        size: 36 * page.ff
                        color: "black"
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: modelData !== ""
                        onClicked: modelData === "backspace" ? page.controller.backSpaceClick()
                                                             : page.controller.numberClick(modelData)
                    }
                }
            }
        }
    }
}
