import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The date-range control: the current range's label; a tap opens the five
// choices below it, the current one highlighted.
Item {
    id: picker
    objectName: "OrdersOverviewPageDateRangePicker"
    required property OrdersOverviewPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    property alias popupOpen: popover.visible

    KelthText {
        objectName: "overviewRangeLabel"
        anchors.fill: parent
        anchors.leftMargin: 10
        anchors.rightMargin: 10
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: picker.controller.rangeLabel
        font.pixelSize: DesignScale.readable(18)
    }
    MouseArea {
        objectName: "overviewRangeButton"
        anchors.fill: parent
        onClicked: popover.open()
    }

    QQC.Popup {
        id: popover
        // Below the button, or above it where the window ends first.
        y: picker.Window.window && picker.mapToItem(null, 0, picker.height).y + height > picker.Window.window.height
           ? -height : picker.height
        width: 300 * picker.wf
        height: 250 * picker.hf
        padding: 0
        background: Rectangle { color: "white"; border.color: "#DDDDDD" }
        Column {
            anchors.fill: parent
            Repeater {
                model: picker.controller.rangeChoices
                delegate: Rectangle {
                    required property var modelData
                    objectName: "overviewRange_" + modelData.value
                    width: 300 * picker.wf
                    height: 50 * picker.hf
                    color: modelData.selected ? Theme.tertiary : "white"
                    KelthText {
                        anchors.fill: parent
                        anchors.leftMargin: 16
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        text: parent.modelData.label
                        font.pixelSize: DesignScale.readable(18)
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            popover.close()
                            picker.controller.chooseRange(parent.modelData.value)
                        }
                    }
                }
            }
        }
    }
}
