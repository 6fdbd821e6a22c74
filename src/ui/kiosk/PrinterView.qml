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

    Column {
        id: column
        x: 40 * view.u
        y: 30 * view.u
        width: parent.width - 80 * view.u
        KioskSettingRow {
            width: column.width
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
        KioskSettingRow {
            width: column.width
            label: "Receipt Size"
            divider: false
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
