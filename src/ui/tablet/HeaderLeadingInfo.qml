import QtQuick
import Kelth.Controls
import Kelth.Tablet

// The header's leading block: the order-page logo once it was found, the
// table and, at a table, the order's guest count.
Row {
    id: info
    objectName: "HeaderLeadingInfo"
    property TabletHeaderController controller
    readonly property real ff: DesignScale.fontFactor
    readonly property real wf: DesignScale.widthFactor
    height: parent ? parent.height : 0
    spacing: 20 * wf

    Item {
        objectName: "headerLogoArea"
        width: 150 * info.wf
        height: 160 * DesignScale.heightFactor
        anchors.verticalCenter: parent.verticalCenter
        Image {
            objectName: "headerLogo"
            anchors.fill: parent
            visible: info.controller && info.controller.logoAvailable
            source: visible ? info.controller.logo : ""
            fillMode: Image.PreserveAspectFit
            asynchronous: true
        }
    }
    KelthText {
        objectName: "headerTableText"
        anchors.verticalCenter: parent.verticalCenter
        text: info.controller ? info.controller.tableText : ""
        color: "white"
        font.bold: true
        font.pixelSize: 26 * info.ff
    }
    Row {
        anchors.verticalCenter: parent.verticalCenter
        visible: info.controller && info.controller.showGuests
        spacing: 10 * info.wf
        KelthIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF3DA
            color: "white"
            font.pixelSize: 30 * info.ff
        }
        KelthText {
            objectName: "headerGuests"
            anchors.verticalCenter: parent.verticalCenter
            text: info.controller ? info.controller.guests : ""
            color: "white"
            font.bold: true
            font.pixelSize: 26 * info.ff
        }
    }
}
