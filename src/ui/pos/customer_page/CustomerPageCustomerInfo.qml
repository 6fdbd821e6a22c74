import QtQuick
import Kelth.Controls
import Kelth.Pos

// The form pane: the header row (title, new customer, card scan), the form
// once the first customer is made, and Save floating at the bottom right.
Rectangle {
    id: pane
    objectName: "CustomerPageCustomerInfo"
    property CustomerPageController page
    readonly property CustomerFormController form: page ? page.form : null
    signal tappedBeside()
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    radius: 8 * wf
    color: "white"

    TapArea { onClicked: pane.tappedBeside() }
    Item {
        id: header
        width: parent.width
        height: 90 * pane.wf
        KelthText {
            anchors.left: parent.left
            anchors.leftMargin: 24 * pane.wf
            anchors.right: newButton.left
            anchors.rightMargin: 16 * pane.wf
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("pos.customerPage.customer")
            elide: Text.ElideRight
            font.pixelSize: 30 * pane.ff
            font.bold: true
            color: "#333333"
        }
        Button {
            id: newButton
            objectName: "customerPageNewCustomer"
            anchors.right: scanButton.left
            anchors.rightMargin: 16 * pane.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 260 * pane.wf
            height: 60 * pane.wf
            text: I18n.tr("pos.customerPage.newCustomer")
            fontSize: 22 * pane.ff
            onPressed: pane.form.newCustomer()
        }
        Rectangle {
            id: scanButton
            objectName: "customerPageScanCard"
            anchors.right: parent.right
            anchors.rightMargin: 24 * pane.wf
            anchors.verticalCenter: parent.verticalCenter
            width: 60 * pane.wf
            height: 60 * pane.wf
            radius: 8 * pane.wf
            color: Theme.primary
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2F2
                color: "white"
                font.pixelSize: 30 * pane.ff
            }
            TapArea { onClicked: pane.form.openScan() }
        }
    }
    Flickable {
        id: scroller
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 24 * pane.wf
        anchors.rightMargin: 24 * pane.wf
        clip: true
        contentHeight: formLoader.height + 120 * pane.wf
        boundsBehavior: Flickable.StopAtBounds
        Loader {
            id: formLoader
            width: scroller.width
            active: !!(pane.form && pane.form.ready)
            sourceComponent: CustomerPageCustomerForm {
                width: scroller.width
                form: pane.form
                onTappedBeside: pane.tappedBeside()
            }
        }
    }
    Button {
        objectName: "customerPageSave"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24 * pane.wf
        width: 220 * pane.wf
        height: 70 * pane.wf
        text: I18n.tr("pos.customerPage.save")
        fontSize: 24 * pane.ff
        onPressed: pane.form.onSave()
    }
}
