import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The kiosk's payment-failed box: the title, the warning sign, the order
// number line where the caller gives one, the message and a row of buttons.
// "ok" answers true; another button calls `controller.buttonClick(id)`.
Rectangle {
    id: card
    objectName: "PaymentFailedDialog"
    // Off: no number line. On with an empty `numberLine`: a blank of its place.
    property bool showNumber: false
    property string numberLine: ""
    property string message: ""
    // [{id, label (a key), width (design units), primary, name (its objectName)}]; "ok" closes with true.
    property var buttons: [{ id: "ok", label: "ok", width: 250 }]
    property QtObject controller: null
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 716 * u
    implicitHeight: Math.max(550 * u, column.height + 60 * u)
    radius: 24 * u
    color: "white"

    MouseArea { anchors.fill: parent }
    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 56 * card.u
        spacing: 18 * card.u
        KelthText {
            objectName: "paymentFailedTitle"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.paymentFailed")
            font.pixelSize: 40 * card.u
            font.weight: Font.DemiBold
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 120 * card.u
            height: 120 * card.u
            source: "qrc:/assets/images/warning.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 240
        }
        KelthText {
            objectName: "paymentFailedNumber"
            visible: card.showNumber
            width: parent.width
            height: 62 * card.u * 1.3
            horizontalAlignment: Text.AlignHCenter
            text: card.numberLine
            color: Theme.primary
            font.pixelSize: 62 * card.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "paymentFailedMessage"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(660 * card.u, parent.width)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: card.message
            font.pixelSize: 30 * card.u
        }
        Row {
            id: row
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: card.buttons.length > 1 ? Math.max(0, column.width - 500 * card.u) / 3 : 0
            Repeater {
                model: card.buttons
                Button {
                    required property var modelData
                    objectName: modelData.name || ("paymentFailed_" + modelData.id)
                    width: (modelData.width || 250) * card.u
                    height: 80 * card.u
                    text: I18n.tr(modelData.label)
                    fontSize: 30 * card.u
                    bold: true
                    textColor: modelData.primary ? "white" : "black"
                    backgroundColor: modelData.primary ? Theme.primaryDark : "white"
                    borderColor: modelData.primary ? Theme.primaryDark : "#9E9E9E"
                    onPressed: {
                        if (modelData.id === "ok") card.done(true)
                        else if (card.controller) card.controller.buttonClick(modelData.id)
                    }
                }
            }
        }
    }
}
