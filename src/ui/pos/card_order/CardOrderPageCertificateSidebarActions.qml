import QtQuick
import Kelth.Controls

// The line actions beside the sidebar, top to bottom: add, minus, delete.
Rectangle {
    id: actions
    objectName: "CardOrderPageCertificateSidebarActions"
    readonly property real hf: DesignScale.heightFactor
    signal change(int by)
    signal remove()
    color: "#F5F5F5"
    border.width: 1
    border.color: "#DEDEDE"

    Column {
        anchors.top: parent.top
        anchors.topMargin: 12
        anchors.horizontalCenter: parent.horizontalCenter
        width: parent.width - 16
        spacing: 12
        Repeater {
            model: [
                { name: "add", key: "cardOrderPage.add", glyph: 0xF314 },
                { name: "minus", key: "cardOrderPage.minus", glyph: 0xF31E },
                { name: "delete", key: "cardOrderPage.delete", glyph: 0xF2C6 }
            ]
            Rectangle {
                required property var modelData
                objectName: "certificateAction_" + modelData.name
                width: parent.width
                height: Math.max(100 * actions.hf, 80)
                radius: 8
                color: tap.pressed ? Theme.primaryDark : (modelData.name === "delete" ? "#C62828" : Theme.primary)
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 4
                    KelthIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        codePoint: modelData.glyph
                        color: "white"
                        font.pixelSize: DesignScale.readable(26)
                    }
                    KelthText {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: I18n.tr(modelData.key)
                        color: "white"
                        font.pixelSize: DesignScale.readable(16)
                    }
                }
                MouseArea {
                    id: tap
                    anchors.fill: parent
                    onClicked: modelData.name === "delete" ? actions.remove()
                                                            : actions.change(modelData.name === "add" ? 1 : -1)
                }
            }
        }
    }
}
