import QtQuick
import Kelth.Controls
import Kelth.Display

// Laid over the order view once the order is paid: the order's number, what
// it cost, what was paid, how and the change, on a white card over a dim.
Rectangle {
    id: view
    objectName: "CFDOrderCompleteWidget"
    property string title
    property string total
    property string paid
    property string paymentType
    property string change
    property color primary: Theme.primary
    property color primaryDark: Theme.primaryDark
    color: Qt.rgba(0, 0, 0, 2 / 3)

    // Swallows taps meant for what lies under it.
    MouseArea { anchors.fill: parent }

    Rectangle {
        objectName: "orderCompleteCard"
        anchors.centerIn: parent
        width: 500 * DesignScale.widthFactor
        height: card.implicitHeight
        color: "white"
        Column {
            id: card
            width: parent.width
            Rectangle {
                width: parent.width
                height: 60 * DesignScale.heightFactor
                color: view.primary
                KelthText {
                    objectName: "orderCompleteTitle"
                    anchors.centerIn: parent
                    width: parent.width - 20 * DesignScale.widthFactor
                    horizontalAlignment: Text.AlignHCenter
                    elide: Text.ElideRight
                    text: view.title
                    color: "white"
                    font.pixelSize: DesignScale.readable(20)
                    font.weight: Font.DemiBold
                }
            }
            Repeater {
                model: [
                    { key: "total", label: I18n.tr("total"), value: view.total },
                    { key: "paid", label: I18n.tr("paid"), value: view.paid },
                    { key: "paymentType", label: I18n.tr("paymentType"), value: view.paymentType },
                    { key: "change", label: I18n.tr("change"), value: view.change }
                ]
                delegate: Column {
                    required property var modelData
                    required property int index
                    readonly property bool last: modelData.key === "change"
                    width: card.width
                    DashedLine {
                        visible: index > 0
                        width: parent.width - 40 * DesignScale.widthFactor
                        x: 20 * DesignScale.widthFactor
                    }
                    Item {
                        width: parent.width
                        height: 56 * DesignScale.heightFactor
                        KelthText {
                            anchors.left: parent.left
                            anchors.leftMargin: 20 * DesignScale.widthFactor
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.label
                            color: last ? view.primaryDark : "#333333"
                            font.pixelSize: DesignScale.readable(last ? 24 : 18)
                            font.weight: last ? Font.DemiBold : Font.Normal
                        }
                        KelthText {
                            objectName: "orderComplete_" + modelData.key
                            anchors.right: parent.right
                            anchors.rightMargin: 20 * DesignScale.widthFactor
                            anchors.verticalCenter: parent.verticalCenter
                            text: modelData.value
                            color: last ? view.primaryDark : "#333333"
                            font.pixelSize: DesignScale.readable(last ? 24 : 18)
                            font.weight: last ? Font.DemiBold : Font.Normal
                        }
                    }
                }
            }
        }
    }
}
