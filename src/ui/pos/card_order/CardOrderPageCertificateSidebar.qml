import QtQuick
import Kelth.Controls
import Kelth.Pos

// The card order: column headers, the lines, the totals and tenders, and
// the pay button.
Rectangle {
    id: sidebar
    objectName: "CardOrderPageCertificateSidebar"
    property CardOrderPageCertificateController controller
    readonly property real hf: DesignScale.heightFactor
    color: "white"
    border.width: 1
    border.color: "#DEDEDE"

    Rectangle {
        id: header
        width: parent.width
        height: Math.max(48 * sidebar.hf, 44)
        color: Theme.primaryLight
        Row {
            anchors.fill: parent
            anchors.leftMargin: 8
            anchors.rightMargin: 12
            spacing: 8
            Repeater {
                model: [
                    { key: "cardOrderPage.qty", share: 0.22, align: Text.AlignHCenter },
                    { key: "cardOrderPage.number", share: 0.46, align: Text.AlignLeft },
                    { key: "cardOrderPage.price", share: 0.32, align: Text.AlignRight }
                ]
                KelthText {
                    required property var modelData
                    required property int index
                    width: parent.width * modelData.share - (index === 2 ? 16 : 0)
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: modelData.align
                    elide: Text.ElideRight
                    text: I18n.tr(modelData.key)
                    color: "black"
                    font.pixelSize: DesignScale.readable(16)
                    font.weight: Font.DemiBold
                }
            }
        }
    }
    ListView {
        id: list
        objectName: "certificateLines"
        anchors.top: header.bottom
        anchors.bottom: totals.top
        width: parent.width
        clip: true
        model: sidebar.controller ? sidebar.controller.lines : []
        delegate: CardOrderPageCertificateSidebarDetail {
            required property var modelData
            width: list.width
            line: modelData
            selected: modelData.selected
            onSelect: (id) => sidebar.controller.tapLine(id)
            onQuantity: (id) => sidebar.controller.tapQuantity(id)
        }
    }
    Column {
        id: totals
        anchors.bottom: pay.top
        anchors.bottomMargin: 12
        x: 16
        width: parent.width - 32
        spacing: 6
        Rectangle { width: parent.width; height: 1; color: "#BDBDBD" }
        Repeater {
            model: sidebar.controller ? sidebar.controller.totals : []
            Item {
                required property var modelData
                objectName: "certificateTotal_" + modelData.kind
                width: totals.width
                height: label.implicitHeight + 4
                readonly property bool big: modelData.kind === "total"
                KelthText {
                    id: label
                    width: parent.width * 0.55
                    elide: Text.ElideRight
                    text: modelData.label
                    color: parent.big ? Theme.primaryDark : "black"
                    font.pixelSize: DesignScale.readable(parent.big ? 24 : 18)
                    font.weight: parent.big ? Font.Bold : Font.Normal
                }
                KelthText {
                    anchors.right: parent.right
                    width: parent.width * 0.45
                    horizontalAlignment: Text.AlignRight
                    text: modelData.amount
                    color: parent.big ? Theme.primaryDark : "black"
                    font.pixelSize: DesignScale.readable(parent.big ? 24 : 18)
                    font.weight: parent.big ? Font.Bold : Font.Normal
                }
            }
        }
    }
    Button {
        id: pay
        objectName: "certificatePay"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 32
        height: Math.max(72 * sidebar.hf, 60)
        text: I18n.tr("cardOrderPage.pay")
        fontSize: DesignScale.readable(24)
        onPressed: sidebar.controller.tapPay()
    }
}
