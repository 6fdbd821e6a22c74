import QtQuick
import Kelth.Controls
import Kelth.Pos

// The split by item: the source order's lines on the left (tap to select),
// the strip of checks (tap a check to place the selection, a line to take it
// out) and the add and jump buttons on the right.
Item {
    id: view
    objectName: "SplitDishView"
    required property SplitDishController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property real columnWidth: 500 * wf
    readonly property real margin: 16 * wf

    Rectangle {
        id: source
        objectName: "splitDishSource"
        x: view.margin
        width: view.columnWidth
        height: parent.height
        border.color: "#DDDDDD"
        radius: 6

        KelthText {
            id: sourceHeading
            x: 10 * view.wf
            y: 10 * view.hf
            width: parent.width - 20 * view.wf
            elide: Text.ElideRight
            text: I18n.tr("originalOrder")
            font.bold: true
            font.pixelSize: DesignScale.readable(28)
        }
        Flickable {
            id: sourceList
            anchors.top: sourceHeading.bottom
            anchors.topMargin: 8 * view.hf
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 8 * view.hf
            x: 10 * view.wf
            width: parent.width - 20 * view.wf
            contentHeight: groups.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: groups
                width: sourceList.width
                Repeater {
                    model: view.controller.groups
                    Column {
                        id: group
                        required property var modelData
                        required property int index
                        width: groups.width
                        Rectangle {
                            visible: group.index > 0
                            width: parent.width
                            height: 1
                            color: "#BDBDBD"
                        }
                        Repeater {
                            model: group.modelData
                            SplitDishSourceRow {
                                required property var modelData
                                width: group.width
                                row: modelData
                                onTapped: (id) => view.controller.originalItemOnClicked(id)
                            }
                        }
                    }
                }
            }
        }
    }

    Flickable {
        id: strip
        objectName: "splitDishStrip"
        x: source.x + source.width + view.margin
        width: side.x - x - view.margin
        height: parent.height
        contentWidth: checks.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        NumberAnimation {
            id: scroll
            target: strip
            property: "contentX"
            duration: 100
            easing.type: Easing.InOutQuad
        }
        Connections {
            target: view.controller
            function onScrollRequested(offset) {
                scroll.stop()
                scroll.to = Math.max(0, Math.min(offset * view.wf, strip.contentWidth - strip.width))
                scroll.start()
            }
        }
        Row {
            id: checks
            height: strip.height
            spacing: view.margin
            Repeater {
                model: view.controller.checks
                SplitDishCheckColumn {
                    required property var modelData
                    required property int index
                    objectName: "splitDishCheck_" + index
                    width: view.columnWidth
                    height: checks.height
                    check: modelData
                    position: index
                    onPlace: (number) => view.controller.splitItemClicked(number)
                    onRemove: (number, id) => view.controller.removeSplitItemOnClicked(number, id)
                    onDeleted: (position) => view.controller.deleteSplitedInvoice(position)
                }
            }
        }
    }

    Column {
        id: side
        x: view.width - width - view.margin
        width: Math.max(120 * view.wf, 56)
        height: parent.height
        spacing: 12 * view.hf
        Button {
            objectName: "splitDishAdd"
            width: side.width
            height: width
            content: Component {
                KelthIcon {
                    codePoint: 0xF314
                    color: "white"
                    font.pixelSize: DesignScale.readable(40)
                }
            }
            onPressed: view.controller.newCheck()
        }
        Flickable {
            width: side.width
            height: side.height - side.width - side.spacing
            contentHeight: jumps.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            Column {
                id: jumps
                spacing: 8 * view.hf
                Repeater {
                    model: view.controller.checks
                    Rectangle {
                        required property var modelData
                        required property int index
                        objectName: "splitDishJump_" + index
                        width: side.width
                        height: width
                        radius: 6
                        color: jumpTap.pressed ? Theme.primaryLight : "white"
                        border.color: Theme.primary
                        border.width: 2
                        KelthText {
                            anchors.centerIn: parent
                            text: parent.modelData.number
                            color: Theme.primary
                            font.bold: true
                            font.pixelSize: DesignScale.readable(32)
                        }
                        MouseArea {
                            id: jumpTap
                            anchors.fill: parent
                            onClicked: view.controller.scrollTo(parent.index)
                        }
                    }
                }
            }
        }
    }
}
