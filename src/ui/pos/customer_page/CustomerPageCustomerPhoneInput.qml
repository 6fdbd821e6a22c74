import QtQuick
import Kelth.Controls
import Kelth.Pos

// One phone row: the number in the ###-###-#### pattern and the extension,
// each entered on the number popup; the main row (0) adds a row, the others
// remove themselves.
Row {
    id: phoneRow
    objectName: "CustomerPageCustomerPhoneInput_" + row
    property CustomerFormController form
    property int row
    property real labelWidth: 200 * wf
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property var shown: form && row < form.phones.length ? form.phones[row] : ({ phone: "", extension: "" })
    spacing: 12 * wf

    Row {
        width: phoneRow.labelWidth - phoneRow.spacing
        height: 64 * phoneRow.wf
        KelthText {
            width: Math.min(implicitWidth, parent.width - star.width)
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: I18n.tr("pos.customerPage.phone")
            elide: Text.ElideRight
            font.pixelSize: 22 * phoneRow.ff
            color: "#333333"
        }
        KelthText {
            id: star
            visible: phoneRow.row === 0
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            text: " *"
            font.pixelSize: 22 * phoneRow.ff
            color: "#E53935"
        }
    }
    Rectangle {
        objectName: "customerPagePhone_" + phoneRow.row
        width: (phoneRow.width - phoneRow.labelWidth - extensionLabel.width - 64 * phoneRow.wf - 3 * phoneRow.spacing) * 0.6
        height: 64 * phoneRow.wf
        radius: 4 * phoneRow.wf
        border.width: 1
        border.color: Theme.primary
        KelthText {
            anchors.fill: parent
            anchors.leftMargin: 12 * phoneRow.wf
            verticalAlignment: Text.AlignVCenter
            text: phoneRow.shown.phone
            elide: Text.ElideRight
            font.pixelSize: 22 * phoneRow.ff
            color: Theme.textSelection
        }
        TapArea { onClicked: phoneRow.form.onTapPhoneNumber(phoneRow.row) }
    }
    KelthText {
        id: extensionLabel
        width: 110 * phoneRow.wf
        height: 64 * phoneRow.wf
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignRight
        text: I18n.tr("pos.customerPage.extension")
        elide: Text.ElideRight
        font.pixelSize: 22 * phoneRow.ff
        color: "#333333"
    }
    Rectangle {
        objectName: "customerPageExtension_" + phoneRow.row
        width: (phoneRow.width - phoneRow.labelWidth - extensionLabel.width - 64 * phoneRow.wf - 3 * phoneRow.spacing) * 0.4
        height: 64 * phoneRow.wf
        radius: 4 * phoneRow.wf
        border.width: 1
        border.color: Theme.primary
        KelthText {
            anchors.fill: parent
            anchors.leftMargin: 12 * phoneRow.wf
            verticalAlignment: Text.AlignVCenter
            text: phoneRow.shown.extension
            elide: Text.ElideRight
            font.pixelSize: 22 * phoneRow.ff
            color: Theme.textSelection
        }
        TapArea { onClicked: phoneRow.form.onTapExtension(phoneRow.row) }
    }
    Item {
        objectName: phoneRow.row === 0 ? "customerPageAddPhone" : "customerPageRemovePhone_" + phoneRow.row
        width: 64 * phoneRow.wf
        height: 64 * phoneRow.wf
        KelthIcon {
            anchors.centerIn: parent
            codePoint: phoneRow.row === 0 ? 0xF2BC : 0xF2C2
            color: phoneRow.row === 0 ? Theme.primary : "#E53935"
            font.pixelSize: 36 * phoneRow.ff
        }
        TapArea {
            onClicked: phoneRow.row === 0 ? phoneRow.form.onAddPhoneNumber() : phoneRow.form.onRemovePhoneNumber(phoneRow.row)
        }
    }
}
