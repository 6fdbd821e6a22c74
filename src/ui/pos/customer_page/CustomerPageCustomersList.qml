import QtQuick
import Kelth.Controls
import Kelth.Pos

// The customers as a table: name, phone and address, each column 30 % of the
// width.
Item {
    id: table
    objectName: "CustomerPageCustomersList"
    property CustomerPageController page
    readonly property real wf: DesignScale.widthFactor
    readonly property real ff: DesignScale.fontFactor

    Rectangle {
        id: header
        width: parent.width
        height: 60 * table.wf
        color: Theme.primary
        radius: 4 * table.wf
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16 * table.wf
            spacing: 0.03 * table.width
            Repeater {
                model: ["pos.customerPage.name", "pos.customerPage.phone", "pos.customerPage.address"]
                delegate: KelthText {
                    required property string modelData
                    width: 0.3 * table.width
                    height: header.height
                    verticalAlignment: Text.AlignVCenter
                    text: I18n.tr(modelData)
                    elide: Text.ElideRight
                    font.pixelSize: 22 * table.ff
                    font.bold: true
                    color: "white"
                }
            }
        }
    }
    ListView {
        id: rows
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: table.page ? table.page.customers : []
        delegate: Rectangle {
            id: row
            required property int index
            required property var modelData
            objectName: "customerPageRow_" + index
            width: rows.width
            height: 64 * table.wf
            color: table.page && table.page.selectedIndex === index ? "#E3F2FD" : (index % 2 ? "#FAFAFA" : "white")
            Row {
                anchors.fill: parent
                anchors.leftMargin: 16 * table.wf
                spacing: 0.03 * table.width
                Repeater {
                    model: [row.modelData.name, row.modelData.phone, row.modelData.address]
                    delegate: KelthText {
                        required property string modelData
                        width: 0.3 * table.width
                        height: row.height
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 22 * table.ff
                        color: "#333333"
                    }
                }
            }
            Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#E0E0E0" }
            MouseArea { anchors.fill: parent; onClicked: table.page.selectCustomer(row.index) }
        }
    }
}
