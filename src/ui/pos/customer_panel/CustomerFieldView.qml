import QtQuick
import Kelth.Controls
import Kelth.Pos

// The title row, the field rows in one scrolling column and the footer
// with the order-history and order buttons.
Rectangle {
    id: view
    objectName: "CustomerFieldView"
    property CustomerInfoController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    radius: 8 * wf
    color: "white"

    Item {
        id: title
        width: parent.width
        height: 80 * view.wf
        KelthText {
            anchors.left: parent.left
            anchors.leftMargin: 20 * view.wf
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - newButton.width - scanButton.width - 80 * view.wf
            text: I18n.tr("customerInfo.customerInfo")
            elide: Text.ElideRight
            font.pixelSize: 30 * view.ff
            font.bold: true
            color: "#333333"
        }
        Button {
            id: newButton
            objectName: "customerNewCustomer"
            anchors.right: scanButton.left
            anchors.rightMargin: 16 * view.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 240 * view.wf
            height: 60 * view.wf
            text: I18n.tr("pos.customerPage.newCustomer")
            fontSize: 22 * view.ff
            onPressed: view.controller.newCustomer()
        }
        Rectangle {
            id: scanButton
            objectName: "customerScanCard"
            anchors.right: parent.right
            anchors.rightMargin: 20 * view.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 60 * view.wf
            height: 60 * view.wf
            radius: 8 * view.wf
            color: Theme.primary
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2F2
                color: "white"
                font.pixelSize: 30 * view.ff
            }
            TapArea { onClicked: view.controller.openScan() }
        }
    }
    Flickable {
        id: scroller
        anchors.top: title.bottom
        anchors.bottom: footer.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 20 * view.wf
        clip: true
        contentHeight: rows.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: rows
            width: scroller.width - 2
            spacing: 16 * view.wf
            CustomerPhoneInput { width: parent.width; controller: view.controller }
            CustomerFieldRow {
                width: parent.width
                controller: view.controller
                keys: ["name"]
                fieldNames: ["firstName", "lastName"]
                hints: [I18n.tr("customerInfo.fName"), I18n.tr("customerInfo.lName")]
            }
            Item {
                width: parent.width
                height: 64 * view.wf
                KelthText {
                    width: 230 * view.wf
                    anchors.verticalCenter: parent.verticalCenter
                    text: I18n.tr("delivery")
                    elide: Text.ElideRight
                    font.pixelSize: 22 * view.ff
                    color: "#333333"
                }
                Rectangle {
                    id: deliverySwitch
                    objectName: "customerDeliverySwitch"
                    x: 230 * view.wf
                    anchors.verticalCenter: parent.verticalCenter
                    width: 100 * view.wf
                    height: 50 * view.wf
                    radius: height / 2
                    opacity: view.controller && view.controller.createNewOrder ? 1 : 0.5
                    color: view.controller && view.controller.delivery ? Theme.primary : "#BDBDBD"
                    Rectangle {
                        width: parent.height - 8 * view.wf
                        height: width
                        radius: width / 2
                        y: 4 * view.wf
                        x: view.controller && view.controller.delivery ? parent.width - width - 4 * view.wf : 4 * view.wf
                        color: "white"
                    }
                    TapArea {
                        onClicked: view.controller.setDelivery(!view.controller.delivery)
                    }
                }
            }
            CustomerAddressInput {
                width: parent.width
                visible: !!(view.controller && view.controller.delivery)
                controller: view.controller
            }
            CustomerFieldRow {
                width: parent.width
                visible: !!(view.controller && view.controller.delivery)
                controller: view.controller
                keys: ["street2", "organization"]
                fieldNames: ["street2", "organization"]
            }
            CustomerFieldRow {
                width: parent.width
                visible: !!(view.controller && view.controller.delivery)
                controller: view.controller
                keys: ["city", "state", "zip"]
                fieldNames: ["city", "state", "zip"]
            }
            CustomerDeliveryFeeInput {
                width: parent.width
                visible: !!(view.controller && view.controller.delivery)
                controller: view.controller
            }
            CustomerFieldRow {
                width: parent.width
                controller: view.controller
                keys: ["orderNote"]
                fieldNames: ["orderNote"]
            }
            CustomerFieldRow {
                width: parent.width
                controller: view.controller
                keys: ["screenNote"]
                fieldNames: ["screenNote"]
            }
            CustomerTimeDueInput { width: parent.width; controller: view.controller }
        }
    }
    Row {
        id: footer
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * view.wf
        anchors.right: parent.right
        anchors.rightMargin: 20 * view.wf
        spacing: 20 * view.wf
        Button {
            objectName: "customerOrderHistory"
            visible: !!(view.controller && view.controller.hasSelection)
            width: 260 * view.wf
            height: 70 * view.wf
            text: I18n.tr("customerInfo.orderHistory")
            fontSize: 24 * view.ff
            onPressed: view.controller.orderHistory()
        }
        Button {
            objectName: "customerOrder"
            width: 260 * view.wf
            height: 70 * view.wf
            text: I18n.tr("customerInfo.order")
            fontSize: 24 * view.ff
            onPressed: view.controller.order()
        }
    }
}
