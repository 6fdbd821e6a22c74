import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A single choice out of `items`, in a box framed in the primary colour;
// `currentIndex` -1 shows no choice. The owner keeps the choice.
Rectangle {
    id: dropdown
    property var items: []
    property int currentIndex: -1
    signal chosen(int index)
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property bool hasSelection: currentIndex >= 0 && currentIndex < items.length
    implicitWidth: 560 * u
    implicitHeight: Math.max(80 * u, DesignScale.minTapTarget)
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
        text: dropdown.hasSelection ? dropdown.items[dropdown.currentIndex] : ""
        color: "#212121"
        font.pixelSize: 28 * dropdown.u
    }
    KelthIcon {
        anchors.right: parent.right
        anchors.rightMargin: 20 * dropdown.u
        anchors.verticalCenter: parent.verticalCenter
        codePoint: 0xF33D
        rotation: popup.visible ? 180 : 0
        font.pixelSize: 28 * dropdown.u
        color: Theme.primary
    }
    MouseArea { objectName: dropdown.objectName + "_open"; anchors.fill: parent; onClicked: popup.open() }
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
                width: ListView.view ? ListView.view.width : 0
                height: Math.max(72 * dropdown.u, DesignScale.minTapTarget)
                color: index === dropdown.currentIndex ? Theme.primaryLight : "white"
                KelthText {
                    x: 20 * dropdown.u
                    width: parent.width - 40 * dropdown.u
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    text: modelData
                    font.pixelSize: 28 * dropdown.u
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: { popup.close(); dropdown.chosen(index) }
                }
            }
        }
    }
}
