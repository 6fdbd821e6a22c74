import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The options page's bar: close (a new line only) and the line's name; the
// running subtotal over the total.
Rectangle {
    id: bar
    objectName: "OptionsPageHeader"
    property TabletOptionsPageController controller
    readonly property real wf: DesignScale.widthFactor
    width: parent ? parent.width : 0
    height: 170 * DesignScale.heightFactor
    color: Theme.primary

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 24 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        spacing: 24 * bar.wf
        Item {
            objectName: "optionsClose"
            visible: bar.controller && !bar.controller.editMode
            width: Math.max(44, 100 * bar.wf)
            height: width
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF2BA  // close
                color: "white"
                font.pixelSize: 60 * DesignScale.fontFactor
            }
            TapArea { anchors.fill: parent; onClicked: bar.controller.closeTap() }
        }
        KelthText {
            objectName: "optionsLineName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, bar.width * 0.45)
            elide: Text.ElideRight
            text: bar.controller ? bar.controller.lineName : ""
            color: "white"
            font.pixelSize: 44 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
    }
    Column {
        anchors.right: parent.right
        anchors.rightMargin: 24 * bar.wf
        anchors.verticalCenter: parent.verticalCenter
        width: bar.width * 0.45
        Flow {
            objectName: "optionsSubtotalRow"
            width: parent.width
            layoutDirection: Qt.RightToLeft
            // Laid right to left: the last text stands rightmost.
            Repeater {
                model: bar.controller ? bar.controller.subtotalRow.slice().reverse() : []
                KelthText {
                    required property string modelData
                    text: modelData
                    color: "white"
                    font.pixelSize: 18 * DesignScale.fontFactor
                }
            }
        }
        KelthText {
            objectName: "optionsTotal"
            anchors.right: parent.right
            text: bar.controller ? bar.controller.totalText : ""
            color: "white"
            font.pixelSize: 48 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
    }
}
