import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The Payment tab: card payment, the card terminal and the signature request.
Item {
    id: view
    objectName: "PaymentView"
    property PaymentViewController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)

    component TextBox: Rectangle {
        id: box
        property string value
        signal edited(string text)
        anchors.fill: parent
        radius: 6
        border.width: 1
        border.color: Theme.primary
        TextInput {
            id: input
            anchors.fill: parent
            anchors.margins: 8
            verticalAlignment: TextInput.AlignVCenter
            horizontalAlignment: TextInput.AlignHCenter
            font.pixelSize: Math.max(24 * view.u, 14)
            color: Theme.textSelection
            clip: true
            onTextEdited: box.edited(text)
            Binding on text { value: box.value }
        }
    }

    Column {
        id: column
        x: 40 * view.u
        y: 30 * view.u
        width: parent.width - 80 * view.u
        KioskSettingRow {
            width: column.width
            controlWidth: switchWidth
            label: "Accept Credit Card Payment"
            KioskSwitch {
                objectName: "acceptCardSwitch"
                on: view.controller ? view.controller.acceptCard : true
                locked: view.controller ? view.controller.acceptCardLocked : true
                onToggled: view.controller.toggleAcceptCard()
            }
        }
        KioskSettingRow {
            width: column.width
            label: "Credit Card Terminal Type"
            KioskDropdown {
                objectName: "terminalType"
                anchors.fill: parent
                visible: view.controller ? view.controller.typesReady : false
                items: view.controller ? view.controller.typeLabels : []
                currentIndex: view.controller ? view.controller.typeIndex : -1
                onChosen: (index) => view.controller.chooseType(index)
            }
        }
        KioskSettingRow {
            width: column.width
            visible: view.controller ? view.controller.showIp : false
            label: "Credit Card Terminal IP Address"
            TextBox {
                objectName: "terminalIp"
                value: view.controller ? view.controller.ipAddress : ""
                onEdited: (t) => view.controller.editIp(t)
            }
        }
        KioskSettingRow {
            width: column.width
            visible: view.controller ? view.controller.showSerialNumber : false
            label: "Hardware Serial number"
            TextBox {
                objectName: "hardwareSerialNumber"
                value: view.controller ? view.controller.serialNumber : ""
                onEdited: (t) => view.controller.editSerialNumber(t)
            }
        }
        KioskSettingRow {
            width: column.width
            visible: view.controller ? view.controller.showAdyenDevice : false
            label: "Adyen device"
            KelthIcon {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF33D
                rotation: -90
                color: Theme.primary
                font.pixelSize: Math.max(30 * view.u, 18)
            }
        }
        KioskSettingRow {
            width: column.width
            controlWidth: switchWidth
            label: "Request Signature"
            divider: false
            KioskSwitch {
                objectName: "requestSignatureSwitch"
                on: view.controller ? view.controller.requestSignature : true
                onToggled: view.controller.toggleRequestSignature()
            }
        }
    }
}
