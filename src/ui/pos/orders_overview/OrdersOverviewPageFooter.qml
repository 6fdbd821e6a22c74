import QtQuick
import Kelth.Controls
import Kelth.Pos

// The footer: search and sort at the left, the five status circles in the
// middle (the chosen one larger), the way to the online-order queue at the right.
Rectangle {
    id: bar
    objectName: "OrdersOverviewPageFooter"
    required property OrdersOverviewPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitHeight: Math.max(74 * hf, 60)
    color: Theme.primary

    // The page's tap-to-hide stops here.
    MouseArea { anchors.fill: parent }

    Row {
        anchors.left: parent.left
        anchors.leftMargin: 24 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 16 * bar.wf
        Item {
            objectName: "overviewSearchButton"
            width: Math.max(60 * bar.wf, 48)
            height: Math.max(60 * bar.hf, 48)
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62162
                color: "white"
                font.pixelSize: DesignScale.readable(30)
            }
            TapArea { onClicked: bar.controller.showSearch() }
        }
        Item {
            objectName: "overviewSortButton"
            width: Math.max(60 * bar.wf, 48)
            height: Math.max(60 * bar.hf, 48)
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 62232
                rotation: bar.controller.descending ? 180 : 0
                color: "white"
                font.pixelSize: DesignScale.readable(30)
            }
            TapArea { onClicked: bar.controller.toggleSort() }
        }
    }

    Row {
        anchors.centerIn: parent
        spacing: 30 * bar.wf
        Repeater {
            model: bar.controller.statusChoices
            delegate: Rectangle {
                required property var modelData
                objectName: "overviewStatus_" + modelData.value
                width: Math.max(50 * Math.min(bar.wf, bar.hf), 52)
                height: width
                radius: width / 2
                color: modelData.ownColor ? modelData.color : Theme.primaryDark
                border.width: 1
                border.color: "white"
                scale: modelData.selected ? 1.3 : 1.0
                Behavior on scale { NumberAnimation { duration: 300 } }
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 8
                    text: parent.modelData.label
                    font.pixelSize: DesignScale.readable(12)
                    font.weight: Font.DemiBold
                    color: "white"
                }
                TapArea {
                    onClicked: bar.controller.setStatusFilter(parent.modelData.value)
                }
            }
        }
    }

    Rectangle {
        objectName: "overviewOnlineOrders"
        anchors.right: parent.right
        anchors.rightMargin: 24 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(180 * bar.wf, onlineLabel.implicitWidth + 24)
        height: 50 * bar.hf
        radius: 4
        color: "white"
        KelthText {
            id: onlineLabel
            anchors.centerIn: parent
            text: I18n.tr("onlineOrder")
            font.pixelSize: DesignScale.readable(18)
            font.weight: Font.DemiBold
            color: Theme.primary
        }
        TapArea { onClicked: bar.controller.openOnlineOrders() }
    }
}
