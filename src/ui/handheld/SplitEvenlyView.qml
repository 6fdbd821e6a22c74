import QtQuick
import Kelth.Controls
import Kelth.Handheld

// The even split: "Split By" and the count box, then one preview per check
// on the carousel, the centred one enlarged.
Item {
    id: view
    objectName: "SplitEvenlyView"
    property HandheldSplitEvenlyController controller
    readonly property real wf: DesignScale.widthFactor
    readonly property real hf: DesignScale.heightFactor
    readonly property real ff: DesignScale.fontFactor

    Row {
        id: countRow
        anchors.top: parent.top
        anchors.topMargin: 20 * view.hf
        anchors.horizontalCenter: parent.horizontalCenter
        height: 100 * view.hf
        spacing: 24 * view.wf
        KelthText {
            anchors.verticalCenter: parent.verticalCenter
            text: I18n.tr("splitBy")
            font.bold: true
            font.pixelSize: 32 * view.ff
            color: "black"
        }
        Rectangle {
            objectName: "splitCountBox"
            width: Math.max(160 * view.wf, 60)
            height: Math.max(parent.height, 44)
            radius: 10 * view.wf
            color: "white"
            border.color: Theme.primary
            border.width: 3
            KelthText {
                objectName: "splitCount"
                anchors.centerIn: parent
                text: view.controller ? String(view.controller.count) : ""
                font.bold: true
                font.pixelSize: 56 * view.ff
                color: Theme.primary
            }
            TapArea { anchors.fill: parent; onClicked: if (view.controller) view.controller.countOnClicked() }
        }
    }

    PageCarousel {
        id: carousel
        objectName: "splitPreviews"
        anchors.top: countRow.bottom
        anchors.topMargin: 20 * view.hf
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20 * view.hf
        width: parent.width
        viewportFraction: 0.8
        enlargeCenterPage: true
        enlargeFactor: 0.3
        model: view.controller ? view.controller.previews : []
        controller: view.controller ? view.controller.carousel : null
        page: ReceiptCard { objectName: "splitPreview_" + pageIndex }
    }
}
