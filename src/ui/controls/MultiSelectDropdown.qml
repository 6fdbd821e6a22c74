import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls

// A multi-select dropdown over a MultiSelectList: the hint, or the ticked
// items as chips with close marks and a clear mark; a tap opens the list of
// tick boxes with the caller's footer below it. A tap beside the open list
// closes it.
Rectangle {
    id: box
    objectName: "MultiSelectDropdown"
    property MultiSelectList list
    property string hint
    property Component footer: null
    property real unit: DesignScale.widthFactor
    property real maxListHeight: 400 * unit
    property string itemPrefix: "multiSelectItem"
    radius: 6 * unit
    color: "white"
    border.width: 1
    border.color: box.list && box.list.open ? Theme.primary : "#BDBDBD"
    // It clips its content, taps too: never lower than a finger's tap.
    implicitHeight: Math.max(70 * unit, DesignScale.minTapTarget)
    clip: true

    MouseArea {
        objectName: box.objectName + "_open"
        anchors.fill: parent
        onClicked: if (box.list) box.list.openList()
    }
    KelthText {
        visible: box.list && !box.list.anyTicked
        anchors.verticalCenter: parent.verticalCenter
        x: 16 * box.unit
        width: parent.width - 70 * box.unit
        elide: Text.ElideRight
        text: box.hint
        color: "#757575"
        font.pixelSize: 24 * box.unit
    }
    ListView {
        id: chips
        visible: box.list && box.list.anyTicked
        x: 8 * box.unit
        width: parent.width - 64 * box.unit
        height: parent.height
        orientation: ListView.Horizontal
        spacing: 6 * box.unit
        clip: true
        model: box.list ? box.list.chips : []
        delegate: Rectangle {
            required property var modelData
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            height: 44 * box.unit
            width: chipText.implicitWidth + 56 * box.unit
            radius: height / 2
            color: Theme.primaryLight
            KelthText {
                id: chipText
                x: 14 * box.unit
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.label
                font.pixelSize: 20 * box.unit
            }
            KelthIcon {
                objectName: "chipClose_" + modelData.label
                anchors.right: parent.right
                anchors.rightMargin: 10 * box.unit
                anchors.verticalCenter: parent.verticalCenter
                codePoint: 0xF2BA
                font.pixelSize: 20 * box.unit
                color: "#424242"
                TapArea { onClicked: box.list.untick(modelData.index) }
            }
        }
    }
    KelthIcon {
        objectName: box.list && box.list.anyTicked ? "dropdownClear" : "dropdownArrow"
        anchors.right: parent.right
        anchors.rightMargin: 16 * box.unit
        anchors.verticalCenter: parent.verticalCenter
        codePoint: box.list && box.list.anyTicked ? 0xF2BA : 0xF33D
        rotation: box.list && box.list.open && !box.list.anyTicked ? 180 : 0
        font.pixelSize: 26 * box.unit
        color: "#616161"
        TapArea {
            onClicked: box.list.anyTicked ? box.list.clear() : box.list.openList()
        }
    }

    QQC.Popup {
        id: popup
        objectName: box.objectName + "_popup"
        y: box.height + 4 * box.unit
        width: box.width
        padding: 0
        closePolicy: QQC.Popup.CloseOnPressOutside | QQC.Popup.CloseOnEscape
        onClosed: if (box.list) box.list.close()
        background: Rectangle { radius: 12 * box.unit; color: "white"; border.color: "#E0E0E0" }
        contentItem: Column {
            ListView {
                id: rows
                width: popup.width
                height: Math.min(box.maxListHeight, contentHeight)
                clip: true
                model: box.list ? box.list.items : []
                delegate: Item {
                    required property var modelData
                    required property int index
                    objectName: box.itemPrefix + "_" + index
                    width: rows.width
                    height: 64 * box.unit
                    Rectangle {
                        id: tick
                        x: 12 * box.unit
                        anchors.verticalCenter: parent.verticalCenter
                        width: 50 * box.unit
                        height: width
                        radius: 6 * box.unit
                        color: modelData.ticked ? Theme.primary : "white"
                        border.width: 2
                        border.color: modelData.ticked ? Theme.primary : "#9E9E9E"
                        KelthIcon {
                            anchors.centerIn: parent
                            visible: modelData.ticked
                            codePoint: 0xF00C
                            color: "white"
                            font.pixelSize: 30 * box.unit
                        }
                    }
                    KelthText {
                        anchors.left: tick.right
                        anchors.leftMargin: 12 * box.unit
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        elide: Text.ElideRight
                        text: modelData.label
                        font.pixelSize: 22 * box.unit
                    }
                    MouseArea { anchors.fill: parent; onClicked: box.list.toggle(index) }
                }
            }
            Loader {
                width: popup.width
                sourceComponent: box.footer
            }
        }
    }
    Component.onCompleted: if (box.list && box.list.open) Qt.callLater(popup.open)
    Connections {
        target: box.list
        function onOpenChanged() {
            if (box.list.open) popup.open()
            else popup.close()
        }
    }
}
