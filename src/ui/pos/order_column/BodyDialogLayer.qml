import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order column's dialogs over the page, as the BodyDialogHost holds
// them: each body centred over its own darkened barrier, made with the
// properties it was opened with; its `done(value)` closes it. (The root is
// not called `layer`: inside an Item that name is the item's own `layer`
// group property.)
Item {
    id: dialogLayer
    objectName: "bodyDialogLayer"
    property BodyDialogHost host
    anchors.fill: parent
    z: 900

    Repeater {
        model: dialogLayer.host ? dialogLayer.host.dialogs : []
        delegate: Item {
            id: entry
            required property var modelData
            objectName: "bodyDialog"
            width: dialogLayer.width
            height: dialogLayer.height
            Rectangle {
                objectName: "bodyDialogMask"
                anchors.fill: parent
                color: "#80000000"
                MouseArea {
                    objectName: "bodyDialogBarrier"
                    anchors.fill: parent
                    onClicked: dialogLayer.host.barrierTapped(entry.modelData.id)
                }
            }
            // A tap on the card itself is no tap outside.
            MouseArea { anchors.fill: body }
            Loader {
                id: body
                objectName: "bodyDialogCard"
                anchors.centerIn: parent
                width: entry.modelData.horizontalInset > 0
                       ? dialogLayer.width - 2 * entry.modelData.horizontalInset * DesignScale.widthFactor
                       : entry.modelData.width > 0 ? entry.modelData.width * DesignScale.widthFactor
                       : (item ? item.implicitWidth : 0)
                height: item ? item.implicitHeight : 0
                Component.onCompleted: setSource(entry.modelData.url, entry.modelData.properties)
            }
            Connections {
                target: body.item
                ignoreUnknownSignals: true
                function onDone(value) { dialogLayer.host.answer(entry.modelData.id, value) }
            }
        }
    }
}
