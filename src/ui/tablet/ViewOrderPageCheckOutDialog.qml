import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The check-out band in the primary colour, the text (pay at the counter,
// or a waiter is coming) and one "OK".
Rectangle {
    id: card
    objectName: "ViewOrderPageCheckOutDialog"
    signal done(var value)
    property string textKey
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 1000 * u
    implicitHeight: band.height + column.implicitHeight + 100 * u
    radius: 24 * u
    color: "white"
    clip: true

    Rectangle {
        id: band
        width: parent.width
        height: 130 * card.u
        color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            width: parent.width - 40 * card.u
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: I18n.tr("kiosk.viewOrder.checkOut")
            color: "white"
            font.bold: true
            font.pixelSize: 44 * DesignScale.fontFactor
        }
    }
    Column {
        id: column
        anchors.top: band.bottom
        anchors.topMargin: 50 * card.u
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 100 * card.u
        spacing: 50 * card.u
        KelthText {
            objectName: "checkOutText"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr(card.textKey)
            font.pixelSize: 40 * DesignScale.fontFactor
        }
        Button {
            objectName: "checkOutOk"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 360 * card.u
            height: 110 * card.u
            text: "OK"
            fontSize: 40 * DesignScale.fontFactor
            bold: true
            onPressed: card.done(true)
        }
    }
}
