import QtQuick
import Kelth.Controls
import Kelth.Pos

// The gift-certificate tender: the cloud's kinds, how many of each the guest
// hands over, their total against the amount due, and OK.
Rectangle {
    id: view
    objectName: "certificateView"
    required property CertificateViewController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real textSize: DesignScale.readable(20)
    color: "white"
    border.color: "#DDDDDD"
    clip: true

    TenderViewHeader {
        id: header
        title: I18n.tr("payment.certificatePage.certificatePayment")
        closeName: "certificateClose"
        onClose: view.controller.cancel()
    }
    Column {
        id: top
        anchors.top: header.bottom
        anchors.topMargin: 12 * view.hf
        x: 16 * view.wf
        width: parent.width - 32 * view.wf
        spacing: 10 * view.hf
        LeftRightText {
            objectName: "certificateAmountDue"
            width: parent.width
            leftText: I18n.tr("payment.certificatePage.amountDue")
            rightText: view.controller.balanceText
            fontSize: view.textSize
        }
        LeftRightText {
            objectName: "certificateTotal"
            width: parent.width
            leftText: I18n.tr("payment.certificatePage.certificateAmount")
            rightText: view.controller.certificateTotalText
            fontSize: view.textSize
        }
        Button {
            objectName: "certificateOk"
            anchors.right: parent.right
            width: Math.max(100 * view.wf, 88)
            height: Math.max(48, 48 * view.hf)
            text: "OK"
            fontSize: view.textSize
            borderRadius: 4
            onPressed: view.controller.okOnClicked()
        }
    }
    Rectangle {
        anchors.top: top.bottom
        anchors.topMargin: 12 * view.hf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12 * view.hf
        x: 16 * view.wf
        width: parent.width - 32 * view.wf
        border.color: "#BDBDBD"
        radius: 4
        ListView {
            objectName: "certificateList"
            anchors.fill: parent
            anchors.margins: 8 * view.wf
            clip: true
            spacing: 6 * view.hf
            model: view.controller.rows
            delegate: Row {
                id: entry
                required property var modelData
                required property int index
                width: ListView.view.width
                height: Math.max(48, 52 * view.hf)
                spacing: 6 * view.wf
                readonly property real cell: (width - 4 * spacing) / 5
                Rectangle {
                    width: entry.cell
                    height: parent.height
                    radius: 4
                    color: Theme.primary
                    KelthText {
                        anchors.fill: parent
                        anchors.margins: 4
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        fontSizeMode: Text.Fit
                        minimumPixelSize: 10
                        text: entry.modelData.name
                        color: "white"
                        font.pixelSize: view.textSize
                    }
                }
                KelthText {
                    width: entry.cell
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                    text: entry.modelData.amountText
                    font.pixelSize: view.textSize
                }
                KelthText {
                    width: entry.cell
                    anchors.verticalCenter: parent.verticalCenter
                    horizontalAlignment: Text.AlignHCenter
                    text: "X"
                    font.pixelSize: view.textSize
                }
                Rectangle {
                    objectName: "certificateQty_" + entry.index
                    width: entry.cell
                    height: parent.height
                    border.color: Theme.primaryDark
                    radius: 4
                    KelthText {
                        anchors.centerIn: parent
                        text: entry.modelData.quantity
                        font.pixelSize: view.textSize
                        font.weight: Font.DemiBold
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: view.controller.inputQuantity(entry.index)
                    }
                }
                Item {
                    objectName: "certificateClear_" + entry.index
                    width: entry.cell
                    height: parent.height
                    KelthText {
                        anchors.fill: parent
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 10
                        text: I18n.tr("payment.certificatePage.clear")
                        color: Theme.primaryDark
                        font.pixelSize: view.textSize
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: view.controller._clearOnClicked(entry.index)
                    }
                }
            }
        }
    }
}
