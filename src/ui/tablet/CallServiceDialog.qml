import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The call for service: check-out, more water, another service; "cancel".
Rectangle {
    id: card
    objectName: "CallServiceDialog"
    signal done(var value)
    property TabletCallServiceController controller
    readonly property real u: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    implicitWidth: 900 * u
    implicitHeight: column.implicitHeight + 60 * hf
    radius: 24 * u
    color: "white"
    clip: true

    Column {
        id: column
        width: parent.width
        spacing: 20 * card.hf
        Item {
            width: parent.width
            height: 120 * card.hf
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("kiosk.callService")
                font.bold: true
                font.pixelSize: 44 * DesignScale.fontFactor
                color: "#222222"
            }
        }
        Repeater {
            model: card.controller ? card.controller.choices : []
            Rectangle {
                required property string modelData
                required property int index
                objectName: "callServiceChoice_" + index
                width: column.width
                height: 120 * card.hf
                color: "white"
                border.width: 2
                border.color: Theme.primary
                KelthText {
                    anchors.centerIn: parent
                    width: parent.width - 40 * card.u
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: I18n.tr(parent.modelData)
                    color: Theme.primary
                    font.pixelSize: 40 * DesignScale.fontFactor
                }
                MouseArea { anchors.fill: parent; onClicked: card.controller.choose(parent.index) }
            }
        }
        Rectangle {
            objectName: "callServiceCancel"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 500 * card.u
            height: 120 * card.hf
            radius: 16 * card.u
            color: Theme.primary
            KelthText {
                anchors.centerIn: parent
                text: I18n.tr("cancel")
                color: "white"
                font.pixelSize: 40 * DesignScale.fontFactor
            }
            MouseArea { anchors.fill: parent; onClicked: card.controller.cancel() }
        }
    }
}
