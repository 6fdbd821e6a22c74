import QtQuick
import Kelth.Controls
import Kelth.Pos

// The delivery fee: digits typed enter as cents, shown as "$1,234.56".
Item {
    id: row
    property CustomerInfoController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    implicitHeight: 64 * wf
    KelthText {
        id: label
        width: 230 * row.wf
        anchors.verticalCenter: parent.verticalCenter
        text: I18n.tr("customerInfo.deliveryFee")
        elide: Text.ElideRight
        font.pixelSize: 22 * row.ff
        color: "#333333"
    }
    InputTextField {
        contentPadding: 8 * row.wf
        objectName: "customerField_deliveryFee"
        anchors.left: label.right
        width: 300 * row.wf
        height: parent.height
        fontSize: 22 * row.ff
        inputMethodHints: Qt.ImhDigitsOnly
        text: row.controller ? row.controller.fields.deliveryFee : ""
        onChanged: (t) => row.controller.editField("deliveryFee", t)
    }
}
