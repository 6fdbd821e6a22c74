import QtQuick
import Kelth.Controls

// "Order Sent" with the order's sequence number; it closes itself after a
// second, or at a tap beside it.
Rectangle {
    id: notice
    objectName: "OrderSentNotice"
    property var sequenceNumber
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 500
    implicitHeight: band.height + content.implicitHeight + 40
    radius: 8
    color: "white"
    clip: true

    Rectangle {
        id: band
        width: parent.width
        height: 90 * notice.ff
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: I18n.tr("orderSent")
            color: "white"
            font.pixelSize: 40 * notice.ff
            font.bold: true
        }
    }
    Column {
        id: content
        anchors.top: band.bottom
        anchors.topMargin: 20
        width: parent.width
        spacing: 10
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("orderNumSent")
            color: "#333333"
            font.pixelSize: 28 * notice.ff
        }
        KelthText {
            objectName: "sentSequenceNumber"
            anchors.horizontalCenter: parent.horizontalCenter
            text: notice.sequenceNumber === undefined || notice.sequenceNumber === null ? "" : String(notice.sequenceNumber)
            color: Theme.primary
            font.pixelSize: 90 * notice.ff
            font.bold: true
        }
    }
}
