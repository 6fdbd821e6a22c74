import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The Payment tab: card payment, the card terminal and the signature request.
Item {
    id: view
    objectName: "PaymentView"
    property PaymentViewController controller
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
            wrapMode: Text.WordWrap
            maximumLineCount: 2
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
    component Toggle: Rectangle {
        id: toggle
        property bool on
        property bool locked: false
        signal toggled()
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(100 * view.u, 64)
        height: Math.max(52 * view.u, 34)
        radius: height / 2
        color: on ? Theme.primary : "#BDBDBD"
        opacity: locked ? 0.5 : 1
        Rectangle {
            width: parent.height - 8
            height: width
            radius: width / 2
            y: 4
            x: toggle.on ? parent.width - width - 4 : 4
            color: "white"
        }
        MouseArea {
            anchors.fill: parent
            anchors.margins: -10
            enabled: !toggle.locked
            onClicked: toggle.toggled()
        }
    }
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
    component Divider: Rectangle { width: column.width; height: 1; color: "#E0E0E0" }

    Column {
        id: column
        x: 40 * view.u
        y: 30 * view.u
        width: parent.width - 80 * view.u
        SettingRow {
            label: "Accept Credit Card Payment"
            Toggle {
                objectName: "acceptCardSwitch"
                on: view.controller ? view.controller.acceptCard : true
                locked: view.controller ? view.controller.acceptCardLocked : true
                onToggled: view.controller.toggleAcceptCard()
            }
        }
        Divider {}
        SettingRow {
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
        Divider {}
        SettingRow {
            visible: view.controller ? view.controller.showIp : false
            label: "Credit Card Terminal IP Address"
            TextBox {
                objectName: "terminalIp"
                value: view.controller ? view.controller.ipAddress : ""
                onEdited: (t) => view.controller.editIp(t)
            }
        }
        Divider { visible: view.controller ? view.controller.showIp : false }
        SettingRow {
            visible: view.controller ? view.controller.showSerialNumber : false
            label: "Hardware Serial number"
            TextBox {
                objectName: "hardwareSerialNumber"
                value: view.controller ? view.controller.serialNumber : ""
                onEdited: (t) => view.controller.editSerialNumber(t)
            }
        }
        Divider { visible: view.controller ? view.controller.showSerialNumber : false }
        SettingRow {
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
        Divider { visible: view.controller ? view.controller.showAdyenDevice : false }
        SettingRow {
            label: "Request Signature"
            Toggle {
                objectName: "requestSignatureSwitch"
                on: view.controller ? view.controller.requestSignature : true
                onToggled: view.controller.toggleRequestSignature()
            }
        }
    }
}
