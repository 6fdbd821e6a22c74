import QtQuick
import QtQuick.Controls as QQC
import Kelth.Controls
import Kelth.Pos

// The card-transaction page in the page frame: the header bar with the title,
// the date field and the invoice search, then the list beside the action
// panel. A spinner shows until the first load delivered.
PosMainContent {
    id: page
    objectName: "CcTransactionPage"
    required property CcTransactionPageController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor

    showBackButton: true
    showCustomerAction: false

    Rectangle {
        anchors.fill: parent
        color: "white"

        QQC.BusyIndicator {
            objectName: "ccTransactionLoading"
            anchors.centerIn: parent
            visible: !page.controller.loaded
            running: visible
        }

        Item {
            anchors.fill: parent
            visible: page.controller.loaded

            Rectangle {
                id: header
                width: parent.width
                height: Math.max(80 * page.hf, 64)
                color: "white"
                Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: "#DEDEDE" }
                KelthText {
                    anchors.left: parent.left
                    anchors.leftMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - tools.width - 64
                    elide: Text.ElideRight
                    text: I18n.tr("ccTransactionPage.ccTransactions")
                    color: Theme.primaryDark
                    font.pixelSize: DesignScale.readable(28)
                    font.weight: Font.Bold
                }
                Row {
                    id: tools
                    anchors.right: parent.right
                    anchors.rightMargin: 24
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 16
                    PopOverDatePicker {
                        objectName: "ccTransactionDate"
                        width: Math.max(360 * page.wf, 300)
                        height: Math.max(52 * page.hf, 44)
                        controller: page.controller.datePicker
                        showArrowNavigation: true
                        showClearButton: true
                        clearButtonText: I18n.tr("labels.openTransactions")
                    }
                    Rectangle {
                        objectName: "ccTransactionSearch"
                        width: Math.max(200 * page.wf, 180)
                        height: Math.max(52 * page.hf, 44)
                        radius: 4
                        border.width: 1
                        border.color: Theme.primary
                        color: searchTap.pressed ? "#EEEEEE" : "white"
                        KelthText {
                            anchors.fill: parent
                            anchors.leftMargin: 10
                            anchors.rightMargin: 10
                            verticalAlignment: Text.AlignVCenter
                            elide: Text.ElideRight
                            text: page.controller.searchText.length > 0 ? page.controller.searchText
                                                                        : I18n.tr("ccTransactionPage.searchInvoice")
                            color: page.controller.searchText.length > 0 ? "black" : "grey"
                            font.pixelSize: DesignScale.readable(16)
                        }
                        MouseArea {
                            id: searchTap
                            anchors.fill: parent
                            onClicked: page.controller.tapSearch()
                        }
                    }
                }
            }
            Row {
                anchors.top: header.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                CcTransactionList {
                    width: parent.width - panel.width
                    height: parent.height
                    controller: page.controller
                }
                CcTransactionAction {
                    id: panel
                    width: Math.max(240 * page.wf, 200)
                    height: parent.height
                    controller: page.controller
                }
            }
        }
    }
}
