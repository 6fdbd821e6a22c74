import QtQuick

// A text field with a drop-down shown under it in the window's overlay
// layer while `shown` is set; the drop-down follows the field.
Item {
    id: overlay
    objectName: "CustomDropdownOverlay"
    property Item textField
    property Component dropdown: null
    property bool shown: false
    implicitWidth: textField ? textField.implicitWidth : 0
    implicitHeight: textField ? textField.implicitHeight : 0

    Component.onCompleted: if (textField) textField.parent = overlay

    Loader {
        id: layer
        parent: overlay.Window.contentItem ? overlay.Window.contentItem : overlay
        active: overlay.shown && overlay.dropdown !== null && overlay.textField !== null
        sourceComponent: overlay.dropdown
        z: 950
        readonly property point anchor: overlay.textField && active
            ? overlay.textField.mapToItem(parent, 0, overlay.textField.height) : Qt.point(0, 0)
        x: anchor.x
        y: anchor.y
    }
}
