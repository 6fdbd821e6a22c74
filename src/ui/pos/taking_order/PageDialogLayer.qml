import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order page's own dialog over the page: a dimmed barrier (a tap on it
// closes the dialog with nothing) and the body the host names, made with its
// controller as a plain value, so nothing re-reads the host while the page
// is torn down.
Item {
    id: layer
    objectName: "PageDialogLayer"
    required property PageDialogHost host
    visible: body.item !== null
    MouseArea {
        anchors.fill: parent
        onClicked: if (layer.host) layer.host.barrierTapped()
        Rectangle { objectName: "pageDialogMask"; anchors.fill: parent; color: "#80000000" }
    }
    // A tap on the card itself is no tap outside.
    MouseArea { anchors.fill: body }
    Loader {
        id: body
        objectName: "pageDialogBody"
        anchors.centerIn: parent
    }
    function showBody() {
        if (host && host.body && host.page.toString().length > 0)
            body.setSource(host.page, { "controller": host.body })
        else
            body.source = ""
    }
    Connections {
        target: layer.host
        function onDialogChanged() { layer.showBody() }
    }
    Component.onCompleted: showBody()
}
