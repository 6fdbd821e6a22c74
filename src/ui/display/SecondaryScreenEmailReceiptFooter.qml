import QtQuick
import Kelth.Controls
import Kelth.Display

// The phone entry's footer: cancel on the left, clear and done on the right.
Item {
    id: footer
    objectName: "SecondaryScreenEmailReceiptFooter"
    required property SecondaryScreenReceiptController controller
    readonly property real u: DesignScale.widthFactor
    height: 130 * u

    Button {
        objectName: "receiptCancel"
        anchors.left: parent.left
        anchors.leftMargin: 100 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        width: 200 * footer.u
        height: 70 * footer.u
        text: I18n.tr("kiosk.receiptText.cancel")
        fontSize: 36 * DesignScale.fontFactor
        textColor: footer.controller.primary
        backgroundColor: "white"
        borderColor: footer.controller.primary
        borderRadius: 10 * footer.u
        onPressed: footer.controller.cancel()
    }
    Row {
        anchors.right: parent.right
        anchors.rightMargin: 100 * footer.u
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24 * footer.u
        Button {
            objectName: "receiptClear"
            width: 200 * footer.u
            height: 70 * footer.u
            text: I18n.tr("kiosk.receiptText.clear")
            fontSize: 36 * DesignScale.fontFactor
            backgroundColor: "#9E9E9E"
            borderColor: "#9E9E9E"
            borderRadius: 10 * footer.u
            onPressed: footer.controller.clearPhone()
        }
        Button {
            objectName: "receiptDone"
            width: 200 * footer.u
            height: 70 * footer.u
            text: I18n.tr("kiosk.receiptText.done")
            fontSize: 36 * DesignScale.fontFactor
            backgroundColor: footer.controller.primary
            borderColor: footer.controller.primary
            borderRadius: 10 * footer.u
            onPressed: footer.controller.doneTap()
        }
    }
}
