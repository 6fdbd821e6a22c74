import QtQuick
import Kelth.Controls
import Kelth.Pos

// The top of the order column: order type, number and server, the table,
// customer and guests of a dine-in order, and the line-list headings.
Rectangle {
    id: header
    objectName: "OrderDetailHeader"
    required property OrderHeaderController controller
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: controller.headerHeight * ff
    color: Theme.primaryLight

    component Link: KelthText {
        signal tapped()
        font.pixelSize: 15 * header.ff
        font.underline: true
        color: "black"
        elide: Text.ElideRight
        TapArea { reach: 8; onClicked: parent.tapped() }
    }

    Item {
        id: firstRow
        x: 10 * header.ff
        width: parent.width - 20 * header.ff
        height: 30 * header.ff
        Link {
            objectName: "orderTypeLink"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.33)
            text: header.controller.typeText
            onTapped: header.controller.tapOrderType()
        }
        KelthText {
            objectName: "orderNumber"
            anchors.centerIn: parent
            text: header.controller.numberText
            font.pixelSize: 15 * header.ff
            font.bold: true
        }
        Link {
            objectName: "serverLink"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.33)
            horizontalAlignment: Text.AlignRight
            text: header.controller.serverText
            onTapped: header.controller.tapServer()
        }
    }
    Item {
        id: secondRow
        visible: header.controller.secondRow
        anchors.top: firstRow.bottom
        x: 10 * header.ff
        width: parent.width - 20 * header.ff
        height: visible ? 30 * header.ff : 0
        Link {
            objectName: "tableLink"
            visible: header.controller.dineIn
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, parent.width * 0.33)
            text: header.controller.tableText
            onTapped: header.controller.tapTable()
        }
        KelthText {
            objectName: "customerName"
            anchors.centerIn: parent
            width: parent.width * 0.34
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: header.controller.customerName
            font.pixelSize: 15 * header.ff
        }
        Link {
            objectName: "guestLink"
            visible: header.controller.dineIn
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: header.controller.guestText
            onTapped: header.controller.tapGuest()
        }
    }
    Rectangle {
        objectName: "columnHeadings"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 34 * header.ff
        color: "#FFDEDEDE"
        KelthText {
            width: parent.width * 0.15
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignHCenter
            text: header.controller.qtyHeading
            font.pixelSize: 14 * header.ff
            font.bold: true
        }
        KelthText {
            x: parent.width * 0.15
            width: parent.width * 0.65
            anchors.verticalCenter: parent.verticalCenter
            text: header.controller.itemHeading
            elide: Text.ElideRight
            font.pixelSize: 14 * header.ff
            font.bold: true
        }
        KelthText {
            anchors.right: parent.right
            anchors.rightMargin: 10 * header.ff
            width: parent.width * 0.2 - 10 * header.ff
            anchors.verticalCenter: parent.verticalCenter
            horizontalAlignment: Text.AlignRight
            text: header.controller.priceHeading
            font.pixelSize: 14 * header.ff
            font.bold: true
        }
    }
}
