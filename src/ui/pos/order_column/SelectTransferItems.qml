import QtQuick
import Kelth.Controls
import Kelth.Pos

// The second transfer dialog: the lines of both orders side by side, the
// move button between them, "reselect" and "transfer" below.
Rectangle {
    id: view
    objectName: "SelectTransferItems"
    required property SelectTransferController controller
    signal done(var value)
    implicitWidth: 800
    implicitHeight: 60 + 20 + 500 + 20 + 60 + 20
    radius: 4
    color: "white"
    clip: true

    Connections {
        target: view.controller
        function onCloseRequested(value) { view.done(value) }
    }
    component LineColumn: Rectangle {
        id: side
        property string title
        property color band
        property var rows: []
        signal tapped(int index)
        width: 300
        height: 500
        border.color: band
        Rectangle {
            id: head
            width: parent.width
            height: 50
            color: side.band
            KelthText { anchors.centerIn: parent; text: side.title; color: "white"; font.pixelSize: 16 }
        }
        ListView {
            anchors.top: head.bottom
            anchors.topMargin: 10
            anchors.bottom: parent.bottom
            x: 10
            width: parent.width - 20
            clip: true
            spacing: 10
            model: side.rows
            delegate: Rectangle {
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 50
                radius: 4
                color: modelData.marked ? Theme.primary : "white"
                border.color: "#E0E0E0"
                KelthText {
                    anchors.fill: parent
                    anchors.margins: 6
                    verticalAlignment: Text.AlignVCenter
                    text: modelData.name
                    color: modelData.marked ? "white" : Theme.textSelection
                    elide: Text.ElideRight
                    font.pixelSize: 15
                }
                MouseArea { anchors.fill: parent; onClicked: side.tapped(index) }
            }
        }
    }

    Rectangle {
        id: band
        width: parent.width
        height: 60
        color: Theme.primary
        KelthText { anchors.centerIn: parent; text: I18n.tr("transferItemView.transferItem"); color: "white"; font.pixelSize: 20 }
    }
    DualRingSpinner {
        anchors.centerIn: parent
        width: 50; height: 50
        visible: view.controller.state === "loading"
        running: visible
        color: Theme.primary
    }
    Row {
        visible: view.controller.state === "loaded"
        y: band.height + 20
        x: (parent.width - width) / 2
        spacing: 0
        LineColumn {
            objectName: "currentColumn"
            title: I18n.tr("transferItemView.currentOrder")
            band: "black"
            rows: view.controller.currentRows
            onTapped: (index) => view.controller.currentOrderItemOnClicked(index)
        }
        Item {
            width: 175
            height: 500
            Rectangle {
                objectName: "moveButton"
                anchors.centerIn: parent
                width: 150; height: 75
                radius: 4
                color: "#E0E0E0"
                KelthIcon { anchors.centerIn: parent; codePoint: 0xF3AC; color: Theme.primary; font.pixelSize: 40 }
                MouseArea { anchors.fill: parent; onClicked: view.controller.transferOnClicked() }
            }
        }
        LineColumn {
            objectName: "targetColumn"
            title: I18n.tr("transferItemView.selectedOrder")
            band: Theme.primaryDark
            rows: view.controller.targetRows
            onTapped: (index) => view.controller.selectedOrderItemOnClicked(index)
        }
    }
    Button {
        objectName: "reselectTable"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: 200; height: 60
        backgroundColor: Theme.primaryDark
        borderColor: Theme.primaryDark
        text: I18n.tr("transferItemView.reselectTable")
        fontSize: 18
        onPressed: view.controller.reselectTableOnClicked()
    }
    Button {
        objectName: "completeTransfer"
        visible: view.controller.state === "loaded"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: 200; height: 60
        text: I18n.tr("transferItemView.transfer")
        fontSize: 18
        onPressed: view.controller.completeTransfer()
    }
}
