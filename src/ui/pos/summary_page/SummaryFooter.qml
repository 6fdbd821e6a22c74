import QtQuick
import Kelth.Controls
import Kelth.Pos

// The footer's two bars: the counts on the primary colour, the amounts on
// the surface colour; some amounts in red.
Column {
    id: footer
    objectName: "SummaryFooter"
    required property SummaryPageController controller
    property string tab
    readonly property real wf: DesignScale.widthFactor

    component Bar: Rectangle {
        id: bar
        property var items: []
        property color textColor: "#212121"
        property string prefix
        width: footer.width
        height: 50 * footer.wf
        Row {
            anchors.centerIn: parent
            spacing: 40 * footer.wf
            Repeater {
                model: bar.items
                KelthText {
                    required property var modelData
                    objectName: bar.prefix + modelData.key
                    text: I18n.tr(modelData.key) + ": " + modelData.value
                    color: modelData.red ? "#E57373" : bar.textColor
                    font.pixelSize: 30 * footer.wf * 0.8
                    font.bold: true
                }
            }
        }
    }
    Bar {
        objectName: "summaryCounts"
        prefix: "count_"
        color: Theme.primary
        textColor: "white"
        items: footer.controller.countItems
    }
    Bar {
        objectName: "summaryAmounts"
        prefix: "amount_"
        color: "#F5F5F5"
        items: footer.controller.amountItems
    }
}
