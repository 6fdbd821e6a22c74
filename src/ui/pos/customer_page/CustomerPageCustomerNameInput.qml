import QtQuick
import Kelth.Controls
import Kelth.Pos

// The name block: its label with the red mark, first and last name.
Item {
    id: block
    objectName: "CustomerPageCustomerNameInput"
    property CustomerFormController form
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real gap: 12 * wf
    readonly property real fieldWidth: Math.floor((width - labelWidth - gap) / 2)
    implicitHeight: 64 * wf

    Row {
        width: block.labelWidth - block.gap
        height: 64 * block.wf
        KelthText {
            width: Math.min(implicitWidth, parent.width - star.width)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.name")
            elide: Text.ElideRight
            font.pixelSize: 22 * block.ff
            color: "#333333"
        }
        KelthText {
            id: star
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: " *"
            font.pixelSize: 22 * block.ff
            color: "#E53935"
        }
    }
    Repeater {
        model: [["fName", "fName"], ["lName", "lName"]]
        delegate: CustomerPageFormTextInput {
            required property var modelData
            required property int index
            objectName: "customerPageField_" + modelData[0]
            x: Math.round(block.labelWidth + index * (block.fieldWidth + block.gap))
            width: block.fieldWidth
            key: modelData[0]
            value: block.form ? block.form.customer[modelData[1]] : ""
            resetKey: block.form ? block.form.generation : 0
            onEdited: (key, text) => block.form.edit(key, text)
        }
    }
}
