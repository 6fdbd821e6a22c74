import QtQuick
import Kelth.Controls
import Kelth.Pos

// One labelled row of text inputs. With two or more keys each input after
// the first has its own label; with one key the label leads them all.
Item {
    id: row
    property CustomerInfoController controller
    property var keys: []
    property var fieldNames: []
    property var hints: []
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real labelWidth: 230 * wf
    implicitHeight: 64 * wf

    KelthText {
        id: label
        width: row.labelWidth
        anchors.verticalCenter: parent.verticalCenter
        text: row.keys.length > 0 ? I18n.tr("customerInfo." + row.keys[0]) : ""
        elide: Text.ElideRight
        font.pixelSize: 22 * row.ff
        color: "#333333"
    }
    Row {
        anchors.left: label.right
        anchors.right: parent.right
        height: parent.height
        spacing: 12 * row.wf
        Repeater {
            id: inputs
            model: row.fieldNames
            delegate: Row {
                id: cell
                required property int index
                required property string modelData
                readonly property bool ownLabel: row.keys.length > 1 && index > 0
                height: row.height
                spacing: 8 * row.wf
                width: (row.width - row.labelWidth - (row.fieldNames.length - 1) * 12 * row.wf) / row.fieldNames.length
                KelthText {
                    id: ownLabelText
                    visible: cell.ownLabel
                    width: visible ? 160 * row.wf : 0
                    anchors.verticalCenter: parent.verticalCenter
                    text: cell.ownLabel ? I18n.tr("customerInfo." + row.keys[cell.index]) : ""
                    elide: Text.ElideRight
                    font.pixelSize: 22 * row.ff
                    color: "#333333"
                }
                InputTextField {
                    contentPadding: 8 * row.wf
                    objectName: "customerField_" + cell.modelData
                    width: cell.width - (cell.ownLabel ? ownLabelText.width + cell.spacing : 0)
                    height: parent.height
                    fontSize: 22 * row.ff
                    hintText: row.hints && row.hints.length > cell.index ? row.hints[cell.index] : ""
                    text: row.controller ? (row.controller.fields[cell.modelData] || "") : ""
                    onChanged: (t) => row.controller.editField(cell.modelData, t)
                }
            }
        }
    }
}
