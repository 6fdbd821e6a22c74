import QtQuick
import Kelth.Controls
import Kelth.Pos

// The customer page: the customer list column (with the address map over
// it while open) on the left, the form of the selected customer on the right.
PosMainContent {
    id: page
    objectName: "CustomerPage"
    property CustomerPageController controller: CustomerPageController {}
    readonly property real wf: DesignScale.widthFactor
    showCustomerAction: false
    resizeToAvoidBottomInset: true

    Rectangle {
        anchors.fill: parent
        color: "#f4f4f4"
        // A tap beside a field takes its focus away.
        MouseArea { anchors.fill: parent; onClicked: focusSink.forceActiveFocus() }
        Item { id: focusSink }
        CustomerPageCustomerList {
            id: list
            x: 16 * page.wf
            y: 16 * page.wf
            width: (11 / 26) * parent.width - 24 * page.wf
            height: parent.height - 32 * page.wf
            page: page.controller
        }
        CustomerPageCustomerInfo {
            anchors.left: list.right
            anchors.leftMargin: 16 * page.wf
            anchors.right: parent.right
            anchors.rightMargin: 16 * page.wf
            y: 16 * page.wf
            height: parent.height - 32 * page.wf
            page: page.controller
            onTappedBeside: focusSink.forceActiveFocus()
        }
    }
}
