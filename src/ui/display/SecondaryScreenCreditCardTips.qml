import QtQuick
import Kelth.Controls
import Kelth.Display

// The tip step: the total with the tip, the presets, the custom box and "No Tip".
Flickable {
    id: tips
    objectName: "SecondaryScreenCreditCardTips"
    required property SecondaryScreenCreditCardController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    contentHeight: column.implicitHeight + 40 * u
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    Column {
        id: column
        y: 30 * tips.u
        width: parent.width
        spacing: 24 * tips.u
        KelthText {
            objectName: "cardTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.total", {args: tips.controller.totalText})
            color: "#4A4A4A"
            font.bold: true
            font.pixelSize: 40 * tips.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.tipSelection")
            color: "#4A4A4A"
            font.pixelSize: 28 * tips.ff
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24 * tips.u
            Repeater {
                model: tips.controller.tipTiles
                SecondaryScreenCreditCardTipSelection {
                    required property var modelData
                    required property int index
                    objectName: "tipTile_" + index
                    theme: tips.controller
                    tile: modelData
                    onChosen: tips.controller.chooseTip(index)
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24 * tips.u
            Rectangle {
                objectName: "customTip"
                width: 300 * tips.u
                height: 90 * tips.u
                radius: 10 * tips.u
                color: tips.controller.customTipOn ? tips.controller.primary : "#F2F2F2"
                KelthText {
                    objectName: "customTipText"
                    anchors.centerIn: parent
                    width: parent.width - 20 * tips.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: tips.controller.customText
                    color: tips.controller.customTipOn ? "white" : "#4A4A4A"
                    font.pixelSize: 30 * tips.ff
                    font.bold: true
                }
                MouseArea { anchors.fill: parent; onClicked: tips.controller.customTap() }
            }
            Button {
                objectName: "noTip"
                width: 300 * tips.u
                height: 90 * tips.u
                text: I18n.tr("kiosk.creditCard.noTip")
                fontSize: 30 * tips.ff
                backgroundColor: tips.controller.primary
                borderColor: tips.controller.primary
                onPressed: tips.controller.noTip()
            }
        }
    }
}
