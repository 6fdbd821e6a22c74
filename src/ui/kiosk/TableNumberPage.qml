import QtQuick
import Kelth.Controls
import Kelth.Kiosk

// "/tracking-number": the title, the tracker picture, the number typed on
// the pad below, back and confirm.
Rectangle {
    id: page
    objectName: "TableNumberPage"
    property TableNumberPageController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property string number: controller ? controller.number : ""
    color: "white"

    TopAd {
        id: top
        anchors.top: parent.top
        width: parent.width
    }
    Column {
        anchors.top: top.bottom
        anchors.bottom: pad.top
        width: parent.width
        spacing: 36 * page.u
        Item { width: 1; height: 20 * page.u }
        KelthText {
            objectName: "trackingTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width - 80 * page.u, 960 * page.u)
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: I18n.tr("kiosk.tracking.title")
            color: Theme.primary
            font.pixelSize: 50 * page.u
            font.weight: Font.Bold
        }
        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 300 * page.u
            height: 300 * page.u
            source: "qrc:/assets/images/grabNumber.png"
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 300
        }
        Rectangle {
            objectName: "trackingBox"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(890 * page.u, parent.width - 40 * page.u)
            height: 120 * page.u
            radius: 16 * page.u
            color: "#F5F5F5"
            border.width: Math.max(1, 3 * page.u)
            border.color: Theme.primary
            KelthText {
                objectName: "trackingNumber"
                anchors.centerIn: parent
                visible: page.number.length > 0
                text: page.number
                color: Theme.textSelection
                font.pixelSize: 64 * page.u
                font.weight: Font.Bold
            }
            KelthText {
                objectName: "trackingHint"
                anchors.centerIn: parent
                width: parent.width - 40 * page.u
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                visible: page.number.length === 0
                text: I18n.tr("kiosk.tracking.number")
                color: "#757575"
                font.pixelSize: 40 * page.u
            }
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 60 * page.u
            Button {
                objectName: "trackingBack"
                width: 284 * page.u
                height: 80 * page.u
                text: I18n.tr("back")
                fontSize: 34 * page.u
                textColor: "black"
                backgroundColor: "white"
                borderColor: "black"
                onPressed: if (page.controller) page.controller.backClick()
            }
            Button {
                objectName: "trackingConfirm"
                width: 284 * page.u
                height: 80 * page.u
                enabled: page.controller ? !page.controller.guard.busy : false
                text: I18n.tr("confirm")
                fontSize: 34 * page.u
                bold: true
                backgroundColor: Theme.primaryDark
                borderColor: Theme.primaryDark
                onPressed: if (page.controller) page.controller.confirmClick()
            }
        }
    }
    NumberKeyPad {
        id: pad
        objectName: "trackingPad"
        anchors.bottom: parent.bottom
        width: parent.width
        height: implicitHeight
        onKeyPress: (key) => { if (page.controller) page.controller.numberKey(key) }
    }
}
