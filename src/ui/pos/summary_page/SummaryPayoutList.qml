import QtQuick
import Kelth.Controls
import Kelth.Pos

// The payout table: seven equal columns; a tapped row is marked.
Item {
    id: table
    objectName: "SummaryPayoutList"
    required property SummaryPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real cellWidth: width / 7

    Row {
        id: headerRow
        height: 60 * table.wf
        Repeater {
            model: table.controller.payoutHeaders
            KelthText {
                required property string modelData
                width: table.cellWidth
                height: headerRow.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: modelData.length > 0 ? I18n.tr(modelData) : ""
                color: Theme.primaryDark
                font.pixelSize: 22 * table.wf
                font.bold: true
            }
        }
    }
    ListView {
        objectName: "summaryPayoutRows"
        anchors.top: headerRow.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: table.controller.payouts
        delegate: Rectangle {
            id: payoutRow
            required property int index
            required property var cells
            required property bool selected
            objectName: "summaryPayoutRow_" + index
            width: ListView.view.width
            height: 56 * table.wf
            color: selected ? "#B2DFDB" : "white"
            Row {
                Repeater {
                    model: payoutRow.cells
                    KelthText {
                        required property string modelData
                        width: table.cellWidth
                        height: payoutRow.height
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: modelData
                        font.pixelSize: 20 * table.wf
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
            MouseArea { anchors.fill: parent; onClicked: table.controller.tapPayoutRow(payoutRow.index) }
        }
    }
}
