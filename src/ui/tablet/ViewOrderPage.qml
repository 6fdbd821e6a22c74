import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/vieworder": the header with its segments, the unsent rows or the sent
// ones, and the bottom panel: the promotion code (once the branch takes
// codes), the totals and the working mode's action button.
Rectangle {
    id: page
    objectName: "ViewOrderPage"
    property TabletViewOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property bool cartSegment: !controller || controller.segment === "cart"
    color: "white"

    ViewOrderPageHeader {
        id: header
        width: parent.width
        controller: page.controller
    }

    ListView {
        id: cartRows
        objectName: "viewOrderCartList"
        visible: page.cartSegment
        anchors.top: header.bottom
        anchors.bottom: divider.top
        width: parent.width
        clip: true
        model: page.controller && page.cartSegment ? page.controller.cartLines : []
        delegate: ViewOrderPageCartItem {
            required property var modelData
            required property int index
            objectName: "cartRow_" + index
            width: cartRows.width
            line: modelData
            row: index
            controller: page.controller
        }
    }

    ListView {
        id: sentRows
        objectName: "viewOrderSentList"
        visible: !page.cartSegment
        anchors.top: header.bottom
        anchors.bottom: divider.top
        width: parent.width
        clip: true
        model: page.controller && !page.cartSegment ? page.controller.sentLines : []
        delegate: ViewOrderPageSentItem {
            required property var modelData
            required property int index
            objectName: "sentRow_" + index
            width: sentRows.width
            line: modelData
        }
    }

    Rectangle {
        id: divider
        anchors.bottom: panel.top
        width: parent.width
        height: Math.max(1, 2 * page.hf)
        color: "#E0E0E0"
    }

    Item {
        id: panel
        objectName: "viewOrderBottomPanel"
        anchors.bottom: parent.bottom
        width: parent.width
        height: Math.min(550 * page.hf, panelColumn.implicitHeight + 60 * page.hf)

        Item {
            anchors.left: parent.left
            anchors.leftMargin: 60 * page.wf
            anchors.top: parent.top
            anchors.topMargin: 30 * page.hf
            width: parent.width * 0.4
            height: 120 * page.hf
            ViewOrderPagePromoCodeInput {
                visible: !!page.controller && page.controller.promoAvailable
                controller: page.controller
            }
        }

        Column {
            id: panelColumn
            anchors.right: parent.right
            anchors.rightMargin: 60 * page.wf
            anchors.top: parent.top
            anchors.topMargin: 30 * page.hf
            width: parent.width * 0.45
            spacing: 24 * page.hf

            Column {
                objectName: "viewOrderTotals"
                width: parent.width
                spacing: 8 * page.hf
                Repeater {
                    model: page.controller ? page.controller.totals : []
                    Item {
                        required property var modelData
                        required property int index
                        objectName: "viewOrderTotal_" + index
                        width: parent.width
                        height: Math.max(label.implicitHeight, amount.implicitHeight)
                        KelthText {
                            id: label
                            anchors.right: parent.horizontalCenter
                            anchors.rightMargin: 20 * page.wf
                            width: parent.width / 2 - 20 * page.wf
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            text: modelData.key ? I18n.tr(modelData.key) : modelData.label
                            font.pixelSize: (modelData.total ? 44 : 34) * DesignScale.fontFactor
                            font.bold: modelData.total
                        }
                        KelthText {
                            id: amount
                            anchors.right: parent.right
                            width: parent.width / 2
                            horizontalAlignment: Text.AlignRight
                            text: modelData.value
                            font.pixelSize: (modelData.total ? 44 : 34) * DesignScale.fontFactor
                            font.bold: modelData.total
                        }
                    }
                }
            }

            Button {
                objectName: "viewOrderAction"
                visible: !!page.controller && page.controller.actionKey.length > 0
                anchors.right: parent.right
                width: Math.max(420 * page.wf, implicitWidth)
                height: 110 * page.hf
                text: page.controller ? I18n.tr(page.controller.actionKey) : ""
                fontSize: 40 * DesignScale.fontFactor
                bold: true
                onPressed: page.controller.actionClick()
            }
        }
    }
}
