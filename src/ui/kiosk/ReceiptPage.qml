import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/receipt": the thanks, the points line for a member, the question and a
// button per receipt form the kiosk settings offer.
Rectangle {
    id: page
    objectName: "ReceiptPage"
    property ReceiptPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property var pictures: ({"text": "sms", "email": "email", "print": "print"})
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    Column {
        id: receiptView
        objectName: "receiptView"
        anchors.top: top.bottom
        anchors.bottom: bottom.top
        width: parent.width
        spacing: 40 * page.u
        Item { width: 1; height: 60 * page.u }
        KelthText {
            objectName: "receiptThanks"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("thankYou")
            color: Theme.primary
            font.pixelSize: 80 * page.u
            font.weight: Font.Bold
        }
        KelthText {
            objectName: "receiptPoints"
            visible: page.controller ? page.controller.member : false
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 80 * page.u, 960 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.receipt.pointsMessage")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
        }
        KelthText {
            objectName: "receiptQuestion"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 80 * page.u, 960 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.receipt.receiptType")
            color: Theme.textSelection
            font.pixelSize: 42 * page.u
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 30 * page.u
            Repeater {
                model: page.controller ? page.controller.kinds : []
                Rectangle {
                    id: choice
                    required property string modelData
                    objectName: "receiptChoice_" + modelData
                    width: 310 * page.u
                    height: 310 * page.u
                    radius: 24 * page.u
                    color: "white"
                    border.width: Math.max(1, 2 * page.u)
                    border.color: "#CFD8DC"
                    Column {
                        anchors.centerIn: parent
                        spacing: 6 * page.u
                        Image {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 214 * page.u
                            height: 214 * page.u
                            source: "qrc:/assets/images/" + page.pictures[choice.modelData] + ".png"
                            fillMode: Image.PreserveAspectFit
                            sourceSize.width: 214
                        }
                        KelthText {
                            width: choice.width - 20 * page.u
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: I18n.tr("kiosk.receipt." + choice.modelData)
                            color: Theme.primary
                            font.pixelSize: 40 * page.u
                            font.weight: Font.DemiBold
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: if (page.controller) page.controller.receiptSelectClick(choice.modelData)
                    }
                }
            }
        }
        Item { width: 1; height: 20 * page.u }
        PoweredByKelthPOS { anchors.horizontalCenter: parent.horizontalCenter }
    }
    BottomAd {
        id: bottom
        anchors.bottom: parent.bottom
        width: parent.width
    }
}
