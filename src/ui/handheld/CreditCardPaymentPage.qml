import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The guest's tip before a card sale: the amount and the tip, the
// suggestions, custom, skip and proceed.
Rectangle {
    id: page
    objectName: "creditCardPaymentPage"
    property HandheldCreditCardPaymentController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real tileHeight: Math.max(DesignScale.minTapTarget, 120 * hf)
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "tipPageBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            TapArea { reach: 30 * page.ff; onClicked: page.controller.back() }
        }
    }

    Column {
        anchors.top: bar.bottom
        anchors.topMargin: 40 * page.hf
        x: 40 * page.wf
        width: parent.width - 80 * page.wf
        spacing: 30 * page.hf

        KelthText {
            objectName: "tipPageAmount"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller ? page.controller.amountText : ""
            color: Theme.primaryDark
            font.bold: true
            font.pixelSize: 80 * page.ff
        }
        KelthText {
            objectName: "tipPageTip"
            anchors.horizontalCenter: parent.horizontalCenter
            text: page.controller ? page.controller.tipText : ""
            color: Theme.primary
            font.pixelSize: 36 * page.ff
        }
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: I18n.tr("handpos.card.addTipQuestion")
            font.pixelSize: 40 * page.ff
        }
        Row {
            id: tiles
            objectName: "tipTiles"
            width: parent.width
            height: page.tileHeight
            spacing: 16 * page.wf
            readonly property int count: page.controller ? page.controller.tiles.length : 0
            Repeater {
                model: page.controller ? page.controller.tiles : []
                Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "tipTile_" + index
                    width: (tiles.width - tiles.spacing * (tiles.count - 1)) / Math.max(1, tiles.count)
                    height: tiles.height
                    radius: 10
                    color: modelData.highlighted ? Theme.primary : "#EEEEEE"
                    Column {
                        anchors.centerIn: parent
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            visible: modelData.label !== ""
                            text: modelData.label
                            color: modelData.highlighted ? "white" : Theme.primary
                            font.bold: true
                            font.pixelSize: 34 * page.ff
                        }
                        KelthText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.amount
                            color: modelData.highlighted ? "white" : Theme.primary
                            font.pixelSize: 26 * page.ff
                        }
                    }
                    MouseArea { anchors.fill: parent; onClicked: page.controller.pickTile(index) }
                }
            }
        }
        Rectangle {
            objectName: "tipCustom"
            width: parent.width
            height: page.tileHeight
            radius: 10
            readonly property bool on: !!(page.controller && page.controller.customSelected)
            color: on ? Theme.primary : "#EEEEEE"
            KelthText {
                anchors.centerIn: parent
                text: page.controller ? page.controller.customText : ""
                color: parent.on ? "white" : Theme.primary
                font.bold: true
                font.pixelSize: 34 * page.ff
            }
            MouseArea { anchors.fill: parent; onClicked: page.controller.openCustom() }
        }
        Rectangle {
            objectName: "tipSkip"
            width: parent.width
            height: page.tileHeight
            radius: 10
            readonly property bool on: !!(page.controller && page.controller.skipHighlighted)
            color: on ? Theme.primary : "#EEEEEE"
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("kiosk.sugar.skip")
                color: parent.on ? "white" : Theme.primary
                font.bold: true
                font.pixelSize: 34 * page.ff
            }
            MouseArea { anchors.fill: parent; onClicked: page.controller.skip() }
        }
        Button {
            objectName: "tipProceed"
            visible: !!(page.controller && page.controller.proceedVisible)
            width: parent.width
            height: page.tileHeight
            text: I18n.tr("handpos.card.proceedToPayment")
            fontSize: 34 * page.ff
            bold: true
            backgroundColor: Theme.primaryDark
            noBorder: true
            onPressed: page.controller.proceed()
        }
    }
}
