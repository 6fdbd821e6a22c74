import QtQuick
import Kelth.Controls

// Stands in for the web view where no web engine is installed: the address.
Rectangle {
    id: view
    property var page: null
    color: "#f4f4f4"
    Column {
        anchors.centerIn: parent
        spacing: 16
        KelthText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "No web engine is installed; the page would show:"
            font.pixelSize: 24
            color: "#555555"
        }
        KelthText {
            objectName: "webAddress"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.page ? view.page.url.toString() : ""
            font.pixelSize: 28
        }
    }
}
