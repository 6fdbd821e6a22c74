import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One line already sent, read-only: its texts, its quantity and its money
// ("$1234.50") with the promotion amounts.
Item {
    id: item
    objectName: "ViewOrderPageSentItem"
    property var line: ({})
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real wf: DesignScale.widthFactor
    implicitHeight: Math.max(info.implicitHeight, money.implicitHeight) + 60 * u

    ViewOrderPageItemInfo {
        id: info
        anchors.left: parent.left
        anchors.leftMargin: 60 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        width: 1000 * item.wf
        line: item.line
    }

    KelthText {
        id: quantity
        objectName: "sentQuantity"
        anchors.left: info.right
        anchors.leftMargin: 60 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        width: 160 * item.wf
        horizontalAlignment: Text.AlignHCenter
        text: item.line.quantity !== undefined ? String(item.line.quantity) : ""
        font.bold: true
        font.pixelSize: 40 * DesignScale.fontFactor
    }

    Column {
        id: money
        anchors.left: quantity.right
        anchors.leftMargin: 30 * item.wf
        anchors.right: parent.right
        anchors.rightMargin: 60 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        KelthText {
            objectName: "sentPrice"
            width: parent.width
            horizontalAlignment: Text.AlignRight
            text: item.line.price || ""
            font.bold: true
            font.pixelSize: 36 * DesignScale.fontFactor
        }
        Repeater {
            model: item.line.promotionAmounts || []
            KelthText {
                required property string modelData
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: modelData
                color: "#D32F2F"
                font.pixelSize: 28 * DesignScale.fontFactor
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        x: 60 * item.wf
        width: parent.width - 2 * x
        height: 1
        color: "#EEEEEE"
    }
}
