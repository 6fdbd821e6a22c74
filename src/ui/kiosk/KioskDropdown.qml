import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Kiosk

// A single choice out of `items` in a box with a thin primary-colour border;
// `currentIndex` -1 shows `hint`.
Rectangle {
    id: dropdown
    property var items: []
    property int currentIndex: -1
    property string hint
    signal chosen(int index)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool hasSelection: currentIndex >= 0 && currentIndex < items.length
    radius: 8 * u
    color: "white"
    border.width: Math.max(1, 2 * u)
    border.color: Theme.primary

    KelthText {
        objectName: dropdown.objectName + "_text"
        x: 20 * dropdown.u
        width: parent.width - 80 * dropdown.u
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        text: dropdown.hasSelection ? dropdown.items[dropdown.currentIndex] : dropdown.hint
        color: dropdown.hasSelection ? "#212121" : "#757575"
        font.pixelSize: Math.max(26 * dropdown.u, 14)
    }
    KelthIcon {
        anchors.right: parent.right
        anchors.rightMargin: 20 * dropdown.u
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF33D  // chevron down
        rotation: popup.visible ? 180 : 0
        font.pixelSize: Math.max(26 * dropdown.u, 14)
        color: Theme.primary
    }
    MouseArea { anchors.fill: parent; onClicked: popup.open() }
    QQC.Popup {
        id: popup
        objectName: dropdown.objectName + "_list"
        y: dropdown.height + 4
        width: dropdown.width
        padding: 0
        background: Rectangle { radius: dropdown.radius; border.color: "#E0E0E0" }
        contentItem: ListView {
            implicitHeight: Math.min(contentHeight, DesignScale.windowHeight * 0.4)
            clip: true
            model: dropdown.items
            delegate: Rectangle {
                required property var modelData
                required property int index
                objectName: dropdown.objectName + "_item_" + index
                width: ListView.view.width
                height: Math.max(64 * dropdown.u, 44)
                color: index === dropdown.currentIndex ? Theme.primaryLight : "white"
                KelthText {
                    x: 20 * dropdown.u
                    width: parent.width - 40 * dropdown.u
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: modelData
                    font.pixelSize: Math.max(26 * dropdown.u, 14)
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { popup.close(); dropdown.chosen(index) }
                }
            }
        }
    }
}
