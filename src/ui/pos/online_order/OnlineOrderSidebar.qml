import QtQuick
import Kelth.Controls
import Kelth.Pos

// The heading and one row per status group with its unfiltered count; the
// marked row has the primary bar on its left edge.
Rectangle {
    id: bar
    objectName: "OnlineOrderSidebar"
    required property OnlineOrderPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    color: "white"

    Column {
        width: parent.width
        KelthText {
            objectName: "onlineOrderHeading"
            x: 20 * bar.wf
            width: parent.width - 40 * bar.wf
            height: 90 * bar.hf
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: I18n.tr("onlineOrder")
            font.pixelSize: DesignScale.readable(26)
            font.weight: Font.Bold
            color: Theme.primaryDark
        }
        Repeater {
            model: bar.controller.sidebarRows
            delegate: Rectangle {
                id: row
                required property var modelData
                objectName: "onlineGroup_" + modelData.group
                width: bar.width
                height: 80 * bar.hf
                color: modelData.marked ? "#E9F5F5" : "white"
                Rectangle {
                    visible: row.modelData.marked
                    width: 6 * bar.wf
                    height: parent.height
                    color: Theme.primary
                }
                KelthText {
                    x: 24 * bar.wf
                    width: parent.width - badge.width - 44 * bar.wf
                    height: parent.height
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    text: row.modelData.label
                    font.pixelSize: DesignScale.readable(20)
                    font.weight: row.modelData.marked ? Font.DemiBold : Font.Normal
                    color: "black"
                }
                Rectangle {
                    id: badge
                    objectName: "onlineGroupCount_" + row.modelData.group
                    anchors.right: parent.right
                    anchors.rightMargin: 14 * bar.wf
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(44 * bar.wf, countText.implicitWidth + 20 * bar.wf)
                    height: 36 * bar.hf
                    radius: height / 2
                    color: row.modelData.red ? Qt.rgba(0xEC / 255, 0x51 / 255, 0x51 / 255, 0.5)
                                             : Qt.rgba(0.62, 0.62, 0.62, 0.5)
                    KelthText {
                        id: countText
                        anchors.centerIn: parent
                        text: row.modelData.count
                        font.pixelSize: DesignScale.readable(18)
                        font.weight: Font.DemiBold
                        color: row.modelData.red ? "white" : "black"
                    }
                }
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#EEEEEE" }
                MouseArea { anchors.fill: parent; onClicked: bar.controller.selectGroup(row.modelData.group) }
            }
        }
    }
}
