import QtQuick
import Kelth.Controls

// One time choice: a bordered label; drawn disabled while no line is picked,
// dark while pressed. A tap always runs its action.
Rectangle {
    id: button
    property string label
    property bool disabled: false
    property color textColor: Theme.primary
    property real textSize: 40
    property color fill: "transparent"
    property color edge: textColor
    signal triggered()
    readonly property real ff: DesignScale.fontFactor

    width: 248 * DesignScale.widthFactor
    // Eight stacked in the choices' column: 40 px at least, the floor that still fits them.
    height: Math.max(78.5 * DesignScale.heightFactor, 40)
    radius: 5 * DesignScale.widthFactor
    border.width: 2 * DesignScale.widthFactor
    border.color: tap.pressed ? Theme.primaryDark : disabled ? "#33000000" : edge
    color: tap.pressed ? Theme.primaryDark : disabled ? "transparent" : fill

    KelthText {
        anchors.fill: parent
        anchors.margins: 4 * button.ff
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        text: button.label
        color: tap.pressed ? "white" : button.disabled ? "grey" : button.textColor
        font.pixelSize: button.textSize * button.ff
    }
    MouseArea {
        id: tap
        anchors.fill: parent
        onClicked: button.triggered()
    }
}
