import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One unsent line: its texts, minus, quantity, plus and edit, the money
// with its promotion amounts, then the comment pen and delete.
Item {
    id: item
    objectName: "ViewOrderPageCartItem"
    property var line: ({})
    property int row: -1
    property TabletViewOrderController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property real wf: DesignScale.widthFactor
    implicitHeight: Math.max(info.implicitHeight, money.implicitHeight) + 60 * u

    component Round: Rectangle {
        id: round
        property int glyph
        signal tapped()
        width: 90 * item.u
        height: width
        radius: width / 2
        color: "white"
        border.width: Math.max(1, 3 * item.u)
        border.color: Theme.primary
        KelthText {
            anchors.centerIn: parent
            text: round.glyph === 0 ? "\u2212" : "+"
            color: Theme.primary
            font.bold: true
            font.pixelSize: 50 * DesignScale.fontFactor
        }
        TapArea { onClicked: round.tapped() }
    }

    ViewOrderPageItemInfo {
        id: info
        anchors.left: parent.left
        anchors.leftMargin: 60 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        width: 760 * item.wf
        line: item.line
    }

    Row {
        id: quantity
        anchors.left: info.right
        anchors.leftMargin: 30 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24 * item.u
        Round {
            objectName: "cartMinus"
            glyph: 0
            onTapped: item.controller.onReduce(item.row)
        }
        KelthText {
            objectName: "cartQuantity"
            anchors.verticalCenter: parent.verticalCenter
            width: 90 * item.u
            horizontalAlignment: Text.AlignHCenter
            text: item.line.quantity !== undefined ? String(item.line.quantity) : ""
            font.bold: true
            font.pixelSize: 40 * DesignScale.fontFactor
        }
        Round {
            objectName: "cartPlus"
            glyph: 1
            onTapped: item.controller.onAdd(item.row)
        }
        Rectangle {
            objectName: "cartEdit"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(180 * item.u, editLabel.implicitWidth + 40 * item.u)
            height: 90 * item.u
            radius: 12 * item.u
            color: Theme.primary
            opacity: item.line.editable ? 1 : 0.5
            KelthText {
                id: editLabel
                anchors.centerIn: parent
                text: I18n.tr("kiosk.viewOrder.edit")
                color: "white"
                font.pixelSize: 34 * DesignScale.fontFactor
            }
            TapArea { onClicked: item.controller.onEdit(item.row) }
        }
    }

    Column {
        id: money
        anchors.right: tools.left
        anchors.rightMargin: 30 * item.wf
        anchors.left: quantity.right
        anchors.leftMargin: 20 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        KelthText {
            objectName: "cartPrice"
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
                objectName: "cartPromotionAmount"
                width: parent.width
                horizontalAlignment: Text.AlignRight
                text: modelData
                color: "#D32F2F"
                font.pixelSize: 28 * DesignScale.fontFactor
            }
        }
    }

    Row {
        id: tools
        anchors.right: parent.right
        anchors.rightMargin: 50 * item.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 40 * item.u
        Image {
            objectName: "cartComment"
            anchors.verticalCenter: parent.verticalCenter
            source: "qrc:/assets/icons/view_order_page/pen.svg"
            width: 64 * item.u
            height: width
            sourceSize.width: 128
            sourceSize.height: 128
            TapArea { onClicked: item.controller.commentClick(item.row) }
        }
        KelthIcon {
            objectName: "cartDelete"
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF2BA  // close
            color: "#757575"
            font.pixelSize: 64 * DesignScale.fontFactor
            TapArea { onClicked: item.controller.onDelete(item.row) }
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
