import QtQuick
import Kelth.Controls
import Kelth.Pos

// The customer panel of a pickup or delivery order: the search column on the
// left (with the address map over it while open), the fields on the right.
PosMainContent {
    id: page
    objectName: "CustomerInfo"
    property CustomerInfoController controller: CustomerInfoController {}
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    showCustomerAction: !controller.createNewOrder
    resizeToAvoidBottomInset: true

    Rectangle {
        anchors.fill: parent
        color: "#f4f4f4"
        MouseArea {
            anchors.fill: parent
            onClicked: { focusSink.forceActiveFocus(); page.controller.tapOutside() }
        }
        Item { id: focusSink }
        Row {
            anchors.fill: parent
            anchors.margins: 16 * page.wf
            spacing: 16 * page.wf
            Item {
                id: searchColumn
                width: (11 / 26) * 2048 * page.wf - 52 * page.wf
                height: parent.height
                CustomerSearchView {
                    anchors.fill: parent
                    visible: page.controller.ready
                    controller: page.controller
                    onTileTapped: focusSink.forceActiveFocus()
                }
                CustomerInfoAddressMap {
                    anchors.fill: parent
                    visible: page.controller.mapOpen
                    controller: page.controller.map
                }
            }
            CustomerFieldView {
                width: parent.width - searchColumn.width - parent.spacing
                height: parent.height
                controller: page.controller
            }
        }
    }
}
