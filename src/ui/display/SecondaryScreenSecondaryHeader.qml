import QtQuick
import Kelth.Controls
import Kelth.Display

// A white titled bar with a grey line under it, no back control.
Rectangle {
    id: header
    objectName: "secondaryScreenSecondaryHeader"
    property var theme: null
    property string title
    implicitHeight: 64 * DesignScale.heightFactor
    height: implicitHeight
    color: "white"

    KelthText {
        objectName: "secondaryHeaderTitle"
        anchors.centerIn: parent
        width: parent.width - 40 * DesignScale.widthFactor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: header.title
        font.weight: 700
        font.pixelSize: 24 * DesignScale.fontFactor
        color: header.theme ? header.theme.primary : "#6CBEBF"
        Behavior on color { ColorAnimation { duration: DisplayContext.themeAnimationMs } }
    }
    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 2
        color: "#E0E0E0"
    }
}
