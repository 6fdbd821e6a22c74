import QtQuick
import Kelth.Controls
import Kelth.Display

// The display's top bar: the logo at the leading edge and the clock in a
// white box in the middle.
Rectangle {
    id: header
    objectName: "secondaryScreenHeader"
    property var theme: null
    readonly property real preferredHeight: 64 * DesignScale.heightFactor
    implicitHeight: preferredHeight
    height: preferredHeight
    color: theme ? theme.primary : "#6CBEBF"
    Behavior on color { ColorAnimation { duration: DisplayContext.themeAnimationMs } }

    Item {
        width: 200 * DesignScale.widthFactor
        height: parent.height
        KelthIcon {
            anchors.centerIn: parent
            codePoint: 0xF355
            color: "white"
            font.pixelSize: 50 * DesignScale.fontFactor
        }
    }
    Rectangle {
        anchors.centerIn: parent
        width: 360 * DesignScale.widthFactor
        height: parent.height * 0.7
        radius: 50 * DesignScale.fontFactor
        color: "white"
        SecondaryScreenHeaderTitle {
            anchors.centerIn: parent
            theme: header.theme
        }
    }
}
