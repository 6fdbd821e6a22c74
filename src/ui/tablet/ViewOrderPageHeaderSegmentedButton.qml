import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The cart's two segments side by side, each with its count; the current one
// white with the primary colour's bold text. A tap names its segment, the
// current one too.
Rectangle {
    id: segments
    objectName: "ViewOrderPageHeaderSegmentedButton"
    property string segment: "cart"
    property int cartCount: 0
    property int orderCount: 0
    signal chosen(string value)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    width: 2 * 420 * DesignScale.widthFactor + 4
    height: 100 * DesignScale.heightFactor
    radius: 16 * u
    color: "white"
    clip: true

    Row {
        anchors.fill: parent
        anchors.margins: 2
        Repeater {
            model: [
                { value: "cart", label: "kiosk.stayPage.navBar.cart", count: segments.cartCount },
                { value: "order", label: "kiosk.stayPage.navBar.order", count: segments.orderCount }
            ]
            Rectangle {
                required property var modelData
                readonly property bool current: segments.segment === modelData.value
                objectName: "viewOrderSegment_" + modelData.value
                width: (segments.width - 4) / 2
                height: parent.height
                radius: segments.radius
                color: current ? "white" : Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 20 * segments.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr(parent.modelData.label) + " (" + parent.modelData.count + ")"
                    color: parent.current ? Theme.primary : "white"
                    font.bold: parent.current
                    font.weight: parent.current ? Font.Bold : Font.Light
                    font.pixelSize: 40 * DesignScale.fontFactor
                }
                MouseArea { anchors.fill: parent; onClicked: segments.chosen(parent.modelData.value) }
            }
        }
    }
}
