import QtQuick
import Kelth.Controls
import Kelth.Pos

// The e-mail block: stored as typed, nothing checks its form.
Row {
    id: block
    objectName: "CustomerPageCustomerEmailInput"
    property CustomerFormController form
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    KelthText {
        width: block.labelWidth
        height: 64 * block.wf
        verticalAlignment: Text.AlignVCenter
        text: I18n.tr("pos.customerPage.email")
        elide: Text.ElideRight
        font.pixelSize: 22 * block.ff
        color: "#333333"
    }
    CustomerPageFormTextInput {
        objectName: "customerPageField_email"
        width: block.width - block.labelWidth
        key: "email"
        value: block.form ? block.form.customer.email : ""
        resetKey: block.form ? block.form.generation : 0
        onEdited: (key, text) => block.form.edit(key, text)
    }
}
