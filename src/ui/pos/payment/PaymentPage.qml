import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payment page in the page frame (back, orders overview, customer,
// language): a centred spinner until the payment state holds the order, then
// the order panel, the action column and the payment method side. Everything
// binds to the controller, which follows the payment state.
PosMainContent {
    id: page
    objectName: "PaymentPage"
    required property PaymentPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real textSize: DesignScale.readable(14)
    // The panel's text, readable over the theme's colour.
    readonly property color panelInk: ControlRules.inkOn(Theme.tertiary, "#222222")

    // The columns the action panel and the payment method view fill.
    property Component actionPanelSlot: PaymentActionPanel { controller: page.controller.actions }
    property Component methodViewSlot: PaymentMethodView { controller: page.controller.method }
    property Component splitStripSlot: PaymentSplitView { controller: page.controller.split }

    showBackButton: true
    showCustomerAction: true
    Component.onCompleted: controller.open()

    Rectangle {
        anchors.fill: parent
        color: "white"

        DualRingSpinner {
            objectName: "paymentSpinner"
            anchors.centerIn: parent
            visible: page.controller.loading
            running: visible
            color: Theme.primary
        }

        Row {
            objectName: "paymentBody"
            anchors.fill: parent
            visible: !page.controller.loading

            Rectangle {
                id: panel
                objectName: "paymentOrderPanel"
                width: 300 * page.wf
                height: parent.height
                color: Theme.tertiary

                Column {
                    id: header
                    objectName: "paymentOrderHeader"
                    x: 4 * page.wf
                    y: 4 * page.hf
                    width: parent.width - 8 * page.wf
                    spacing: 2 * page.hf
                    bottomPadding: 4 * page.hf
                    Item {
                        width: parent.width
                        height: headerRow.implicitHeight
                        // The type and the number keep their width; the name takes the rest.
                        Row {
                            id: headerRow
                            anchors.fill: parent
                            spacing: 4 * page.wf
                            KelthText {
                                id: typeText
                                objectName: "paymentOrderType"
                                width: Math.min(implicitWidth, headerRow.width * 0.4)
                                wrapMode: Text.Wrap
                                text: page.controller.orderTypeText
                                color: page.panelInk
                                font.pixelSize: page.textSize
                                font.weight: Font.DemiBold
                            }
                            KelthText {
                                objectName: "paymentCustomerName"
                                width: Math.max(0, headerRow.width - typeText.width - numberText.width - 2 * headerRow.spacing)
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                text: page.controller.customerName
                                color: page.panelInk
                                font.pixelSize: page.textSize
                                font.weight: Font.DemiBold
                            }
                            KelthText {
                                id: numberText
                                objectName: "paymentOrderNumber"
                                width: Math.min(implicitWidth, headerRow.width * 0.4)
                                horizontalAlignment: Text.AlignRight
                                elide: Text.ElideLeft
                                text: page.controller.orderNumberText
                                color: page.panelInk
                                font.pixelSize: page.textSize
                                font.weight: Font.DemiBold
                            }
                        }
                    }
                    Item {
                        objectName: "paymentTableLine"
                        visible: page.controller.hasTable
                        width: parent.width
                        height: visible ? tableText.implicitHeight : 0
                        KelthText {
                            id: tableText
                            objectName: "paymentTable"
                            width: parent.width / 2
                            elide: Text.ElideRight
                            text: page.controller.tableText
                            color: page.panelInk
                            font.pixelSize: page.textSize
                            font.weight: Font.DemiBold
                        }
                        KelthText {
                            objectName: "paymentGuests"
                            anchors.right: parent.right
                            width: parent.width / 2
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            text: page.controller.guestsText
                            color: page.panelInk
                            font.pixelSize: page.textSize
                            font.weight: Font.DemiBold
                        }
                    }
                }
                Rectangle {
                    id: titles
                    objectName: "paymentColumnTitles"
                    anchors.top: header.bottom
                    width: parent.width
                    height: titleRow.implicitHeight + 16 * page.hf
                    color: "#DEDEDE"
                    Item {
                        id: titleRow
                        x: 12 * page.wf
                        y: 8 * page.hf
                        width: parent.width - 24 * page.wf
                        implicitHeight: qtyTitle.implicitHeight
                        KelthText {
                            id: qtyTitle
                            width: Math.max(36 * page.wf, implicitWidth)
                            text: I18n.tr("orderHeader.qty")
                            color: Theme.primaryDark
                            font.pixelSize: DesignScale.readable(16)
                        }
                        KelthText {
                            x: qtyTitle.width + 4 * page.wf
                            width: parent.width - x - priceTitle.width
                            elide: Text.ElideRight
                            text: I18n.tr("orderHeader.item")
                            color: Theme.primaryDark
                            font.pixelSize: DesignScale.readable(16)
                        }
                        KelthText {
                            id: priceTitle
                            anchors.right: parent.right
                            width: Math.max(70 * page.wf, implicitWidth)
                            horizontalAlignment: Text.AlignRight
                            elide: Text.ElideRight
                            text: I18n.tr("orderHeader.price")
                            color: Theme.primaryDark
                            font.pixelSize: DesignScale.readable(16)
                        }
                    }
                }
                OrderDetailPreviewList {
                    objectName: "paymentOrderLines"
                    anchors.top: titles.bottom
                    anchors.bottom: totals.top
                    width: parent.width
                    rows: page.controller.lines
                    textColor: page.panelInk
                    inkColor: page.panelInk
                    redColor: ControlRules.redOn(Theme.tertiary)
                }
                Rectangle {
                    id: totals
                    objectName: "paymentTotals"
                    anchors.bottom: strip.top
                    width: parent.width
                    height: totalRows.height + 20 * page.hf
                    color: Theme.primaryLight
                    Rectangle { width: parent.width; height: 1; color: Theme.primary }
                    PaymentInfoBlock {
                        id: totalRows
                        x: 10 * page.wf
                        y: 10 * page.hf
                        width: parent.width - 20 * page.wf
                        rows: page.controller.totals
                    }
                }
                Loader {
                    id: strip
                    objectName: "paymentSplitStripSlot"
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: active && item ? item.implicitHeight : 0
                    active: page.controller.showSplitStrip
                    visible: active
                    sourceComponent: page.splitStripSlot
                }
            }
            Loader {
                objectName: "paymentActionPanelSlot"
                width: Math.max(70 * page.wf, 70)
                height: parent.height
                sourceComponent: page.actionPanelSlot
            }
            Loader {
                objectName: "paymentMethodViewSlot"
                width: parent.width - panel.width - Math.max(70 * page.wf, 70)
                height: parent.height
                sourceComponent: page.methodViewSlot
            }
        }
    }
}
