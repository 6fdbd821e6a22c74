import QtQuick
import Kelth.Controls
import Kelth.Display

// The tip step: the amount due with the tip, the suggestions, the custom
// field, "No Tip", and Cancel and Pay; it only reports the guest's choices.
Item {
    id: content
    objectName: "CustomerFacingDisplayTipSelectionContent"
    property CustomerFacingDisplaySecondaryController flow: null
    property color primary: Theme.primary
    readonly property real u: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real tapHeight: Math.max(DesignScale.minTapTarget, 100 * u)

    Column {
        id: column
        anchors.top: parent.top
        anchors.topMargin: 40 * content.u
        width: parent.width
        spacing: 28 * content.u
        KelthText {
            objectName: "tipTotal"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("kiosk.creditCard.total", {args: content.flow ? content.flow.totalText : ""})
            color: "black"
            font.bold: true
            font.pixelSize: 48 * content.ff
        }
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: I18n.tr("customerDisplay.tipsSelection")
            color: "#4A4A4A"
            font.pixelSize: 32 * content.ff
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30 * content.u
            Repeater {
                model: content.flow ? content.flow.tipTiles : []
                CFDTipSuggestionButton {
                    required property var modelData
                    required property int index
                    objectName: "tipSuggestion_" + index
                    amountText: modelData.amount
                    percentText: modelData.percent
                    selected: modelData.selected
                    primary: content.primary
                    onTapped: content.flow.chooseTip(index)
                }
            }
        }
        Rectangle {
            objectName: "customTip"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 980 * content.u
            height: content.tapHeight
            radius: 12 * content.u
            color: "#F2F2F2"
            KelthText {
                objectName: "customTipText"
                anchors.centerIn: parent
                width: parent.width - 24 * content.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: !content.flow ? "" : content.flow.customShowsTip ? content.flow.customText : I18n.tr("custom")
                color: "black"
                font.pixelSize: 32 * content.ff
            }
            MouseArea { anchors.fill: parent; onClicked: content.flow.customTap() }
        }
        Button {
            objectName: "noTip"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 980 * content.u
            height: content.tapHeight
            text: I18n.tr("kiosk.creditCard.noTip")
            fontSize: 32 * content.ff
            backgroundColor: content.primary
            borderColor: content.primary
            onPressed: content.flow.noTip()
        }
    }
    Button {
        objectName: "tipCancel"
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.margins: 40 * content.u
        width: 360 * content.u
        height: content.tapHeight
        text: I18n.tr("kiosk.creditCard.cancel")
        fontSize: 32 * content.ff
        textColor: content.primary
        backgroundColor: "white"
        borderColor: content.primary
        onPressed: content.flow.cancel()
    }
    Button {
        objectName: "tipPay"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 40 * content.u
        width: 360 * content.u
        height: content.tapHeight
        text: I18n.tr("kiosk.creditCard.pay")
        fontSize: 32 * content.ff
        backgroundColor: content.primary
        borderColor: content.primary
        onPressed: content.flow.pay()
    }
}
