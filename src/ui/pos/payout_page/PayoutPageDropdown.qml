import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A labelled single-choice list: items by their display text; a current
// value outside the items shows no selection.
Item {
    id: dropdown
    property string label
    property var items: []
    property int currentIndex: -1
    signal chosen(string value)
    readonly property real wf: DesignScale.widthFactor
    height: 90 * wf

    KelthText {
        id: caption
        width: 220 * dropdown.wf
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        text: dropdown.label
        font.pixelSize: 26 * dropdown.wf
    }
    Rectangle {
        id: frame
        objectName: dropdown.objectName + "_box"
        anchors.left: caption.right
        anchors.leftMargin: 16 * dropdown.wf
        anchors.right: parent.right
        height: parent.height
        radius: 6 * dropdown.wf
        border.width: 2
        border.color: Theme.primary
        KelthText {
            objectName: dropdown.objectName + "_text"
            x: 16 * dropdown.wf
            width: parent.width - 70 * dropdown.wf
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: dropdown.currentIndex >= 0 && dropdown.currentIndex < dropdown.items.length
                  ? dropdown.items[dropdown.currentIndex].label : ""
            font.pixelSize: 26 * dropdown.wf
        }
        KelthIcon {
            anchors.right: parent.right
            anchors.rightMargin: 16 * dropdown.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF33D
            rotation: popup.visible ? 180 : 0
            font.pixelSize: 26 * dropdown.wf
            color: "#616161"
        }
        TapArea { onClicked: popup.open() }
        QQC.Popup {
            id: popup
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
                    height: 64 * dropdown.wf
                    color: index === dropdown.currentIndex ? Theme.primaryLight : "white"
                    KelthText {
                        x: 16 * dropdown.wf
                        width: parent.width - 32 * dropdown.wf
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData.label
                        font.pixelSize: 24 * dropdown.wf
                    }
                    TapArea {
                        onClicked: { popup.close(); dropdown.chosen(modelData.value) }
                    }
                }
            }
        }
    }
}
