import QtQuick
import Kelth.Controls
import Kelth.Pos

// The floor-plan editor: the grid, the decorations, and the tables with their
// resize handles. Drags and resizes forward pointer positions in the editor's
// coordinates; the controller does the cell arithmetic. A tap opens the
// table's popover.
Item {
    id: editor
    objectName: "EditFloorPlanPage"
    required property EditFloorPlanController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    width: controller.planWidth
    height: controller.planHeight

    GridPainter {
        anchors.fill: parent
        cellSize: editor.controller.cellSize
        color: Theme.primary
    }
    Repeater {
        model: editor.controller.decorations
        FloorDecoration {
            required property var modelData
            view: modelData
        }
    }
    Repeater {
        id: tables
        model: editor.controller.tableCount
        FloorTable {
            id: entry
            required property int index
            objectName: "editTable_" + index
            view: editor.controller.tables[index] || ({})
            greyFree: true
            MouseArea {
                id: mover
                objectName: "editTableArea_" + entry.index
                anchors.fill: parent
                property bool moving: false
                property point start
                onPressed: (mouse) => { moving = false; start = mapToItem(editor, mouse.x, mouse.y) }
                onPositionChanged: (mouse) => {
                    const p = mapToItem(editor, mouse.x, mouse.y)
                    if (!moving && Math.abs(p.x - start.x) + Math.abs(p.y - start.y) < 8 * editor.wf) return
                    if (!moving) { moving = true; editor.controller.dragStart(entry.index, start.x, start.y) }
                    editor.controller.dragMove(entry.index, p.x, p.y)
                }
                onReleased: (mouse) => {
                    const p = mapToItem(editor, mouse.x, mouse.y)
                    if (moving) editor.controller.dragEnd(entry.index, p.x, p.y)
                    else editor.controller.openPopover(entry.index)
                    moving = false
                }
            }
            Rectangle {
                objectName: "resizeHandle_" + entry.index
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 2 * editor.hf
                width: 40 * editor.wf
                height: width
                radius: width / 2
                color: Theme.primaryDark
                KelthIcon {
                    anchors.centerIn: parent
                    codePoint: 0xF2FD
                    color: "white"
                    font.pixelSize: 20 * editor.ff
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: (mouse) => {
                        const p = mapToItem(editor, mouse.x, mouse.y)
                        editor.controller.resizeStart(entry.index, p.x, p.y)
                    }
                    onPositionChanged: (mouse) => {
                        const p = mapToItem(editor, mouse.x, mouse.y)
                        editor.controller.resizeMove(entry.index, p.x, p.y)
                    }
                }
            }
        }
    }

    // The popover over a transparent barrier; a tap beside it closes it.
    MouseArea {
        objectName: "popoverBarrier"
        visible: editor.controller.popoverIndex >= 0
        x: -editor.x
        y: -editor.y
        width: editor.parent ? editor.parent.width : editor.width
        height: editor.parent ? editor.parent.height : editor.height
        onClicked: editor.controller.closePopover()
    }
    EditTablePopover {
        id: popover
        visible: editor.controller.popoverIndex >= 0
        controller: editor.controller
        readonly property var anchorView: editor.controller.popoverIndex >= 0
                                          ? editor.controller.tables[editor.controller.popoverIndex] : null
        // Beside the table: to its right when there is room, else to its left.
        x: {
            if (!anchorView) return 0
            const right = anchorView.x + anchorView.width + 8 * editor.wf
            const left = anchorView.x - width - 8 * editor.wf
            return right + width <= editor.width || left < 0 ? Math.min(right, Math.max(0, editor.width - width)) : left
        }
        y: anchorView ? Math.max(0, Math.min(anchorView.y, editor.height - height)) : 0
    }
}
