import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// The header of an option group or combo section: its title on the left,
// optional or required on the right.
Item {
    id: header
    property real u: DesignScale.widthFactor
    property string prefix: "kioskOption"
    property string title
    property string requirementKey
    property bool required: false
    property color optionalColor: "#666666"
    height: Math.max(titleText.implicitHeight, marker.implicitHeight)

    KelthText {
        id: titleText
        objectName: header.prefix + "Title"
        anchors.left: parent.left
        anchors.right: marker.left
        anchors.rightMargin: 16 * header.u
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        text: header.title
        font.pixelSize: 40 * header.u
        font.weight: Font.Bold
    }
    KelthText {
        id: marker
        objectName: header.prefix + "Marker"
        anchors.right: parent.right
        anchors.verticalCenter: titleText.verticalCenter
        text: header.requirementKey.length > 0 ? I18n.tr(header.requirementKey) : ""
        color: header.required ? Theme.primaryDark : header.optionalColor
        font.pixelSize: 32 * header.u
    }
}
