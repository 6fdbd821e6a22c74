import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The QR code tile: its picture on a tile of the payment grid's look.
Item {
    id: tile
    objectName: "PaymentPageQrCode"
    property real u: DesignScale.widthFactor
    signal clicked()
    Rectangle {
        anchors.fill: parent
        anchors.margins: 10 * tile.u
        radius: 46 * tile.u
        color: "#F3F5F5"
        Image {
            anchors.fill: parent
            anchors.margins: 60 * tile.u
            source: "qrc:/assets/images/citconVenmo.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 400
        }
        MouseArea {
            anchors.fill: parent
            onClicked: tile.clicked()
        }
    }
}
