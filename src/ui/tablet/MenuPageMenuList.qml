import QtQuick
import Kelth.Controls
import Kelth.Tablet

// One row of the category panel: a menu's heading (a blank space with one
// menu) or one of its categories, filled while selected.
Item {
    id: row
    property int rowIndex: 0
    property string kind: "space"
    property string name
    property bool selected: false
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    signal tapped()
    objectName: kind === "category" ? "menuCategory_" + rowIndex : "menuHeading_" + rowIndex
    height: kind === "space" ? 20 * hf : kind === "heading" ? 90 * hf : 110 * hf

    Rectangle {
        visible: row.kind === "heading"
        anchors.fill: parent
        anchors.topMargin: 10 * row.hf
        color: "#EEEEEE"
        KelthText {
            anchors.fill: parent
            anchors.leftMargin: 20 * row.wf
            anchors.rightMargin: 20 * row.wf
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: row.name
            color: "#333333"
            font.pixelSize: 30 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
    }

    Rectangle {
        visible: row.kind === "category"
        anchors.fill: parent
        anchors.topMargin: 10 * row.hf
        anchors.bottomMargin: 10 * row.hf
        radius: 12 * row.wf
        color: row.selected ? Theme.primary : "transparent"
        border.width: row.selected ? 2 : 0
        border.color: Theme.primary
        KelthText {
            anchors.fill: parent
            anchors.leftMargin: 24 * row.wf
            anchors.rightMargin: 24 * row.wf
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: row.name
            color: row.selected ? "white" : "#555555"
            font.pixelSize: 34 * DesignScale.fontFactor
        }
        MouseArea { anchors.fill: parent; onClicked: row.tapped() }
    }
}
