import QtQuick
import Kelth.Controls

// The history table's header row, one cell per column at its width.
Row {
    id: tableHeader
    objectName: "PayoutPageHistoryTableHeader"
    required property var history
    readonly property real wf: DesignScale.widthFactor
    height: 60 * wf
    Repeater {
        model: tableHeader.history.tableHeader
        KelthText {
            required property var modelData
            width: modelData.width * tableHeader.wf
            height: tableHeader.height
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            text: modelData.title.length > 0 ? I18n.tr(modelData.title) : ""
            font.pixelSize: 24 * tableHeader.wf
            font.bold: true
        }
    }
}
