import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The Printers tab: the receipt printer and the receipt paper size, each
// stored as soon as it is chosen.
Item {
    id: view
    objectName: "PrinterView"
    property PrinterViewController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)

    component SettingRow: Item {
        property alias label: caption.text
        default property alias control: slot.data
        width: column.width
        height: Math.max(90 * view.u, 60)
        KelthText {
            id: caption
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.4
            elide: Text.ElideRight
            color: "#212121"
            font.weight: Font.Bold
            font.pixelSize: Math.max(26 * view.u, 14)
        }
        Item {
            id: slot
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width * 0.55
            height: Math.max(60 * view.u, 44)
        }
    }

    Column {
        id: column
        x: 40 * view.u
        y: 30 * view.u
        width: parent.width - 80 * view.u
        SettingRow {
            label: "Receipt Printer"
            KioskDropdown {
                objectName: "receiptPrinter"
                anchors.fill: parent
                items: view.controller ? view.controller.printerLabels : []
                currentIndex: view.controller ? view.controller.printerIndex : -1
                hint: view.controller ? view.controller.selectedPrinter : ""
                onChosen: (index) => view.controller.choosePrinter(index)
            }
        }
        Rectangle { width: parent.width; height: 1; color: "#E0E0E0" }
        SettingRow {
            label: "Receipt Size"
            KioskDropdown {
                objectName: "receiptSize"
                anchors.fill: parent
                items: view.controller ? view.controller.sizeLabels : []
                currentIndex: view.controller ? view.controller.sizeIndex : -1
                onChosen: (index) => view.controller.chooseSize(index)
            }
        }
    }
}
