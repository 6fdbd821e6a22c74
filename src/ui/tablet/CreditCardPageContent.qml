import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The total with the tip, the tip tiles, the custom amount and "No Tip".
Item {
    id: content
    property TabletCreditCardController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real ff: DesignScale.fontFactor

    Column {
        anchors.top: parent.top
        anchors.topMargin: 70 * content.u
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 80 * content.u, 1700 * content.u)
        spacing: 50 * content.u

        KelthText {
            objectName: "creditCardTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: content.controller ? content.controller.totalText : ""
            color: "#222222"
            font.pixelSize: 60 * content.ff
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "creditCardTipCaption"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.creditCard.tipSelection")
            color: Theme.primary
            font.pixelSize: 44 * content.ff
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 48 * content.u
            Repeater {
                model: content.controller ? content.controller.tileCount : 0
                CreditCardPageContentTipSelection {
                    required property int index
                    readonly property var view: content.controller ? content.controller.tiles[index] : null
                    objectName: "tipTile_" + index
                    percent: view ? view.percent : ""
                    amount: view ? view.amount : ""
                    highlighted: view ? view.highlighted : false
                    onTapped: content.controller.selectTile(index)
                }
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16 * content.u
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: "$"
                color: "#4A4A4A"
                font.pixelSize: 48 * content.ff
            }
            InputTextField {
                id: field
                objectName: "creditCardCustom"
                width: 600 * content.u
                height: Math.max(120 * content.u, DesignScale.minTapTarget)
                fontSize: 48 * content.ff
                contentPadding: 24 * content.u
                textAlign: TextInput.AlignHCenter
                hintText: I18n.tr("custom")
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                onChanged: (typed) => content.controller.customChanged(typed)
                Connections {
                    target: content.controller
                    // A tile or "No Tip" empties the field.
                    function onChanged() {
                        if (field.text !== content.controller.customText) field.text = content.controller.customText
                    }
                }
            }
        }
        KelthText {
            objectName: "creditCardNoTip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("kiosk.creditCard.noTip")
            color: Theme.primary
            font.pixelSize: 44 * content.ff
            font.underline: true
            TapArea { onClicked: content.controller.noTip() }
        }
    }
}
