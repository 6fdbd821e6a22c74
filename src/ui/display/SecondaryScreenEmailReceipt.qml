import QtQuick
import QtQuick.Controls
import Kelth.Controls
import Kelth.Display

// The e-mail entry: one field, checked only when the form is validated.
Flickable {
    id: entry
    objectName: "SecondaryScreenEmailReceipt"
    required property SecondaryScreenReceiptController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    // The field's check ("" when the address is valid).
    function validate() { return entry.controller.checkEmail(field.text) }

    Column {
        id: column
        width: parent.width
        spacing: 18 * entry.u
        KelthIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            codePoint: 0xF34B
            color: entry.controller.primary
            font.pixelSize: 120 * entry.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: I18n.tr("kiosk.receiptEmail.willSend")
            color: "#4A4A4A"
            font.pixelSize: 48 * entry.ff
        }
        Rectangle {
            width: parent.width
            height: 90 * entry.u
            radius: 10 * entry.u
            color: "#F2F2F2"
            TextField {
                id: field
                objectName: "emailField"
                anchors.fill: parent
                anchors.leftMargin: 20 * entry.u
                anchors.rightMargin: 20 * entry.u
                background: null
                inputMethodHints: Qt.ImhEmailCharactersOnly
                placeholderText: I18n.tr("kiosk.receiptEmail.emailAddress")
                font.pixelSize: 48 * entry.ff
                color: "#4A4A4A"
                cursorDelegate: Rectangle { width: 2; color: entry.controller.primary; visible: field.cursorVisible }
                text: entry.controller.email
                onTextEdited: entry.controller.email = text
            }
        }
    }
}
