import QtQuick
import Kelth.Controls
import Kelth.Pos

// The shift choice: a header with its close icon, one button per shift (the
// marked one filled) and "OK".
Rectangle {
    id: view
    objectName: "ShiftSelectionView"
    property ShiftSelectionController controller: ShiftSelectionController {}
    signal done(var value)
    readonly property real ff: DesignScale.fontFactor
    implicitWidth: 700 * DesignScale.widthFactor
    implicitHeight: column.implicitHeight
    radius: 8
    color: "white"
    clip: true

    Connections {
        target: view.controller
        function onFinished(value) { view.done(value) }
    }

    Column {
        id: column
        width: parent.width
        Rectangle {
            width: parent.width
            height: 100 * view.ff
            radius: 8
            color: Theme.primary
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                x: 30 * view.ff
                width: parent.width - 140 * view.ff
                elide: Text.ElideRight
                text: I18n.tr("clockInOut.shiftSelectionTitle")
                color: "white"
                font.pixelSize: 36 * view.ff
            }
            KelthIcon {
                objectName: "shiftSelectionClose"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 30 * view.ff
                codePoint: 62138
                color: "white"
                font.pixelSize: 44 * view.ff
                MouseArea { anchors.fill: parent; anchors.margins: -20 * view.ff; onClicked: view.controller.close() }
            }
        }
        Flickable {
            objectName: "shiftList"
            width: parent.width
            height: Math.max(300 * view.ff, Math.min(500 * view.ff, shifts.implicitHeight))
            contentHeight: shifts.implicitHeight
            clip: true
            Column {
                id: shifts
                width: parent.width
                topPadding: 20 * view.ff
                bottomPadding: 20 * view.ff
                spacing: 20 * view.ff
                Repeater {
                    model: view.controller.rows
                    Rectangle {
                        required property var modelData
                        required property int index
                        readonly property bool marked: index === view.controller.marked
                        objectName: "shift_" + index
                        x: 30 * view.ff
                        width: shifts.width - 60 * view.ff
                        height: 120 * view.ff
                        radius: 8
                        border.width: 2
                        border.color: Theme.primary
                        color: marked ? Theme.primary : "white"
                        KelthText {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 24 * view.ff
                            width: parent.width * 0.7
                            elide: Text.ElideRight
                            text: parent.modelData.range
                            color: parent.marked ? "white" : "black"
                            font.pixelSize: 34 * view.ff
                        }
                        KelthText {
                            anchors.verticalCenter: parent.verticalCenter
                            anchors.right: parent.right
                            anchors.rightMargin: 24 * view.ff
                            text: parent.modelData.staffType
                            color: parent.marked ? "white" : "black"
                            font.pixelSize: 34 * view.ff
                        }
                        MouseArea { anchors.fill: parent; onClicked: view.controller.mark(parent.index) }
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: 140 * view.ff
            Button {
                objectName: "shiftSelectionOk"
                anchors.centerIn: parent
                width: parent.width - 60 * view.ff
                height: 100 * view.ff
                text: "OK"
                fontSize: 36 * view.ff
                onPressed: view.controller.ok()
            }
        }
    }
}
