import QtQuick
import Kelth.Controls
import Kelth.Pos

// The delete-reason dialog: title bar, one button per reason (the chosen
// one filled) and "OK", which closes with the chosen reason.
Rectangle {
    id: view
    objectName: "DeleteReasonView"
    required property DeleteReasonController controller
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 688 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight
    radius: 4
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 120 * view.ff
            radius: 4
            color: Theme.primary
            KelthText { anchors.centerIn: parent; text: I18n.tr("deteleReason"); color: "white"; font.pixelSize: 40 * view.ff }
        }
        Flickable {
            objectName: "reasonList"
            width: parent.width
            height: Math.max(500 * view.ff, Math.min(700 * view.ff, reasons.implicitHeight))
            contentHeight: reasons.implicitHeight
            clip: true
            Column {
                id: reasons
                width: parent.width
                topPadding: 10 * view.ff
                spacing: 20 * view.ff
                Repeater {
                    model: view.controller.reasons
                    Button {
                        required property var modelData
                        objectName: "reason_" + modelData.name
                        x: 20 * view.ff
                        width: reasons.width - 40 * view.ff
                        height: 120 * view.ff
                        text: modelData.name
                        fontSize: 40 * view.ff
                        backgroundColor: modelData.chosen ? Theme.primary : "white"
                        textColor: modelData.chosen ? "white" : Theme.textSelection
                        onPressed: view.controller.choose(modelData.name)
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 160 * view.ff
            Button {
                objectName: "reasonOk"
                anchors.centerIn: parent
                width: Math.min(500 * view.ff, parent.width - 40)
                height: 120 * view.ff
                text: "OK"
                fontSize: 40 * view.ff
                onPressed: view.done(view.controller.chosen)
            }
        }
    }
}
