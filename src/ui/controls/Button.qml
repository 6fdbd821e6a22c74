import QtQuick
import Kelth.Controls
import QtQuick.Shapes

// The standard raised button: a label (or any content) on a rounded fill
// with a thin outline and an optional corner badge. Sizes are design units;
// the caller scales them. `enabled: false` draws it disabled.
Item {
    id: button
    property string text
    property Component content: null          // drawn instead of `text` when given
    property color textColor: "white"
    property real fontSize: 30
    property bool bold: false
    property color backgroundColor: Theme.primary
    property real borderRadius: 8
    property color borderColor: Theme.primary
    property bool noBorder: false
    property real elevation: 2
    property real padding: 2 * DesignScale.fontFactor
    property real margin: 0
    property string badgeText
    signal pressed()

    implicitWidth: label.implicitWidth + 2 * (padding + margin) + 24
    implicitHeight: label.implicitHeight + 2 * (padding + margin) + 12
    opacity: enabled ? 1 : 0.5

    Rectangle {
        objectName: "buttonShadow"
        visible: button.elevation > 0
        anchors.fill: face
        anchors.topMargin: button.elevation
        anchors.bottomMargin: -button.elevation
        radius: button.borderRadius
        color: "#33000000"
    }
    Rectangle {
        id: face
        objectName: "buttonFace"
        anchors.fill: parent
        anchors.margins: button.margin
        radius: button.borderRadius
        color: tap.pressed ? Qt.darker(button.backgroundColor, 1.1) : button.backgroundColor
        border.width: button.noBorder ? 0 : 1
        border.color: button.borderColor
        clip: true

        KelthText {
            id: label
            objectName: "buttonLabel"
            visible: button.content === null
            anchors.fill: parent
            anchors.margins: button.padding
            text: button.text
            color: button.textColor
            font.pixelSize: button.fontSize
            font.bold: button.bold
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        Loader {
            anchors.centerIn: parent
            sourceComponent: button.content
        }

        // The corner badge: a triangle over the top-right corner with its text
        // along the diagonal.
        Item {
            objectName: "buttonBadge"
            visible: ControlRules.showsBadge(button.badgeText)
            width: 35
            height: 35
            anchors.top: parent.top
            anchors.right: parent.right
            Shape {
                anchors.fill: parent
                ShapePath {
                    fillColor: Theme.primary
                    strokeColor: "transparent"
                    startX: 0; startY: 0
                    PathLine { x: 35 - button.borderRadius; y: 0 }
                    PathArc { x: 35; y: button.borderRadius; radiusX: button.borderRadius; radiusY: button.borderRadius }
                    PathLine { x: 35; y: 35 }
                    PathLine { x: 0; y: 0 }
                }
            }
            KelthText {
                x: 14
                y: 1
                rotation: 45
                text: button.badgeText
                color: "white"
                font.family: "KelthIcons"
                font.bold: true
                font.pixelSize: 15
            }
        }
    }
    TapArea {
        id: tap
        enabled: button.enabled
        onClicked: button.pressed()
    }
}
