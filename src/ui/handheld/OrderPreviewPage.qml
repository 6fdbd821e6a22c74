import QtQuick
import Kelth.Controls
import Kelth.Handheld

// "/order-preview": the order's lines, read-only (veiled while another
// terminal holds the order, stamped when paid or void), then its amounts
// and the grid of its actions on the primary colour.
Rectangle {
    id: page
    objectName: "OrderPreviewPage"
    property HandheldOrderPreviewController controller
    property string orderId
    property string name
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor
    readonly property bool ready: page.controller !== null && !page.controller.loading
    color: "white"

    Rectangle {
        id: bar
        width: parent.width
        height: 110 * page.hf
        color: Theme.primary
        KelthIcon {
            objectName: "previewBack"
            anchors.left: parent.left
            anchors.leftMargin: 30 * page.wf
            anchors.verticalCenter: parent.verticalCenter
            codePoint: 0xF31D  // chevron-left
            color: "white"
            font.pixelSize: 44 * page.ff
            TapArea { onClicked: if (page.controller) page.controller.back() }
        }
    }

    Item {
        id: upper
        anchors.top: bar.bottom
        anchors.bottom: lower.top
        width: parent.width
        clip: true

        Loader {
            anchors.fill: parent
            visible: page.ready
            active: page.controller !== null
            sourceComponent: OrderDetailView { controller: page.controller.lines }
        }
        Image {
            objectName: "previewStamp"
            visible: page.ready && page.controller.stamp !== ""
            anchors.centerIn: parent
            width: 400 * page.wf
            height: 400 * page.hf
            fillMode: Image.PreserveAspectFit
            sourceSize.width: 400
            source: visible ? "qrc:/assets/images/" + page.controller.stamp + ".png" : ""
        }
        Rectangle {
            objectName: "previewVeil"
            anchors.fill: parent
            visible: page.ready && !page.controller.locked
            color: Qt.rgba(0x75 / 255, 0x75 / 255, 0x75 / 255, 0.5)
            KelthIcon {
                anchors.centerIn: parent
                codePoint: 0xF30F  // lock
                color: "white"
                font.pixelSize: 200 * page.ff
            }
            // The lines under the veil take no taps.
            MouseArea { anchors.fill: parent }
        }
        DualRingSpinner {
            objectName: "previewSpinner"
            anchors.centerIn: parent
            width: 120 * page.wf
            height: width
            color: Theme.primary
            visible: !page.ready
            running: visible
        }
    }

    Rectangle {
        id: lower
        anchors.bottom: parent.bottom
        width: parent.width
        height: 600 * page.hf
        color: Theme.primary

        Grid {
            id: amounts
            objectName: "previewAmounts"
            x: 24 * page.wf
            y: 12 * page.hf
            width: parent.width - 48 * page.wf
            height: 200 * page.hf - 12 * page.hf
            columns: 2
            columnSpacing: 32 * page.wf
            visible: page.ready
            Repeater {
                model: page.controller ? page.controller.amounts : []
                PaymentInfoText {
                    required property var modelData
                    objectName: "previewAmount_" + modelData.key
                    width: (amounts.width - amounts.columnSpacing) / 2
                    height: amounts.height / 4
                    label: modelData.key !== "" ? I18n.tr(modelData.key) : ""
                    value: modelData.value
                    isBold: modelData.emphasised
                    baseFontSize: 24 * page.ff
                    color: modelData.error ? Theme.error
                         : modelData.key === "total" ? Theme.primaryDark : "white"
                }
            }
        }

        Grid {
            id: buttons
            objectName: "previewButtons"
            anchors.top: amounts.bottom
            anchors.topMargin: 12 * page.hf
            x: 16 * page.wf
            width: parent.width - 32 * page.wf
            columns: 4
            columnSpacing: 12 * page.wf
            rowSpacing: 12 * page.hf
            visible: page.ready
            readonly property real cell: (width - 3 * columnSpacing) / 4
            readonly property real rowHeight: (lower.height - 200 * page.hf - 24 * page.hf - 2 * rowSpacing) / 3
            Repeater {
                model: page.controller ? page.controller.buttons : []
                Button {
                    required property string modelData
                    objectName: "previewButton_" + modelData
                    width: buttons.cell
                    height: buttons.rowHeight
                    text: I18n.tr(modelData)
                    fontSize: 22 * page.ff
                    textColor: Theme.primary
                    backgroundColor: "white"
                    borderColor: "white"
                    borderRadius: 10
                    enabled: !page.controller.busy
                    onPressed: page.controller.tap(modelData)
                }
            }
        }
    }
}
