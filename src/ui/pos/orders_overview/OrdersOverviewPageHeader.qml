import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order-type bar: six buttons in one centred row; the chosen one filled.
Item {
    id: bar
    objectName: "OrdersOverviewPageHeader"
    required property OrdersOverviewPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitHeight: Math.max(74 * hf, 56)

    Row {
        anchors.centerIn: parent
        spacing: 12 * bar.wf
        Repeater {
            model: bar.controller.typeChoices
            delegate: Rectangle {
                required property var modelData
                objectName: "overviewType_" + modelData.value
                width: 160 * bar.wf
                height: Math.max(50 * bar.hf, 44)
                radius: 4
                color: modelData.selected ? Theme.primaryDark : "white"
                border.width: 1
                border.color: Theme.primaryDark
                KelthText {
                    anchors.fill: parent
                    anchors.margins: 4
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    text: parent.modelData.label
                    font.pixelSize: DesignScale.readable(18)
                    font.weight: Font.DemiBold
                    color: parent.modelData.selected ? "white" : Theme.primaryDark
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: bar.controller.setTypeFilter(parent.modelData.value)
                }
            }
        }
    }
}
