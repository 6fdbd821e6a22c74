import QtQuick
import Kelth.Controls
import Kelth.Pos

// The blocks of the customer form, top to bottom: a row per phone number,
// the names, the addresses, the e-mail, the screen note and, for a stored
// customer only, the membership and house-account blocks (each hidden while
// its fetch runs).
Column {
    id: formView
    objectName: "CustomerPageCustomerForm"
    property CustomerFormController form
    signal tappedBeside()
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real labelWidth: 200 * wf
    spacing: 18 * wf

    Repeater {
        model: formView.form ? formView.form.phoneCount : 0
        delegate: CustomerPageCustomerPhoneInput {
            required property int index
            width: formView.width
            labelWidth: formView.labelWidth
            form: formView.form
            row: index
        }
    }
    CustomerPageCustomerNameInput {
        width: formView.width
        labelWidth: formView.labelWidth
        form: formView.form
    }
    Row {
        width: formView.width
        KelthText {
            width: formView.labelWidth
            height: 64 * formView.wf
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.address")
            elide: Text.ElideRight
            font.pixelSize: 22 * formView.ff
            color: "#333333"
        }
        CustomerPageCustomerAddress {
            width: formView.width - formView.labelWidth
            block: formView.form ? formView.form.addresses : null
            generation: formView.form ? formView.form.generation : 0
        }
    }
    CustomerPageCustomerEmailInput {
        width: formView.width
        labelWidth: formView.labelWidth
        form: formView.form
    }
    CustomerPageCustomerScreenNote {
        width: formView.width
        labelWidth: formView.labelWidth
        form: formView.form
    }
    CustomerPageCustomerMembership {
        width: formView.width
        labelWidth: formView.labelWidth
        controller: formView.form ? formView.form.membership : null
        visible: !!(formView.form && formView.form.existed && controller && !controller.loading)
    }
    CustomerPageHouseAccount {
        width: formView.width
        labelWidth: formView.labelWidth
        controller: formView.form ? formView.form.houseAccount : null
        visible: !!(formView.form && formView.form.existed && controller && !controller.loading)
    }
}
