import QtQuick
import Kelth.Controls
import Kelth.Tablet

// Whether the line goes: cancel, or delete.
Rectangle {
    id: card
    objectName: "ViewOrderPageDeleteDialog"
    signal done(var value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    implicitWidth: 1000 * u
    implicitHeight: column.implicitHeight + 100 * u
    radius: 24 * u
    color: "white"

    Column {
        id: column
        anchors.centerIn: parent
        width: parent.width - 100 * card.u
        spacing: 50 * card.u
        KelthText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.viewOrder.deleteItem")
            color: "#757575"
            font.pixelSize: 40 * DesignScale.fontFactor
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 40 * card.u
            Button {
                objectName: "deleteCancel"
                width: 360 * card.u
                height: 110 * card.u
                text: I18n.tr("kiosk.viewOrder.cancelBtn")
                textColor: Theme.primary
                backgroundColor: "white"
                fontSize: 38 * DesignScale.fontFactor
                onPressed: card.done(false)
            }
            Button {
                objectName: "deleteConfirm"
                width: 360 * card.u
                height: 110 * card.u
                text: I18n.tr("kiosk.viewOrder.deleteBtn")
                backgroundColor: "#D32F2F"
                borderColor: "#D32F2F"
                fontSize: 38 * DesignScale.fontFactor
                bold: true
                onPressed: card.done(true)
            }
        }
    }
}
