import QtQuick
import Kelth.Controls
import Kelth.Pos

// The address cards of the form, the first one the default, then the link
// that adds one.
Column {
    id: blockView
    objectName: "CustomerPageCustomerAddress"
    property CustomerAddressBlock block
    property int generation
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    spacing: 12 * wf

    Repeater {
        model: blockView.block ? blockView.block.count : 0
        delegate: CustomerPageAddressCard {
            required property int index
            width: blockView.width
            position: index
            block: blockView.block
            generation: blockView.generation
        }
    }
    KelthText {
        objectName: "customerPageAddAddress"
        height: 64 * blockView.wf
        verticalAlignment: Text.AlignVCenter
        text: I18n.tr("pos.customerPage.addAddress")
        font.pixelSize: 22 * blockView.ff
        font.underline: true
        color: Theme.primary
        TapArea { onClicked: blockView.block.onAddAddress() }
    }
}
