import QtQuick
import Kelth.Controls
import Kelth.Pos

// The filter bar: five boxes in one row, each a fifth of the width less a
// little.
Item {
    id: bar
    objectName: "SummaryPageFilter"
    required property SummaryFilterBar filter
    readonly property real wf: DesignScale.widthFactor
    height: Math.max(100 * wf, DesignScale.minTapTarget + 8)

    Row {
        anchors.centerIn: parent
        spacing: (bar.width - 5 * bar.width / 5.1) / 6
        Repeater {
            model: bar.filter ? bar.filter.boxes : []
            Loader {
                id: boxSlot
                required property var modelData
                required property int index
                width: bar.width / 5.1
                height: Math.max(70 * bar.wf, DesignScale.minTapTarget)
                sourceComponent: index === 2 ? slotBox : listBox
                Component {
                    id: listBox
                    SummaryPageFilterBox { box: boxSlot.modelData }
                }
                Component {
                    id: slotBox
                    SummaryPageTimeSlotFilter { box: boxSlot.modelData }
                }
            }
        }
    }
}
