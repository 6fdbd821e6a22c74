import QtQuick
import Kelth.Controls
import Kelth.Pos

// One table as the controller draws it: the box in its status colour, the
// shape picture turned by the table's rotation (the box and texts stay
// upright), the names and information lines, and the QR badge.
Item {
    id: table
    property var view: ({})
    // The editor greys free tables.
    property bool greyFree: false
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor
    signal tapped()

    x: view.x || 0
    y: view.y || 0
    width: view.width || 0
    height: view.height || 0

    Rectangle {
        objectName: "tableBox"
        anchors.fill: parent
        radius: 5 * table.wf
        color: table.greyFree && table.view.available ? Qt.rgba(0.62, 0.62, 0.62, 0.6)
               : (table.view.fill ? table.view.fill : Theme.primary)
    }
    Item {
        id: inset
        anchors.fill: parent
        anchors.margins: 5 * table.wf
        Image {
            id: picture
            anchors.centerIn: parent
            source: table.view.image || ""
            // Scaled down to fit, never enlarged.
            readonly property real fit: Math.min(1, inset.width / Math.max(1, implicitWidth),
                                                 inset.height / Math.max(1, implicitHeight))
            width: implicitWidth * fit
            height: implicitHeight * fit
            fillMode: Image.PreserveAspectFit
            rotation: table.view.rotation || 0
            smooth: true
        }
    }
    Column {
        anchors.centerIn: parent
        width: parent.width
        Repeater {
            model: (table.view.customerName ? [table.view.customerName] : [])
                   .concat([table.view.title || ""]).concat(table.view.lines || [])
            KelthText {
                required property var modelData
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                // A long name takes another line rather than going below the floor.
                wrapMode: Text.Wrap
                text: modelData
                color: table.view.darkText ? "black" : "white"
                font.pixelSize: DesignScale.readable(14)
                font.weight: Font.DemiBold
                lineHeight: 1.0
            }
        }
    }
    Rectangle {
        objectName: "qrBadge"
        visible: !!table.view.qrBadge
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: -1 * table.wf
        anchors.rightMargin: -1 * table.wf
        width: glyph.implicitWidth + 10 * table.wf
        height: width
        radius: width / 2
        color: "red"
        KelthIcon {
            id: glyph
            anchors.centerIn: parent
            codePoint: 0xF3CD
            color: "white"
            font.pixelSize: 15 * table.ff
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: table.tapped()
    }
}
