import QtQuick
import Kelth.Controls
import Kelth.Pos

// The search panel over the bottom of the page: the search text's button
// (opens the search dialog) and the date-range control.
Rectangle {
    id: panel
    objectName: "OrdersOverviewPageSearch"
    required property OrdersOverviewPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    width: parent ? parent.width : 0
    implicitHeight: column.height + 40 * hf
    color: "white"

    // Taps on the panel stay on it.
    MouseArea { anchors.fill: parent }
    Rectangle {
        width: parent.width
        height: 2
        color: Theme.primary
    }
    Column {
        id: column
        x: 32 * panel.wf
        y: 20 * panel.hf
        width: parent.width - 64 * panel.wf
        spacing: 12 * panel.hf
        KelthText {
            text: I18n.tr("dtw.searchOrder")
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.Bold
            color: Theme.primaryDark
        }
        Row {
            spacing: 24 * panel.wf
            KelthText {
                width: panel.width * 0.25
                elide: Text.ElideRight
                text: I18n.tr("Name/Phone#/Order#")
                font.pixelSize: DesignScale.readable(18)
                color: "#555555"
            }
            KelthText {
                width: panel.width * 0.35
                elide: Text.ElideRight
                text: I18n.tr("dtw.date")
                font.pixelSize: DesignScale.readable(18)
                color: "#555555"
            }
            Item { width: panel.width * 0.25; height: 1 }
        }
        Row {
            spacing: 24 * panel.wf
            Rectangle {
                objectName: "overviewSearchText"
                width: panel.width * 0.25
                height: 40 * panel.hf
                radius: 4
                border.width: 1
                border.color: Theme.primary
                KelthText {
                    anchors.fill: parent
                    anchors.leftMargin: 10
                    anchors.rightMargin: 10
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: panel.controller.searchText
                    font.pixelSize: DesignScale.readable(18)
                }
                MouseArea { anchors.fill: parent; onClicked: panel.controller.openSearchDialog() }
            }
            Rectangle {
                width: panel.width * 0.35
                height: 40 * panel.hf
                radius: 4
                border.width: 1
                border.color: Theme.primary
                OrdersOverviewPageDateRangePicker {
                    anchors.fill: parent
                    controller: panel.controller
                }
            }
        }
    }
}
