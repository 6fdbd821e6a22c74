import QtQuick
import Kelth.Controls
import Kelth.Pos

// One payout of the day with its menu button; the menu offers edit, void
// and print.
Rectangle {
    id: row
    objectName: "payoutHistoryRow_" + index
    required property int index
    required property var cells
    required property bool selected
    required property bool menuOpen
    required property var history
    required property var columns
    readonly property real wf: DesignScale.widthFactor
    width: 2300 * wf
    height: menuOpen ? 80 * wf + menu.height : 80 * wf
    color: selected ? Theme.primaryLight : "white"

    MouseArea { anchors.fill: parent; onClicked: row.history.tapRow(row.index) }
    Row {
        id: cellRow
        height: 80 * row.wf
        Repeater {
            model: row.cells
            KelthText {
                required property string modelData
                required property int index
                width: row.columns[index].width * row.wf
                height: cellRow.height
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: modelData
                font.pixelSize: 22 * row.wf
            }
        }
        Item {
            width: row.columns[7].width * row.wf
            height: cellRow.height
            KelthIcon {
                objectName: "payoutMenu_" + row.index
                anchors.centerIn: parent
                codePoint: 0xF359
                color: Theme.primary
                font.pixelSize: 34 * row.wf
                Accessible.name: I18n.tr("pos.payoutPage.history.seeMore")
                MouseArea { anchors.fill: parent; anchors.margins: -20; onClicked: row.history.toggleMenu(row.index) }
            }
        }
    }
    Column {
        id: menu
        visible: row.menuOpen
        anchors.top: cellRow.bottom
        x: 1900 * row.wf
        width: 380 * row.wf
        PayoutPageHistoryOperation {
            objectName: "payoutEdit_" + row.index
            glyph: 0xF2F3
            label: I18n.tr("pos.payoutPage.history.edit")
            onTapped: row.history.edit(row.index)
        }
        PayoutPageHistoryOperation {
            objectName: "payoutVoid_" + row.index
            glyph: 0xF2BA
            label: I18n.tr("pos.payoutPage.history.void")
            onTapped: row.history.voidRow(row.index)
        }
        PayoutPageHistoryOperation {
            objectName: "payoutPrint_" + row.index
            glyph: 0xF2D5
            label: I18n.tr("pos.payoutPage.history.print")
            onTapped: row.history.printRow(row.index)
        }
    }
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
}
