import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The cart's bottom panel: item count and totals, the promotion code panel
// when the branch takes codes, back and check-out, and the keyboard band
// while the code field has it open.
Rectangle {
    id: part
    objectName: "ViewOrderPageBottomPart"
    property ViewOrderPageController controller
    property real u: DesignScale.widthFactor
    property real screenHeight: 1920 * u
    readonly property bool promotion: part.controller ? part.controller.promotionAvailable : false
    readonly property bool keyboard: part.controller ? part.controller.keyboardOpen : false
    height: (promotion ? 550 : 400) * u + (keyboard ? band.height : 0)
    color: "#FAFAFA"

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 2
        color: "#E0E0E0"
    }
    Item {
        id: totals
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 30 * part.u
        height: rows.height
        KelthText {
            objectName: "cartItemCount"
            anchors.left: parent.left
            anchors.top: parent.top
            width: parent.width * 0.4
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.viewOrder.totalItem", {"count": part.controller ? part.controller.itemCount : 0})
            font.pixelSize: 32 * part.u
            font.weight: Font.Bold
        }
        Column {
            id: rows
            anchors.right: parent.right
            width: parent.width * 0.55
            spacing: 4 * part.u
            Repeater {
                model: part.controller ? part.controller.totals : []
                delegate: Item {
                    id: totalRow
                    required property var modelData
                    objectName: "cartTotalRow"
                    width: rows.width
                    height: value.implicitHeight
                    readonly property color ink: modelData.error ? Theme.error : "#222222"
                    KelthText {
                        objectName: "cartTotalLabel"
                        anchors.left: parent.left
                        anchors.right: value.left
                        anchors.rightMargin: 12 * part.u
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: totalRow.modelData.key.length > 0 ? I18n.tr(totalRow.modelData.key) : totalRow.modelData.label
                        color: totalRow.ink
                        font.pixelSize: (totalRow.modelData.total ? 36 : 28) * part.u
                        font.weight: totalRow.modelData.total ? Font.Bold : Font.Normal
                    }
                    KelthText {
                        id: value
                        objectName: "cartTotalValue"
                        anchors.right: parent.right
                        text: totalRow.modelData.value
                        color: totalRow.ink
                        font.pixelSize: (totalRow.modelData.total ? 36 : 28) * part.u
                        font.weight: totalRow.modelData.total ? Font.Bold : Font.Normal
                    }
                }
            }
        }
    }
    ViewOrderPagePromotionInput {
        id: promotionPanel
        anchors.top: totals.bottom
        anchors.topMargin: 16 * part.u
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 30 * part.u
        anchors.rightMargin: 30 * part.u
        visible: part.promotion
        u: part.u
        controller: part.controller
    }
    Row {
        id: buttons
        anchors.bottom: band.visible ? band.top : parent.bottom
        anchors.bottomMargin: 30 * part.u
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 40 * part.u
        Button {
            objectName: "cartBack"
            width: 440 * part.u
            height: 100 * part.u
            text: I18n.tr("kiosk.back")
            fontSize: 36 * part.u
            bold: true
            textColor: Theme.primary
            backgroundColor: "white"
            onPressed: if (part.controller) part.controller.backClick()
        }
        Button {
            objectName: "cartCheckOut"
            width: 440 * part.u
            height: 100 * part.u
            text: I18n.tr("kiosk.viewOrder.checkOut")
            fontSize: 36 * part.u
            bold: true
            enabled: part.controller ? part.controller.canCheckOut && !part.controller.guard.busy : false
            onPressed: if (part.controller) part.controller.checkOutClick()
        }
    }
    Rectangle {
        id: band
        objectName: "cartKeyboard"
        anchors.bottom: parent.bottom
        width: parent.width
        height: part.screenHeight / 5
        color: "#ECEFF1"
        visible: part.keyboard
        VirtualKeyboard {
            anchors.centerIn: parent
            width: parent.width
            height: parent.height * 0.8
            textColor: Theme.textSelection
            fontSize: 30 * DesignScale.fontFactor
            controller.target: promotionPanel.field
        }
    }
}
