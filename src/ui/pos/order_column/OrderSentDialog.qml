import QtQuick
import Kelth.Controls
import Kelth.Pos

// The confirmation after hold and send: the key's text, "order number" and
// the number; it closes itself after a moment.
Rectangle {
    id: view
    objectName: "OrderSentDialog"
    required property SentDialogController controller
    signal done(var value)
    implicitWidth: 260
    implicitHeight: column.implicitHeight + 20
    radius: 4
    color: "white"
    clip: true
    Connections {
        target: view.controller
        function onCloseRequested(value) { view.done(value) }
    }
    Column {
        id: column
        width: parent.width
        spacing: 8
        Rectangle {
            width: parent.width
            height: 56
            radius: 4
            color: Theme.primary
            KelthText {
                anchors.fill: parent
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: view.controller.title
                color: "white"
                font.pixelSize: 25
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 12
            }
        }
        KelthText { anchors.horizontalCenter: parent.horizontalCenter; text: view.controller.caption; font.pixelSize: 16 }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.controller.orderNumber
            color: Theme.primary
            font.pixelSize: 50
            font.bold: true
        }
    }
}
