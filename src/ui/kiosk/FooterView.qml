import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The menu's footer: the order's type, count and subtotal over the cancel
// and view-order buttons.
Rectangle {
    id: footer
    objectName: "FooterView"
    property FooterViewController controller
    property real u: DesignScale.widthFactor
    readonly property bool hasItems: footer.controller ? footer.controller.hasItems : false
    readonly property bool busy: footer.controller ? footer.controller.guard.busy : false
    height: 185 * u
    color: "white"

    Rectangle {
        id: stateBar
        objectName: "kioskOrderState"
        width: parent.width
        height: 55 * footer.u
        color: Theme.primary
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16 * footer.u
            anchors.rightMargin: 16 * footer.u
            Repeater {
                model: [
                    { text: footer.controller ? footer.controller.orderTypeText : "", align: Text.AlignLeft },
                    { text: footer.controller ? footer.controller.cartText : "", align: Text.AlignHCenter },
                    { text: footer.controller ? footer.controller.subtotalText : "", align: Text.AlignRight }
                ]
                delegate: KelthText {
                    required property var modelData
                    width: (stateBar.width - 32 * footer.u) / 3
                    height: stateBar.height
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: modelData.align
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    elide: Text.ElideRight
                    text: modelData.text
                    color: "white"
                    font.pixelSize: 28 * footer.u
                    font.weight: Font.Bold
                }
            }
        }
    }

    Row {
        anchors.top: stateBar.bottom
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 25 * footer.u
        spacing: 20 * footer.u
        Rectangle {
            objectName: "kioskFooterCancel"
            anchors.verticalCenter: parent.verticalCenter
            width: 350 * footer.u
            height: 80 * footer.u
            radius: 12 * footer.u
            color: "white"
            border.width: 1
            border.color: "black"
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 20 * footer.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("cancel")
                color: "#222222"
                font.pixelSize: 34 * footer.u
                font.weight: Font.Bold
            }
            TapArea {
                enabled: !footer.busy
                onClicked: if (footer.controller) footer.controller.cancelClick()
            }
        }
        Rectangle {
            objectName: "kioskFooterViewOrder"
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 350 * footer.u - parent.spacing
            height: 80 * footer.u
            radius: 12 * footer.u
            color: Theme.primaryDark
            opacity: footer.hasItems ? 1 : 0.4
            KelthText {
                anchors.centerIn: parent
                width: parent.width - 20 * footer.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: I18n.tr("kiosk.menu.viewOrder")
                color: "white"
                font.pixelSize: 34 * footer.u
                font.weight: Font.Bold
            }
            TapArea {
                enabled: footer.hasItems
                onClicked: if (footer.controller) footer.controller.viewOrderClick()
            }
        }
    }
}
