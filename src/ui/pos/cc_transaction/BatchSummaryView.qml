import QtQuick
import Kelth.Controls
import Kelth.Pos

// The batch summary: its period, a row per card type and the totals, with
// the close icon and the print button.
Rectangle {
    id: view
    objectName: "BatchSummaryView"
    property BatchSummaryViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real cell: Math.max(140 * wf, 90)
    readonly property var fields: ["cardType", "count", "sales", "tips", "returns", "total"]
    signal closed()

    implicitWidth: cell * 6 + 64
    implicitHeight: content.implicitHeight + 48
    color: "white"
    radius: 8

    Column {
        id: content
        x: 32
        y: 24
        width: view.width - 64
        spacing: 12
        Item {
            width: parent.width
            height: Math.max(title.implicitHeight, 48)
            Column {
                id: title
                width: parent.width - 64
                spacing: 4
                KelthText {
                    width: parent.width
                    elide: Text.ElideRight
                    text: I18n.tr("ccTransactionPage.batchSummary")
                    color: "black"
                    font.pixelSize: DesignScale.readable(26)
                    font.weight: Font.Bold
                }
                KelthText {
                    objectName: "batchSummaryPeriod"
                    width: parent.width
                    elide: Text.ElideRight
                    text: view.controller ? view.controller.period : ""
                    color: "#424242"
                    font.pixelSize: DesignScale.readable(18)
                }
            }
            Rectangle {
                objectName: "batchSummaryClose"
                anchors.right: parent.right
                width: 48
                height: 48
                radius: 24
                color: closeTap.pressed ? "#EEEEEE" : "white"
                KelthIcon { anchors.centerIn: parent; codePoint: 0xF3D1; color: "black"; font.pixelSize: 28 }
                MouseArea { id: closeTap; anchors.fill: parent; onClicked: view.closed() }
            }
        }
        Row {
            Repeater {
                model: ["ccTransactionPage.cardType", "ccTransactionPage.count", "ccTransactionPage.sales",
                        "ccTransactionPage.tip", "ccTransactionPage.return", "ccTransactionPage.total"]
                KelthText {
                    required property var modelData
                    required property int index
                    width: view.cell
                    rightPadding: 6
                    horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                    elide: Text.ElideRight
                    text: I18n.tr(modelData)
                    color: Theme.primary
                    font.pixelSize: DesignScale.readable(18)
                    font.weight: Font.Bold
                }
            }
        }
        Rectangle { width: view.cell * 6; height: 1; color: "#9E9E9E" }
        Repeater {
            model: view.controller ? view.controller.groups : []
            Row {
                required property var modelData
                required property int index
                objectName: "batchSummaryGroup_" + index
                Repeater {
                    model: view.fields
                    KelthText {
                        required property var modelData
                        required property int index
                        width: view.cell
                        rightPadding: 6
                        horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                        elide: Text.ElideRight
                        text: parent.modelData[modelData]
                        color: "black"
                        font.pixelSize: DesignScale.readable(18)
                    }
                }
            }
        }
        Rectangle { width: view.cell * 6; height: 1; color: "#9E9E9E" }
        Row {
            objectName: "batchSummaryTotals"
            Repeater {
                model: view.fields
                KelthText {
                    required property var modelData
                    required property int index
                    width: view.cell
                    rightPadding: 6
                    horizontalAlignment: index === 0 ? Text.AlignLeft : Text.AlignRight
                    elide: Text.ElideRight
                    text: index === 0 ? I18n.tr("ccTransactionPage.total")
                                      : (view.controller ? view.controller.totals[modelData] : "")
                    color: "black"
                    font.pixelSize: DesignScale.readable(18)
                    font.weight: Font.Bold
                }
            }
        }
        Item {
            width: parent.width
            height: printButton.height
            Button {
                id: printButton
                objectName: "batchSummaryPrint"
                anchors.right: parent.right
                width: Math.max(180 * view.wf, 140)
                height: Math.max(64 * DesignScale.heightFactor, 52)
                text: I18n.tr("ccTransactionPage.print")
                fontSize: DesignScale.readable(20)
                onPressed: view.controller.print()
            }
        }
    }
}
