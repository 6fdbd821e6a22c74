import QtQuick
import Kelth.Controls
import Kelth.Pos

// The order column's dialogs over the page, as the BodyDialogHost holds
// them: each body centred over its own darkened barrier, made with the
// properties it was opened with; its `done(value)` closes it.
Item {
    id: layer
    objectName: "bodyDialogLayer"
    property BodyDialogHost host
    anchors.fill: parent
    z: 900

    Repeater {
        model: layer.host ? layer.host.dialogs : []
        delegate: Item {
            id: entry
            required property var modelData
            width: layer.width
            height: layer.height
            Rectangle {
                anchors.fill: parent
                color: "#80000000"
                MouseArea {
                    objectName: "bodyDialogBarrier"
                    anchors.fill: parent
                    onClicked: layer.host.barrierTapped(entry.modelData.id)
                }
            }
            Loader {
                id: body
                anchors.centerIn: parent
                width: entry.modelData.horizontalInset > 0
                       ? layer.width - 2 * entry.modelData.horizontalInset * DesignScale.widthFactor
                       : entry.modelData.width > 0 ? entry.modelData.width * DesignScale.widthFactor
                       : (item ? item.implicitWidth : 0)
                height: item ? item.implicitHeight : 0
                Component.onCompleted: setSource(entry.modelData.url, entry.modelData.properties)
            }
            Connections {
                target: body.item
                ignoreUnknownSignals: true
                function onDone(value) { layer.host.answer(entry.modelData.id, value) }
            }
        }
    }
}
