import QtQuick
import Kelth.Controls
import Kelth.Display

// The phone entry: the number is typed on the display's number popup.
Flickable {
    id: entry
    objectName: "SecondaryScreenTextReceipt"
    required property SecondaryScreenReceiptController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    contentHeight: column.implicitHeight
    clip: true
    boundsBehavior: Flickable.StopAtBounds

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
            text: I18n.tr("kiosk.receiptText.willSend")
            color: "#4A4A4A"
            font.pixelSize: 30 * entry.ff
        }
        Rectangle {
            objectName: "phoneBox"
            width: parent.width
            height: 80 * entry.u
            radius: 10 * entry.u
            color: "#F2F2F2"
            KelthText {
                objectName: "phoneBoxText"
                anchors.centerIn: parent
                width: parent.width - 30 * entry.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: entry.controller.phoneDisplay
                color: "#4A4A4A"
                font.pixelSize: 35 * entry.ff
            }
            MouseArea { anchors.fill: parent; onClicked: entry.controller.phoneTap() }
        }
        KelthText {
            objectName: "phoneMessage"
            visible: entry.controller.phoneMessageKey.length > 0
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: visible ? I18n.tr(entry.controller.phoneMessageKey) : ""
            color: "#E95852"
            font.pixelSize: 35 * entry.ff
        }
    }
}
