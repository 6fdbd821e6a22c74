import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order page's own dialog over the page: a dimmed barrier (a tap on it
// closes the dialog with nothing) and the body the host names.
Item {
    id: layer
    objectName: "PageDialogLayer"
    required property PageDialogHost host
    readonly property string kind: host ? host.kind : ""
    readonly property QtObject body: host ? host.body : null
    visible: kind.length > 0
    MouseArea {
        anchors.fill: parent
        onClicked: if (layer.host) layer.host.barrierTapped()
        Rectangle { anchors.fill: parent; color: "#80000000" }
    }
    Loader {
        anchors.centerIn: parent
        sourceComponent: layer.body === null ? null
                       : layer.kind === "number" ? number
                       : layer.kind === "scale" ? scale
                       : layer.kind === "customItem" ? custom
                       : layer.kind === "backOffice" ? backOffice : null
    }
    Component { id: number; NumberInputPopup { controller: layer.body } }
    Component { id: scale; ReadScaleDialog { controller: layer.body } }
    Component { id: custom; CustomItemView { controller: layer.body } }
    Component { id: backOffice; MenuItemBoPopup { controller: layer.body } }
}
