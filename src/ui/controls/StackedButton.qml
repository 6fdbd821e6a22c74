import QtQuick
import Kelth.Controls

// A flat button whose content is a row or a column of controls on a
// bordered box; `children` of the content go into `content`.
Rectangle {
    id: button
    default property alias content: stack.data
    property bool horizontal: false
    property color foregroundColor: Theme.primary
    property color backgroundColor: "transparent"
    property real borderRadius: 1
    property color borderColor: Theme.primary
    property real borderWidth: 1
    property real padding: 8
    signal pressed()

    implicitWidth: Math.max(10, stack.implicitWidth + 2 * padding)
    implicitHeight: Math.max(10, stack.implicitHeight + 2 * padding)
    radius: borderRadius
    color: backgroundColor
    border.color: borderColor
    border.width: borderWidth

    Grid {
        id: stack
        anchors.centerIn: parent
        columns: button.horizontal ? 100 : 1
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter
    }
    Rectangle {
        anchors.fill: parent
        radius: button.borderRadius
        color: button.foregroundColor
        opacity: tap.pressed ? 0.12 : 0
    }
    TapArea { id: tap; enabled: button.enabled; onClicked: button.pressed() }
}
