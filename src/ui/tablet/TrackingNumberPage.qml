import QtQuick
import Kelth.Controls
import Kelth.Tablet

// "/tracking-number": the header back to the cart; the picture, the title and
// the number at the left, the keypad at the right, confirm at the bottom.
Rectangle {
    id: page
    objectName: "TrackingNumberPage"
    property TabletTrackingNumberController controller
    readonly property real u: Math.min(DesignScale.widthFactor, DesignScale.heightFactor)
    readonly property string number: controller ? controller.number : ""
    color: "white"

    LandscapeModeSimpleHeader {
        id: header
        title: I18n.tr("kiosk.tracking.header")
        onBack: if (page.controller) page.controller.backClick()
    }

    Item {
        id: body
        objectName: "TrackingNumberPageContent"
        anchors.top: header.bottom
        anchors.bottom: bar.top
        width: parent.width

        Column {
            anchors.verticalCenter: parent.verticalCenter
            x: (parent.width / 2 - width) / 2
            width: parent.width / 2 - 80 * page.u
            spacing: 36 * page.u
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 300 * page.u
                height: 300 * page.u
                source: "qrc:/assets/images/grabNumber.png"
                fillMode: Image.PreserveAspectFit
                sourceSize.width: 300
            }
            KelthText {
                objectName: "trackingTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: I18n.tr("kiosk.tracking.title")
                color: Theme.primary
                font.pixelSize: 44 * page.u
                font.weight: Font.Bold
            }
            Rectangle {
                objectName: "trackingBox"
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(700 * page.u, parent.width)
                height: 120 * page.u
                radius: 16 * page.u
                color: "#F5F5F5"
                border.width: Math.max(1, 3 * page.u)
                border.color: Theme.primary
                KelthText {
                    objectName: "trackingNumber"
                    anchors.centerIn: parent
                    width: parent.width - 40 * page.u
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 24 * page.u
                    visible: page.number.length > 0
                    text: page.number
                    color: "#222222"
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
        }

        TrackingNumberKeyboard {
            objectName: "trackingKeyboard"
            x: parent.width / 2 + 40 * page.u
            width: parent.width / 2 - 120 * page.u
            y: 30 * page.u
            height: parent.height - 60 * page.u
            rows: page.controller ? page.controller.keyRows : []
            onKeyPress: (key) => { if (page.controller) page.controller.key(key) }
        }
    }

    Rectangle {
        id: bar
        anchors.bottom: parent.bottom
        width: parent.width
        height: 140 * page.u
        color: "#F5F5F5"
        Button {
            objectName: "trackingConfirm"
            anchors.right: parent.right
            anchors.rightMargin: 40 * page.u
            anchors.verticalCenter: parent.verticalCenter
            width: 300 * page.u
            height: 96 * page.u
            enabled: page.controller ? !page.controller.guard.busy : false
            text: I18n.tr("confirm")
            fontSize: 36 * page.u
            bold: true
            backgroundColor: Theme.primaryDark
            borderColor: Theme.primaryDark
            onPressed: if (page.controller) page.controller.confirmClick()
        }
    }
}
