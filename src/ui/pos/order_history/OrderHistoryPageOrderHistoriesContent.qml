import QtQuick
import Kelth.Controls
import Kelth.Pos

// The grid part: the customer's name, the title with the status and date
// sort toggles, and the rows in columns that fit the screen.
Item {
    id: content
    objectName: "OrderHistoryPageOrderHistoriesContent"
    required property OrderHistoryPageController controller
    readonly property real sf: DesignScale.fontFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property int columns: controller.columns(DesignScale.windowWidth, sf)

    component SortToggle: Item {
        id: toggle
        property string caption
        property int glyph
        signal tapped()
        implicitWidth: line.implicitWidth
        implicitHeight: 48 * content.hf
        Row {
            id: line
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6 * content.sf
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: toggle.caption
                font.pixelSize: DesignScale.readable(18)
                color: Theme.primaryDark
            }
            KelthIcon {
                anchors.verticalCenter: parent.verticalCenter
                codePoint: toggle.glyph
                color: Theme.primaryDark
                font.pixelSize: DesignScale.readable(18)
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: toggle.tapped()
        }
    }

    Column {
        id: head
        x: 12 * content.sf
        y: 12 * content.hf
        width: parent.width - 24 * content.sf
        spacing: 10 * content.hf
        KelthText {
            objectName: "historyCustomerName"
            width: parent.width
            elide: Text.ElideRight
            text: content.controller.customerName
            font.pixelSize: DesignScale.readable(24)
            font.weight: Font.Bold
        }
        Item {
            width: parent.width
            height: 48 * content.hf
            KelthText {
                anchors.verticalCenter: parent.verticalCenter
                text: I18n.tr("pos.orderHistoryPage.orderHistory")
                font.pixelSize: DesignScale.readable(20)
                font.weight: Font.Bold
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 28 * content.sf
                SortToggle {
                    objectName: "historyStatusSort"
                    caption: I18n.tr("pos.orderHistoryPage.status")
                    glyph: content.controller.statusSortGlyph
                    onTapped: content.controller.tapStatusSort()
                }
                SortToggle {
                    objectName: "historyDateSort"
                    caption: I18n.tr("pos.orderHistoryPage.date")
                    glyph: content.controller.dateSortGlyph
                    onTapped: content.controller.tapDateSort()
                }
            }
        }
    }
    GridView {
        id: grid
        objectName: "historyGrid"
        anchors.top: head.bottom
        anchors.topMargin: 12 * content.hf
        anchors.bottom: parent.bottom
        x: 12 * content.sf
        width: content.columns * cellWidth
        clip: true
        cellWidth: 165 + 20 * content.sf
        cellHeight: cellWidth / 0.9
        boundsBehavior: Flickable.StopAtBounds
        model: content.controller.rows
        delegate: OrderHistoryPageOrderHistory {
            controller: content.controller
        }
    }
}
