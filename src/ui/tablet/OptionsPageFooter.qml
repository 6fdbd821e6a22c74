import QtQuick
import Kelth.Controls
import Kelth.Tablet

// Under every step: back or cancel at the left, next, skip or add to cart at
// the right.
Rectangle {
    id: footer
    objectName: "OptionsPageFooter"
    property TabletOptionsPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    width: parent ? parent.width : 0
    height: 180 * hf
    color: "white"

    Rectangle {
        objectName: "optionsLeft"
        visible: footer.controller && footer.controller.leftVisible
        anchors.left: parent.left
        anchors.leftMargin: 48 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(250 * footer.wf, leftText.implicitWidth + 32)
        height: Math.max(44, 80 * footer.hf)
        radius: 12 * footer.wf
        color: "white"
        border.width: 2
        border.color: Theme.primary
        KelthText {
            id: leftText
            anchors.centerIn: parent
            text: footer.controller ? footer.controller.leftLabel : ""
            color: Theme.primary
            font.pixelSize: 30 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
        TapArea { anchors.fill: parent; onClicked: footer.controller.leftTap() }
    }
    Rectangle {
        objectName: "optionsRight"
        anchors.right: parent.right
        anchors.rightMargin: 48 * footer.wf
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(250 * footer.wf, rightText.implicitWidth + 32)
        height: Math.max(44, 80 * footer.hf)
        radius: 12 * footer.wf
        color: Theme.primary
        KelthText {
            id: rightText
            anchors.centerIn: parent
            text: footer.controller ? footer.controller.rightLabel : ""
            color: "white"
            font.pixelSize: 30 * DesignScale.fontFactor
            font.weight: Font.Bold
        }
        TapArea { anchors.fill: parent; onClicked: footer.controller.rightTap() }
    }
}
