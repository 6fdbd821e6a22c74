import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A single choice out of `items` (their shown texts); `currentIndex` -1
// shows the hint, or nothing. The open list takes at most 40 per cent of
// the screen height.
TerminalPageSettingRow {
    id: dropdown
    property var items: []
    property int currentIndex: -1
    property string hint
    signal chosen(int index)
    readonly property bool hasSelection: currentIndex >= 0 && currentIndex < items.length

    Rectangle {
        id: frame
        objectName: dropdown.objectName + "_box"
        anchors.fill: parent
        radius: 8 * dropdown.wf
        color: Theme.primaryLight
        border.width: 2
        border.color: popup.visible ? Theme.primary : "transparent"
        KelthText {
            objectName: dropdown.objectName + "_text"
            x: 20 * dropdown.wf
            width: parent.width - 80 * dropdown.wf
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: dropdown.hasSelection ? dropdown.items[dropdown.currentIndex] : dropdown.hint
            color: dropdown.hasSelection ? "#212121" : "#757575"
            font.pixelSize: 28 * dropdown.wf
        }
        KelthIcon {
            anchors.right: parent.right
            anchors.rightMargin: 20 * dropdown.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF33D
            rotation: popup.visible ? 180 : 0
            font.pixelSize: 26 * dropdown.wf
            color: "#616161"
        }
        TapArea { onClicked: popup.open() }
        QQC.Popup {
            id: popup
            objectName: dropdown.objectName + "_list"
            y: frame.height + 4
            width: frame.width
            padding: 0
            background: Rectangle { radius: 8 * dropdown.wf; border.color: "#E0E0E0" }
            contentItem: ListView {
                implicitHeight: Math.min(contentHeight, DesignScale.windowHeight * 0.4)
                clip: true
                model: dropdown.items
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: dropdown.objectName + "_item_" + index
                    width: ListView.view.width
                    height: 72 * dropdown.wf
                    color: index === dropdown.currentIndex ? Theme.primaryLight : "white"
                    KelthText {
                        x: 20 * dropdown.wf
                        width: parent.width - 40 * dropdown.wf
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData
                        font.pixelSize: 26 * dropdown.wf
                    }
                    TapArea {
                        onClicked: { popup.close(); dropdown.chosen(index) }
                    }
                }
            }
        }
    }
}
