import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order page's own dialog over the page: a dimmed barrier (a tap on it
// closes the dialog with nothing) and the body the host names.
Item {
    id: layer
    objectName: "PageDialogLayer"
    required property PageDialogHost host
    visible: host.kind.length > 0
    MouseArea {
        anchors.fill: parent
        onClicked: layer.host.barrierTapped()
        Rectangle { anchors.fill: parent; color: "#80000000" }
    }
    Loader {
        anchors.centerIn: parent
        sourceComponent: layer.host.kind === "number" ? number
                       : layer.host.kind === "scale" ? scale
                       : layer.host.kind === "customItem" ? custom
                       : layer.host.kind === "backOffice" ? backOffice : null
    }
    Component { id: number; NumberInputPopup { controller: layer.host.body } }
    Component { id: scale; ReadScaleDialog { controller: layer.host.body } }
    Component { id: custom; CustomItemView { controller: layer.host.body } }
    Component { id: backOffice; MenuItemBoPopup { controller: layer.host.body } }
}
