import QtQuick
import Kelth.Controls
import Kelth.Pos

// The phone (masked xxx-xxx-xxxx) and its extension; the controller applies
// the input rules to the user's edits.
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
        text: I18n.tr("customerInfo.phone")
        elide: Text.ElideRight
        font.pixelSize: 22 * row.ff
        color: "#333333"
    }
    InputTextField {
        contentPadding: 8 * row.wf
        id: phone
        objectName: "customerField_phone"
        anchors.left: label.right
        width: (row.width - label.width) * 0.65
        height: parent.height
        fontSize: 22 * row.ff
        hintText: "000-000-0000"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        text: row.controller ? row.controller.fields.phone : ""
        onChanged: (t) => row.controller.editField("phone", t)
    }
    InputTextField {
        contentPadding: 8 * row.wf
        objectName: "customerField_extension"
        anchors.left: phone.right
        anchors.leftMargin: 12 * row.wf
        anchors.right: parent.right
        height: parent.height
        fontSize: 22 * row.ff
        hintText: "Ext"
        inputMethodHints: Qt.ImhDialableCharactersOnly
        text: row.controller ? row.controller.fields.extension : ""
        onChanged: (t) => row.controller.editField("extension", t)
    }
}
